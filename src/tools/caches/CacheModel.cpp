#include "tools/caches/CacheModel.h"

#include "core/Localized.h"

#include <QHash>
#include <QSet>

namespace sz::caches {

namespace {

struct TypeRow {
    CacheCategoryType type;
    const char* raw;
    const char* title;
    CleanupRisk risk;
    Refiling refile;
};

const TypeRow kTypes[] = {
    {CacheCategoryType::userCaches, "userCaches", "cache_category_user_caches", CleanupRisk::safe,
        {CleanupRisk::safe, CacheSubcategory::system, true}},
    {CacheCategoryType::userLogs, "userLogs", "cache_category_user_logs", CleanupRisk::safe,
        {CleanupRisk::safe, CacheSubcategory::system, true}},
    {CacheCategoryType::systemCaches, "systemCaches", "cache_category_system_caches", CleanupRisk::protectedRisk,
        {CleanupRisk::protectedRisk, CacheSubcategory::system, false}},
    {CacheCategoryType::systemLogs, "systemLogs", "cache_category_system_logs", CleanupRisk::protectedRisk,
        {CleanupRisk::protectedRisk, CacheSubcategory::system, false}},
    {CacheCategoryType::dnsCache, "dnsCache", "cache_category_dns_cache", CleanupRisk::protectedRisk,
        {CleanupRisk::protectedRisk, CacheSubcategory::system, false}},
    {CacheCategoryType::mailAttachments, "mailAttachments", "cache_category_mail_attachments", CleanupRisk::attention,
        {CleanupRisk::attention, CacheSubcategory::mail, true}},
    {CacheCategoryType::messageAttachments, "messageAttachments", "cache_category_message_attachments", CleanupRisk::attention,
        {CleanupRisk::attention, CacheSubcategory::messengers, false}},
    {CacheCategoryType::backups, "backups", "cache_category_backups", CleanupRisk::protectedRisk,
        {CleanupRisk::protectedRisk, CacheSubcategory::backups, false}},
    {CacheCategoryType::installers, "installers", "cache_category_installers", CleanupRisk::attention,
        {CleanupRisk::attention, CacheSubcategory::installers, true}},
    {CacheCategoryType::developer, "developer", "cache_category_developer", CleanupRisk::attention,
        {CleanupRisk::attention, CacheSubcategory::developer, false}},
    // Here the previews' cache is the desktop's thumbnails under the user's own cache folder
    // (~/.cache/thumbnails), which viewers make again as needed: a safe cache of the user's, not a
    // system folder.
    {CacheCategoryType::quickLook, "quickLook", "cache_category_quicklook", CleanupRisk::safe,
        {CleanupRisk::safe, CacheSubcategory::system, true}},
};

const TypeRow& row(CacheCategoryType t) { return kTypes[static_cast<int>(t)]; }

} // namespace

const QList<CacheCategoryType>& allCategoryTypes()
{
    static const QList<CacheCategoryType> all = [] {
        QList<CacheCategoryType> l;
        for (const TypeRow& r : kTypes)
            l << r.type;
        return l;
    }();
    return all;
}

QString rawValue(CacheCategoryType t) { return QString::fromLatin1(row(t).raw); }
std::optional<CacheCategoryType> categoryTypeFromRawValue(const QString& raw)
{
    for (const TypeRow& r : kTypes)
        if (raw == QLatin1String(r.raw))
            return r.type;
    return std::nullopt;
}
QString titleKey(CacheCategoryType t) { return QString::fromLatin1(row(t).title); }
QString localizedTitle(CacheCategoryType t) { return localized(titleKey(t)); }
bool hasPlaceHere(CacheCategoryType t)
{
    using T = CacheCategoryType;
    return t != T::mailAttachments && t != T::messageAttachments && t != T::backups;
}
CleanupRisk defaultRisk(CacheCategoryType t) { return row(t).risk; }
Refiling refiling(CacheCategoryType t) { return row(t).refile; }

bool isInside(const QString& path, const QString& ancestor)
{
    if (ancestor.isEmpty() || path.size() <= ancestor.size())
        return false;
    if (ancestor.endsWith(QLatin1Char('/')))
        return path.startsWith(ancestor);
    return path.startsWith(ancestor) && path.at(ancestor.size()) == QLatin1Char('/');
}

QList<const CacheItem*> outermostOf(const QList<const CacheItem*>& selected)
{
    // Each entry walks up its own path: an ancestor is one of its few shorter prefixes. The
    // views point into the entries, which outlive this call.
    QSet<QStringView> paths;
    paths.reserve(selected.size());
    for (const CacheItem* i : selected)
        if (!isPseudoPath(i->path))
            paths.insert(QStringView(i->path));
    QList<const CacheItem*> out;
    out.reserve(selected.size());
    QSet<QStringView> taken;
    for (const CacheItem* i : selected) {
        const QStringView p(i->path);
        bool inside = false;
        if (!isPseudoPath(i->path)) {
            for (qsizetype slash = p.lastIndexOf(QLatin1Char('/')); slash > 0; slash = p.lastIndexOf(QLatin1Char('/'), slash - 1)) {
                if (paths.contains(p.left(slash))) {
                    inside = true;
                    break;
                }
            }
            if (!inside && taken.contains(p))
                inside = true; // the same path listed twice counts once
        }
        if (inside)
            continue;
        taken.insert(p);
        out << i;
    }
    return out;
}

QList<CacheItem> outermostItems(const QList<CacheItem>& selected)
{
    QList<const CacheItem*> refs;
    refs.reserve(selected.size());
    for (const CacheItem& i : selected)
        refs << &i;
    QList<CacheItem> out;
    for (const CacheItem* i : outermostOf(refs))
        out << *i;
    return out;
}

bool isPseudoPath(const QString& path) { return !path.startsWith(QLatin1Char('/')) || path == kDnsCachePath; }

qint64 CacheCategory::totalBytes() const
{
    qint64 t = 0;
    for (const CacheItem& i : items)
        if (i.level == 0)
            t += i.sizeBytes;
    return t;
}

namespace {
QList<const CacheItem*> selectedOf(const QList<CacheItem>& items)
{
    QList<const CacheItem*> s;
    for (const CacheItem& i : items)
        if (i.isSelected)
            s << &i;
    return s;
}
} // namespace

SelectedTotal totalOf(const QList<const CacheItem*>& outermost)
{
    SelectedTotal t;
    for (const CacheItem* i : outermost) {
        t.bytes += i->sizeBytes;
        t.count += i->itemsCount < 2 ? 1 : i->itemsCount;
    }
    return t;
}

SelectedTotal CacheCategory::selectedTotal() const { return totalOf(outermostOf(selectedOf(items))); }
qint64 CacheCategory::selectedBytes() const { return selectedTotal().bytes; }
int CacheCategory::selectedItemCount() const { return selectedTotal().count; }

bool depthCovers(ScanDepth depth, CacheCategoryType t)
{
    using T = CacheCategoryType;
    switch (depth) {
    case ScanDepth::safe: return t == T::userCaches || t == T::userLogs || t == T::quickLook;
    case ScanDepth::complete: return depthCovers(ScanDepth::safe, t) || t == T::mailAttachments || t == T::installers;
    case ScanDepth::deep: return true;
    }
    return true;
}

} // namespace sz::caches
