// The window's state in the forms QML reads: texts, maps and lists of plain values.
#include "window/ZirezuvWindowState.h"
#include "window/ZirezuvWindowStateShared.h"
#include "window/SidebarModel.h"

#include "core/Localized.h"

#include <QLocale>

namespace sz::window {

using windowstate::itemFrom;

namespace {
// An absent value reaches QML as undefined, which the row tells apart from an empty text.
QVariant colorValue(const std::optional<QColor>& c) { return c ? QVariant(*c) : QVariant(); }
QVariant textValue(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); }
} // namespace

// ---- QML forms ----

QString ZirezuvWindowState::selectionValue() const { return m_selection ? sidebar::rawValue(*m_selection) : QString(); }

// A text that itemFrom maps to no item clears the selection, the counterpart of the empty text
// selectionValue gives when nothing is selected.
void ZirezuvWindowState::setSelectionValue(const QString& raw) { setSelection(itemFrom(raw)); }

// Builds the whole list anew on each call; sidebarSectionsRead is the reader that keeps a result.
QVariantList ZirezuvWindowState::sidebarSectionsValue() const
{
    // Section titles are upper-cased by the rules of the app's own language, which can differ from
    // the system's.
    const QLocale locale(appLocaleIdentifier(appLanguage()));
    QVariantList out;
    for (const SidebarSection& s : sidebar()) {
        QVariantList rows;
        for (const SidebarRow& r : s.rows) {
            // The status colour goes out only together with a status icon: a row with a colour but
            // no icon gives undefined for both. A missing tool key becomes an empty text instead,
            // and a missing progress stays undefined so that it can't be taken for 0.
            rows << QVariantMap{
                {"item", sidebar::rawValue(r.item)},
                {"toolKey", sidebar::toolKey(r.item).value_or(QString())},
                {"title", r.title},
                {"icon", r.icon},
                {"iconScale", r.iconScale},
                {"isSelected", r.isSelected},
                {"badgeCount", r.badgeCount},
                {"badgeString", textValue(r.badgeString)},
                {"statusIcon", textValue(r.statusIcon)},
                {"statusColor", colorValue(r.statusIcon ? r.statusColor : std::nullopt)},
                {"statusHelp", textValue(r.statusHelp)},
                {"isLoading", r.isLoading},
                {"loadingProgress", r.loadingProgress ? QVariant(*r.loadingProgress) : QVariant()},
                {"isQueued", r.isQueued},
                {"badgeColor", colorValue(r.badgeColorOverride)},
                {"isDisabled", r.isDisabled},
            };
        }
        out << QVariantMap{
            {"titleKey", s.titleKey}, {"title", s.titleKey.isEmpty() ? QString() : locale.toUpper(localized(s.titleKey))}, {"rows", rows}};
    }
    return out;
}

// The list is built on the first read and handed out unchanged for as long as m_shownSidebar holds
// a value. A change in a row therefore shows here only after that value has been replaced or
// emptied.
QVariantList ZirezuvWindowState::sidebarSectionsRead() const
{
    if (!m_shownSidebar)
        m_shownSidebar = sidebarSectionsValue();
    return *m_shownSidebar;
}

QObject* ZirezuvWindowState::sidebarModelObject() const
{
    if (!m_sidebarModelFilled) {
        // Set before the model is filled, so a read that comes back here while setSections runs
        // gets the model instead of filling it a second time.
        m_sidebarModelFilled = true;
        m_sidebarModel->setSections(sidebarSectionsRead());
    }
    return m_sidebarModel.get();
}

QVariantMap ZirezuvWindowState::routeValue() const
{
    // Taken once, so that all entries of the map describe the same route.
    const Route r = currentRoute();
    // A kind other than dashboard and maintenance reads as "screen".
    const char* kind = r.kind == Route::Kind::dashboard ? "dashboard" : r.kind == Route::Kind::maintenance ? "maintenance" : "screen";
    return {{"kind", QString::fromLatin1(kind)}, {"item", sidebar::rawValue(r.item)}, {"availabilityKey", r.availabilityKey},
        {"title", r.title}, {"icon", r.icon}, {"screenTitleKey", screenTitleKey(r.item)},
        {"screenIcon", screenIcon(r.item, m_tools->states())}, {"preferredStorageMountPoint", preferredStorageMountPointValue()}};
}

QVariantMap ZirezuvWindowState::toolAvailabilityValue() const
{
    QVariantMap out;
    const QHash<QString, bool> states = m_services->toolAvailability();
    for (auto it = states.begin(); it != states.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QVariantList ZirezuvWindowState::hudActivitiesValue() const
{
    QVariantList out;
    for (const ZirezuvScanActivity& a : hudActivities())
        out << a.toVariant();
    return out;
}

// The map is sorted by key, so the scan order kept in m_moduleStatuses is lost: caches before
// bgservices comes out as bgservices before caches. QML can look a module up here but can't learn
// its place in the run.
QVariantMap ZirezuvWindowState::scanModuleStatusesValue() const
{
    QVariantMap out;
    for (const auto& [key, status] : m_moduleStatuses)
        out.insert(key, status == ScanStatus::pending ? "pending" : status == ScanStatus::running ? "running" : "complete");
    return out;
}

// Holds only modules whose depth has been reported since the last reset; for the others QML finds
// no entry.
QVariantMap ZirezuvWindowState::scanModuleConfidenceValue() const
{
    QVariantMap out;
    for (auto it = m_moduleConfidence.begin(); it != m_moduleConfidence.end(); ++it)
        out.insert(it.key(), scanDepthText(it.value()));
    return out;
}

// With no report the invalid variant reaches QML as undefined.
QVariant ZirezuvWindowState::activeCleanupReportValue() const
{
    return m_activeCleanupReport ? QVariant::fromValue(*m_activeCleanupReport) : QVariant();
}

QString ZirezuvWindowState::pendingBulkCleanModeValue() const
{
    return m_pendingBulkCleanMode ? bulkCleanModeText(*m_pendingBulkCleanMode) : QString();
}

} // namespace sz::window
