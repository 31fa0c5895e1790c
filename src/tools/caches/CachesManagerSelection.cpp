// The caches manager's selection of items and categories, and the expansion of a folder's rows.

#include "tools/caches/CachesManager.h"

#include "tools/caches/CachesManagerPosts.h"

namespace sz::caches {

// ---- Selection ----

CacheItem* CachesManager::findShown(const QUuid& id, int* category, int* row)
{
    for (int c = 0; c < m_shown.size(); ++c)
        for (int r = 0; r < m_shown[c].items.size(); ++r)
            if (m_shown[c].items[r].id == id) {
                if (category)
                    *category = c;
                if (row)
                    *row = r;
                return &m_shown[c].items[r];
            }
    return nullptr;
}

CacheItem* CachesManager::findAll(const QUuid& id)
{
    for (CacheCategory& c : m_all)
        for (CacheItem& i : c.items)
            if (i.id == id)
                return &i;
    return nullptr;
}

void CachesManager::writeAll(const QUuid& id, bool selected)
{
    if (CacheItem* i = findAll(id))
        i->isSelected = selected;
}

void CachesManager::deselectAll()
{
    for (CacheCategory& c : m_all)
        for (CacheItem& i : c.items)
            i.isSelected = false;
    for (CacheCategory& c : m_shown)
        for (CacheItem& i : c.items)
            i.isSelected = false;
    emit categoriesChanged();
}

void CachesManager::selectCategories(const std::function<bool(CacheCategoryType)>& predicate)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list) {
            const bool on = predicate(c.type);
            for (CacheItem& i : c.items)
                i.isSelected = on && !i.runningAppName && preselectable(i);
        }
    emit categoriesChanged();
}

void CachesManager::selectCategoryTypes(const QStringList& typeRawValues)
{
    selectCategories([&](CacheCategoryType t) { return typeRawValues.contains(rawValue(t)); });
}

bool CachesManager::isAutoSelectable(const CacheItem& item, const CacheCategory& category, ScanDepth depth)
{
    using T = CacheCategoryType;
    using S = CacheSubcategory;
    // Safe takes what the caches screen's Safe preset covers, whatever the application: the
    // one-click cleanup's safe run and this tool's own Safe clean-up are one rule, so that Home's
    // button, its Cleanup card and the tool agree on what a safe clean-up removes.
    const bool safe = depthCovers(ScanDepth::safe, category.type);
    const bool complete = safe || item.subcategory == S::browsers || item.subcategory == S::messengers || item.subcategory == S::mail
        || item.subcategory == S::installers || category.type == T::installers;
    const bool deep = complete || item.subcategory == S::developer || item.subcategory == S::docker;
    switch (depth) {
    case ScanDepth::safe: return safe;
    case ScanDepth::complete: return complete;
    case ScanDepth::deep: return deep;
    }
    return false;
}

void CachesManager::autoSelect(ScanDepth depth)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list)
            for (CacheItem& i : c.items)
                i.isSelected = isAutoSelectable(i, c, depth) && !i.runningAppName && preselectable(i);
    emit categoriesChanged();
}

QSet<QUuid> CachesManager::selectedItemIds() const
{
    QSet<QUuid> out;
    for (const CacheCategory& c : m_all)
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                out.insert(i.id);
    return out;
}

void CachesManager::restoreSelection(const QSet<QUuid>& selected)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list)
            for (CacheItem& i : c.items)
                i.isSelected = selected.contains(i.id);
    emit categoriesChanged();
}

void CachesManager::toggleCategorySelection(const QString& categoryId)
{
    const QUuid cid(categoryId);
    int p = -1;
    for (int k = 0; k < m_shown.size(); ++k)
        if (m_shown[k].id == cid)
            p = k;
    if (p < 0)
        return;
    QSet<QUuid> eligible, selected, all;
    for (const CacheItem& i : m_shown[p].items) {
        all.insert(i.id);
        if (!i.runningAppName) {
            eligible.insert(i.id);
            if (i.isSelected)
                selected.insert(i.id);
        }
    }
    auto apply = [&](const QSet<QUuid>& x, const std::optional<QSet<QUuid>>& scope) {
        const QSet<QUuid> y = scope.value_or(all);
        for (CacheItem& i : m_shown[p].items)
            if (y.contains(i.id))
                i.isSelected = x.contains(i.id);
        for (CacheCategory& c : m_all)
            for (CacheItem& i : c.items)
                if (all.contains(i.id) && y.contains(i.id))
                    i.isSelected = x.contains(i.id);
    };
    if (selected.isEmpty()) {
        const auto snap = m_categorySelectionSnapshots.constFind(cid);
        if (snap != m_categorySelectionSnapshots.cend() && !snap->isEmpty()) {
            const QSet<QUuid> t = *snap;
            apply(t, std::nullopt);
            m_categorySelectionSnapshots.remove(cid);
        } else {
            apply(eligible, std::nullopt);
        }
    } else {
        m_categorySelectionSnapshots.insert(cid, selected);
        apply({}, selected);
    }
    emit categoriesChanged();
}

void CachesManager::toggleSelection(const QString& itemId)
{
    const QUuid id(itemId);
    int c = -1, r = -1;
    CacheItem* row = findShown(id, &c, &r);
    if (!row)
        return;
    const bool n = !row->isSelected;
    row->isSelected = n;
    writeAll(id, n);
    QList<CacheItem>& items = m_shown[c].items;
    const int level = items[r].level;
    for (int k = r + 1; k < items.size() && items[k].level > level; ++k) {
        items[k].isSelected = n;
        writeAll(items[k].id, n);
    }
    // The folders above: selected exactly when everything under them is.
    int cur = r;
    int curLevel = level;
    while (curLevel > 0) {
        int anc = -1;
        for (int k = cur - 1; k >= 0; --k)
            if (items[k].level < curLevel) {
                anc = k;
                break;
            }
        if (anc < 0)
            break;
        const int l = items[anc].level;
        bool every = true, any = false;
        for (int k = anc + 1; k < items.size() && items[k].level > l; ++k) {
            any = true;
            every = every && items[k].isSelected;
        }
        items[anc].isSelected = any && every;
        writeAll(items[anc].id, items[anc].isSelected);
        cur = anc;
        curLevel = l;
    }
    emit categoriesChanged();
}

// ---- Expansion ----

void CachesManager::toggleExpansion(const QString& itemId)
{
    const QUuid id(itemId);
    int c = -1, r = -1;
    CacheItem* row = findShown(id, &c, &r);
    if (!row || !row->isDirectory)
        return;
    const CacheCategoryType type = m_shown[c].type;
    auto closeIn = [&](QList<CacheItem>& items, int at) {
        const int level = items[at].level;
        while (at + 1 < items.size() && items[at + 1].level > level)
            items.removeAt(at + 1);
        items[at].isExpanded = false;
    };
    if (row->isExpanded) {
        closeIn(m_shown[c].items, r);
        for (CacheCategory& cat : m_all)
            if (cat.type == type) {
                for (int k = 0; k < cat.items.size(); ++k)
                    if (cat.items[k].id == id) {
                        closeIn(cat.items, k);
                        break;
                    }
                break;
            }
        emit categoriesChanged();
        return;
    }
    const CacheItem folder = *row;
    QPointer<QObject> self(this);
    CachesEngine* engine = m_engine.get();
    startWorker([self, engine, folder, type, this](std::stop_token stop) {
        QString failure;
        QList<CacheItem> rows = engine->expansionRows(folder, &failure);
        if (stop.stop_requested())
            return;
        postTo(self, [this, folder, type, rows = std::move(rows), failure]() {
            if (!failure.isEmpty())
                m_scanAccessFailures << failure;
            int c2 = -1, r2 = -1;
            CacheItem* row2 = findShown(folder.id, &c2, &r2);
            if (!row2 || row2->isExpanded)
                return;
            row2->isExpanded = true;
            for (int k = 0; k < rows.size(); ++k)
                m_shown[c2].items.insert(r2 + 1 + k, rows[k]);
            for (CacheCategory& cat : m_all)
                if (cat.type == type) {
                    for (int k = 0; k < cat.items.size(); ++k)
                        if (cat.items[k].id == folder.id) {
                            cat.items[k].isExpanded = true;
                            for (int j = 0; j < rows.size(); ++j)
                                cat.items.insert(k + 1 + j, rows[j]);
                            break;
                        }
                    break;
                }
            changed();
        });
    });
}

} // namespace sz::caches
