// The caches manager's lasting choices (items left alone, items moved to another category) and
// the filters of what it shows.

#include "tools/caches/CachesManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Defaults.h"

#include <QCollator>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace sz::caches {

namespace {

} // namespace

// ---- Lasting choices ----

QStringList CachesManager::ignoredItems() const
{
    // Stored as a list (a name with a comma stays one name); an older text form is split at ",".
    if (const std::optional<QVariantList> list = sz::prefs::read(m_defaults, sz::prefs::cachesIgnoredItems)) {
        QStringList out;
        for (const QVariant& v : *list)
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                out << v.toString();
        return out;
    }
    return m_defaults.stringOr(sz::prefs::name(sz::prefs::cachesIgnoredItems), QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QMap<QString, QString> CachesManager::customCategories() const
{
    QMap<QString, QString> out;
    const QJsonDocument doc = QJsonDocument::fromJson(sz::prefs::read(m_defaults, sz::prefs::cachesCustomCategories).toUtf8());
    if (!doc.isObject())
        return out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return {};
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

void CachesManager::ignoreItem(const QString& itemId)
{
    const QUuid id(itemId);
    const CacheItem* item = findAll(id);
    if (!item)
        item = findShown(id);
    if (!item)
        return;
    // The entry is remembered by its place, so other entries of the same name stay listed.
    // The list is rewritten as a list; names of the older text form keep hiding what they hid.
    const QString path = item->path;
    QVariantList list;
    for (const QString& s : ignoredItems())
        list << s;
    if (!list.contains(path))
        list << path;
    sz::prefs::write(m_defaults, sz::prefs::cachesIgnoredItems, list);
    for (CacheCategory& c : m_all) {
        for (qsizetype k = 0; k < c.items.size(); ++k)
            if (c.items[k].id == id) {
                c.items.removeAt(k);
                break;
            }
    }
    applyFilters();
}

void CachesManager::moveItem(const QString& itemId, const QString& typeRawValue)
{
    const QUuid id(itemId);
    const std::optional<CacheCategoryType> to = categoryTypeFromRawValue(typeRawValue);
    if (!to)
        return;
    const CacheItem* found = findAll(id);
    if (!found)
        found = findShown(id);
    if (!found)
        return;
    CacheItem copy = *found;
    QMap<QString, QString> custom = customCategories();
    custom.insert(copy.name, rawValue(*to));
    QJsonObject o;
    for (auto it = custom.begin(); it != custom.end(); ++it)
        o.insert(it.key(), it.value());
    sz::prefs::write(m_defaults, sz::prefs::cachesCustomCategories, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    const Refiling r = refiling(*to);
    copy.risk = r.risk;
    copy.subcategory = r.subcategory;
    copy.isSelected = r.selected && preselectable(copy);
    for (CacheCategory& c : m_all) {
        bool removed = false;
        for (qsizetype k = 0; k < c.items.size(); ++k)
            if (c.items[k].id == id) {
                c.items.removeAt(k);
                removed = true;
                break;
            }
        if (removed)
            break;
    }
    bool placed = false;
    for (CacheCategory& c : m_all)
        if (c.type == *to) {
            c.items << copy;
            placed = true;
            break;
        }
    if (!placed) {
        CacheCategory c;
        c.type = *to;
        c.items << copy;
        m_all << c;
    }
    applyFilters();
}

// ---- Filters ----

void CachesManager::applyFilters()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<CacheCategory> out;
    for (const CacheCategory& c : m_all) {
        QList<CacheItem> items;
        for (const CacheItem& i : c.items) {
            if (m_selectedType != QLatin1String("Todos") && localizedName(i.subcategory) != m_selectedType)
                continue;
            if (!m_searchQuery.isEmpty() && !i.name.contains(m_searchQuery, Qt::CaseInsensitive))
                continue;
            items << i;
        }
        if (m_selectedSort == QStringLiteral("Ordem Alfabética"))
            std::stable_sort(
                items.begin(), items.end(), [&](const CacheItem& a, const CacheItem& b) { return collator.compare(a.name, b.name) < 0; });
        else
            std::stable_sort(items.begin(), items.end(), [](const CacheItem& a, const CacheItem& b) { return a.sizeBytes > b.sizeBytes; });
        if (items.isEmpty())
            continue;
        CacheCategory n;
        n.id = c.id;
        n.type = c.type;
        n.items = std::move(items);
        out << n;
    }
    std::stable_sort(out.begin(), out.end(), [&](const CacheCategory& a, const CacheCategory& b) {
        const qint64 ta = a.totalBytes(), tb = b.totalBytes();
        if (ta != tb)
            return ta > tb;
        return collator.compare(localizedTitle(a.type), localizedTitle(b.type)) < 0;
    });
    m_shown = std::move(out);
    emit categoriesChanged();
}

void CachesManager::setAllCategories(QList<CacheCategory> categories)
{
    m_all = std::move(categories);
    applyFilters();
}

} // namespace sz::caches
