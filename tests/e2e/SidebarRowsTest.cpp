// Every row of the sidebar, in the assembled program over the fixture home: routed to, its real
// screen shown, its arrival run with the intro skipped and with it shown, its scan let finish and
// checked against the fixture, its selection cleaned where the tool cleans, the disk checked for
// exactly what went, and the report sheet and the cleanup history checked.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "battery/BatteryOptimizerManager.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "platform/Defaults.h"
#include "storage/StorageManager.h"
#include "tools/aimodels/AIManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/shredder/ShredderManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "support/QuickItems.h"
#include "ui/ToolIntro.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QQuickItem>
#include <QUrl>

#include <functional>
#include <optional>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// What the table says of one row.
struct RowSpec {
    Item item;
    // Compared as text with the document of the screen that opened, so it must match to the
    // letter. Its path is also looked up among the built-in resources:
    // "qrc:/Sorvana/Notices/NoticesView.qml" becomes ":/Sorvana/Notices/NoticesView.qml".
    QString document; // the screen's own file
    // An empty key also decides the number of cases: such a row runs once, and a row with a key
    // runs twice, with the setting true and then false.
    QString introKey; // its skip-intro setting; empty when the screen has no intro
    // The tool's scan (through its typed manager) has run to its end; empty when arriving starts none.
    std::function<bool(Program&)> scanned;
    // What the finished scan found, against the fixture.
    std::function<void(Program&)> findings;
    // Selects what a user would, cleans it and waits for the end; what is to change on disk.
    // Empty where the screen cleans nothing.
    std::function<CleanPlan(Program&)> clean;
};

// A null manager counts as not finished, so this can be polled before the tool's manager exists.
// Both flags are needed: a repeated scan could have an earlier result while it is still running.
template <class M>
bool finished(M* m)
{
    return m && m->hasScanned() && !m->isScanning();
}

// The result is sorted, so comparing it with another sorted list ignores the order in which the
// manager lists its items. With selectedOnly the same walk keeps just the ticked ones.
QStringList pathsOf(const FixtureHome& f, const QList<caches::CacheItem>& items, bool selectedOnly = false)
{
    QStringList out;
    for (const caches::CacheItem& i : items)
        if (!selectedOnly || i.isSelected)
            out << relative(f, i.path);
    return sorted(out);
}

// ---- the rows' own steps ----

void cachesFindings(Program& p)
{
    // The pointer is used without a null check because the test gets here only after the row's
    // scanned condition held, and that is false for a null manager. The other findings that follow
    // a scan rely on the same order.
    auto* m = p.tools().madeCaches();
    const auto& e = p.fixture().expected();
    QList<caches::CacheItem> all;
    for (const auto& c : m->allCategories())
        all << c.items;
    const QStringList listed = pathsOf(p.fixture(), all);
    const QStringList selected = pathsOf(p.fixture(), all, true);
    // Each expected path is looked up on its own, so further caches in the list do not fail the
    // row. Being listed and being selected are checked apart, to tell a missed path from a wrong
    // default.
    for (const QString& c : e.safeCaches) {
        EXPECT_TRUE(listed.contains(c)) << c.toStdString() << " is not listed";
        EXPECT_TRUE(selected.contains(c)) << c.toStdString() << " is not selected for a safe clean-up";
    }
    // The screen's safe preset covers the user's caches and logs as categories, so the browsers'
    // caches under ~/.cache go with it (as they go with Home's safe one-click cleanup, by the
    // same rule).
    for (const QString& c : e.browserCaches) {
        EXPECT_TRUE(listed.contains(c)) << c.toStdString() << " is not listed";
        EXPECT_TRUE(selected.contains(c)) << c.toStdString() << " is not selected by the safe preset";
    }
}

CleanPlan cachesClean(Program& p)
{
    auto* m = p.tools().madeCaches();
    // Nothing is selected here: the clean-up works on the selection left by the scan, which
    // cachesFindings has just checked. That is why the plan can be taken straight from the
    // fixture's expected lists.
    m->clean(false);
    // Not cleaning would also be true of a manager that has yet to start, so the wait asks for a
    // report as well. The other clean steps that wait for lastReport() do it for the same reason.
    EXPECT_TRUE(waitFor([m] { return !m->isCleaning() && m->lastReport().has_value(); }));
    return CleanPlan{p.fixture().expected().safeCaches + p.fixture().expected().browserCaches, {}, {}};
}

void trashFindings(Program& p)
{
    auto* m = p.tools().madeTrashDownloads();
    const auto& e = p.fixture().expected();
    const QString trash = QStringLiteral(".local/share/Trash/");
    QStringList listed, selected;
    for (const auto& i : m->allTrashItems()) {
        // Cuts the 19 characters of the Trash prefix, so ".local/share/Trash/files/a.txt" becomes
        // "files/a.txt", the form that is compared with oldTrash and freshTrash.
        const QString r = relative(p.fixture(), i.path).mid(trash.size());
        listed << r;
        if (i.isSelected)
            selected << r;
    }
    // Whole lists are compared here, so an item too many fails as surely as a missing one.
    EXPECT_EQ(sorted(listed), sorted(e.oldTrash + e.freshTrash));
    // Only what has been in the Trash for its minimum age starts selected.
    EXPECT_EQ(sorted(selected), sorted(e.oldTrash));
    EXPECT_EQ(pathsOf(p.fixture(), m->allDownloadsItems()), sorted(e.oldDownloads));
    EXPECT_EQ(pathsOf(p.fixture(), m->allDownloadsItems(), true), QStringList()) << "downloads start unselected";
}

CleanPlan trashClean(Program& p)
{
    auto* m = p.tools().madeTrashDownloads();
    // Removes just the old Trash items, because trashFindings has confirmed that the fresh ones
    // and the downloads start unselected. The plan therefore names no download.
    m->removeSelected();
    EXPECT_TRUE(waitFor([m] { return !m->isCleaning() && m->lastReport().has_value(); }));
    CleanPlan plan;
    // Each trashed file has a partner in the info folder, and both must go. For "files/a.txt" the
    // plan gets ".local/share/Trash/files/a.txt" and ".local/share/Trash/info/a.txt.trashinfo".
    for (const QString& t : p.fixture().expected().oldTrash) {
        plan.gone << QStringLiteral(".local/share/Trash/") + t;
        plan.gone << QStringLiteral(".local/share/Trash/info/") + QFileInfo(t).fileName() + QStringLiteral(".trashinfo");
    }
    return plan;
}

// A template because the large-file and old-file managers are separate types used in the same way:
// categories holding items that have a path, an id and a selected flag.
template <class M>
QStringList finderPaths(Program& p, M* m)
{
    QStringList out;
    for (const auto& c : m->allCategories())
        for (const auto& i : c.items)
            out << relative(p.fixture(), i.path);
    return fixtureOnly(p.fixture(), out);
}

template <class M>
void selectPath(Program& p, M* m, const QString& rel)
{
    // toggleSelection flips the state, so an item that is already selected must be passed over or
    // it would be unselected. When no item has the path, nothing happens and no error is raised
    // here.
    for (const auto& c : m->allCategories())
        for (const auto& i : c.items)
            if (relative(p.fixture(), i.path) == rel && !i.isSelected)
                m->toggleSelection(i.id.toString());
}

template <class M>
CleanPlan finderClean(Program& p, M* m, const QString& rel)
{
    selectPath(p, m, rel);
    // Catches a path that selectPath did not find: without this check the clean-up would be
    // started on an empty selection and fail later, with a less telling message.
    EXPECT_GT(m->selectedBytes(), 0) << "nothing was selected";
    m->authorizeAndClean();
    EXPECT_TRUE(waitFor([m] { return !m->isCleaning() && m->lastReport().has_value(); }));
    // For "Videos/holiday-2025.mkv" the plan holds that path as gone from its place, and the bare
    // name "holiday-2025.mkv" in its third list.
    return CleanPlan{{rel}, {}, {QFileInfo(rel).fileName()}};
}

void duplicatesFindings(Program& p)
{
    auto* m = p.tools().madeDuplicateFiles();
    QList<QStringList> groups;
    // A group counts when at least one of its paths gets through fixtureOnly, but it is then kept
    // whole. A stray extra copy in the expected group would thus still show in the comparison
    // below.
    for (const auto& g : m->allGroups()) {
        QStringList paths;
        for (const auto& i : g.items)
            paths << relative(p.fixture(), i.path);
        if (!fixtureOnly(p.fixture(), paths).isEmpty())
            groups << sorted(paths);
    }
    // Asks for exactly one group, holding exactly the expected paths. The paths within it are
    // sorted on both sides, so their order does not matter.
    EXPECT_EQ(groups, QList<QStringList>{sorted(p.fixture().expected().duplicates)});
}

CleanPlan duplicatesClean(Program& p)
{
    auto* m = p.tools().madeDuplicateFiles();
    m->selectAllButFirst();
    // Which copy counts as the first is the manager's choice, so the plan is read from the
    // selection it made instead of naming a file. It has to be read before the clean-up, while the
    // selection still stands.
    QStringList selected;
    for (const auto& g : m->allGroups())
        for (const auto& i : g.items)
            if (i.isSelected)
                selected << relative(p.fixture(), i.path);
    EXPECT_EQ(selected.size(), 1) << "one copy of the pair is selected";
    m->authorizeAndClean();
    EXPECT_TRUE(waitFor([m] { return !m->isCleaning() && m->lastReport().has_value(); }));
    return CleanPlan{selected, {}, {}};
}

// The traces listed (each trace and the entries below it that are listed), or the ones a clean-up
// would remove now (a trace without entries, or its selected entries).
QStringList privacyPaths(Program& p, bool selectedOnly)
{
    QStringList out;
    // Take a trace with two entries, one of them selected. The full list gets three paths, the
    // trace and both entries; with selectedOnly it gets just the selected entry, and the trace's
    // own flag is not looked at.
    for (const privacy::PrivacyItem& i : p.tools().madePrivacy()->items()) {
        if (!selectedOnly)
            out << relative(p.fixture(), i.path);
        if (i.children.isEmpty()) {
            if (selectedOnly && i.isSelected)
                out << relative(p.fixture(), i.path);
            continue;
        }
        for (const auto& c : i.children)
            if (!selectedOnly || c.isSelected)
                out << relative(p.fixture(), c.path);
    }
    return sorted(out);
}

// Every path lies below one of the roots, and every root has one of the paths below it.
void expectCovers(const QStringList& paths, const QStringList& roots)
{
    // The two loops check opposite directions: this one finds a root with nothing selected below
    // it, the next one a selected path outside every root. With no paths at all, each root fails
    // here and the second loop has nothing to do.
    for (const QString& r : roots)
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const QString& x) { return below(x, r); }))
            << r.toStdString() << " is not selected";
    for (const QString& x : paths)
        EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](const QString& r) { return below(x, r); }))
            << x.toStdString() << " is selected";
}

// Used in two ways: privacyFindings wants each path listed exactly as written, while privacyClean
// takes them as roots that the safe selection must cover and not go beyond.
const QStringList& safeTraces()
{
    static const QStringList t = {QStringLiteral(".cache/google-chrome/Default/Cache"),
        QStringLiteral(".config/google-chrome/Default/Code Cache"), QStringLiteral(".cache/chromium/Default/Cache"),
        QStringLiteral(".cache/mozilla/firefox/x7k2m9qa.default-release/cache2"),
        QStringLiteral(".cache/mozilla/firefox/b4n6v8c2.work/cache2")};
    return t;
}

void privacyFindings(Program& p)
{
    const auto& e = p.fixture().expected();
    const QStringList listed = privacyPaths(p, false);
    for (const QString& t : safeTraces())
        EXPECT_TRUE(listed.contains(t)) << t.toStdString() << " is not listed";
    // Nothing a user keeps is even offered.
    for (const QString& k : e.firefoxKeep + e.chromeKeep)
        EXPECT_FALSE(listed.contains(k)) << k.toStdString() << " is offered for removal";
}

CleanPlan privacyClean(Program& p)
{
    auto* m = p.tools().madePrivacy();
    // The safe mode: the caches only.
    m->applySelectionMode(QStringLiteral("safe"));
    // Read after the mode is applied and before the clean-up, since this list becomes the plan.
    // expectCovers ties the selection to the safe traces, and the later disk check ties the disk
    // to the selection.
    const QStringList selected = fixtureOnly(p.fixture(), privacyPaths(p, true));
    expectCovers(selected, safeTraces());
    m->performCleanup();
    EXPECT_TRUE(waitFor([m] { return !m->isCleaning() && m->lastReport().has_value(); }));
    return CleanPlan{selected, {}, {}};
}

void modelsFindings(Program& p)
{
    QStringList listed;
    for (const aimodels::AIModelFile& m : p.tools().aiManager()->models())
        listed << relative(p.fixture(), m.path);
    EXPECT_EQ(sorted(listed), sorted(p.fixture().expected().aiModels));
}

CleanPlan modelsClean(Program& p)
{
    auto* m = p.tools().aiManager();
    // Every model starts selected; the user keeps the Ollama store.
    QString gone;
    // The toggle unselects the Ollama entry because it starts selected. Only one path is kept in
    // gone, so the fixture must hold exactly one model from another provider; a second one would
    // overwrite the first.
    for (const aimodels::AIModelFile& f : m->models()) {
        if (f.provider == QLatin1String("Ollama"))
            m->toggleSelection(f.id.toString());
        else
            gone = relative(p.fixture(), f.path);
    }
    m->authorizeAndDeleteSelected();
    // The end is read from the model list and not from a report: of the two models the kept one
    // must remain, and no scan may still be running.
    EXPECT_TRUE(waitFor([&] { return !m->isScanning() && m->modelCount() == 1; }));
    // The last value switches off the report part of the test, which then ends after the disk
    // check. shredderClean does the same.
    return CleanPlan{{gone}, {}, {}, false};
}

// Every item drawn below `root`, delegates included (they have no object parent to search).
QList<QQuickItem*> itemsBelow(QQuickItem* root)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    // Each child comes before its own descendants. A null root gives an empty list, so a caller
    // can poll while no screen is there yet.
    for (QQuickItem* c : root->childItems()) {
        out << c;
        out << itemsBelow(c);
    }
    return out;
}

void servicesFindings(Program& p, bool login)
{
    const auto& e = p.fixture().expected();
    QStringList found;
    // Services from outside the fixture home belong to the machine and are left out. Both names
    // are collected because the login row looks for file names, such as an id followed by
    // ".desktop", and the scheduled row for unit names.
    for (const auto& s : p.tools().madeBgServices()->services())
        if (s.path.startsWith(p.fixture().home()))
            found << QFileInfo(s.path).fileName() << s.unitName;
    if (login) {
        for (const QString& id : e.autostartIds)
            EXPECT_TRUE(found.contains(id + QStringLiteral(".desktop"))) << id.toStdString() << " is not listed";
    } else {
        for (const QString& unit : e.scheduledUnits)
            EXPECT_TRUE(found.contains(unit)) << unit.toStdString() << " is not listed";
        // The user's own timers are the user's to switch, Safe Mode on or not, whatever their
        // names say ("backup").
        for (const auto& s : p.tools().madeBgServices()->services()) {
            if (!e.scheduledUnits.contains(s.unitName))
                continue;
            EXPECT_FALSE(s.isSensitiveService) << s.unitName.toStdString() << " is held back as sensitive";
            QQuickItem* toggle = nullptr;
            // The row is matched by the service's id, and the items are gathered afresh on each
            // try, because the screen may create its rows after the manager has finished loading.
            EXPECT_TRUE(waitFor([&] {
                for (QQuickItem* row : itemsBelow(p.screen()))
                    if (row->property("rowId").toString() == s.id.toString())
                        toggle = sz::test::findItem(row, QStringLiteral("rowSwitch"));
                return toggle != nullptr;
            })) << s.unitName.toStdString()
                << " has no switch on screen";
            // A failed EXPECT_TRUE does not end the function, so the pointer can still be null
            // here.
            if (toggle) {
                EXPECT_TRUE(toggle->isEnabled()) << "the switch of " << s.unitName.toStdString() << " is disabled";
            }
        }
    }
}

CleanPlan shredderClean(Program& p)
{
    auto* m = p.tools().shredderManager();
    const QString rel = p.fixture().expected().toShred;
    // There is no scan on this row to fill the list, so the document is handed over first. Its
    // arrival is awaited before shredding, which works on what is selected in the list.
    m->addPaths({p.fixture().path(rel)});
    EXPECT_TRUE(waitFor([m] { return m->itemCount() == 1; })) << "the document was not added";
    m->shredSelected(1);
    // Authorization is a state of its own, in which shredding may not have begun, so both flags
    // must be down and a report present.
    EXPECT_TRUE(waitFor([m] { return !m->isAuthorizing() && !m->isShredding() && m->lastReport().has_value(); }));
    return CleanPlan{{rel}, {}, {}, false};
}

// The entries are positional, in the order of RowSpec's fields, and an empty {} makes the test
// skip that step. The list is static and constant, so the pointers that specOf returns stay valid
// for the whole run.
const QList<RowSpec>& rowSpecs()
{
    static const QList<RowSpec> specs = {
        {Item::home, QStringLiteral("qrc:/Sorvana/Dashboard/DashboardView.qml"), {}, {}, {}, {}},
        {Item::caches, QStringLiteral("qrc:/Sorvana/Tools/Caches/CachesLogsView.qml"), QStringLiteral("skipIntro_caches"),
            [](Program& p) { return finished(p.tools().madeCaches()); }, cachesFindings, cachesClean},
        {Item::trashDownloads, QStringLiteral("qrc:/Sorvana/Tools/Trash/TrashDownloadsView.qml"), QStringLiteral("skipIntro_trashdownloads"),
            [](Program& p) { return finished(p.tools().madeTrashDownloads()); }, trashFindings, trashClean},
        {Item::largeFiles, QStringLiteral("qrc:/Sorvana/Tools/Files/LargeFilesView.qml"), QStringLiteral("skipIntro_largefiles"),
            [](Program& p) { return finished(p.tools().madeLargeFiles()); },
            [](Program& p) { EXPECT_EQ(finderPaths(p, p.tools().madeLargeFiles()), sorted(p.fixture().expected().largeFiles)); },
            [](Program& p) { return finderClean(p, p.tools().madeLargeFiles(), QStringLiteral("Videos/holiday-2025.mkv")); }},
        {Item::duplicateFiles, QStringLiteral("qrc:/Sorvana/Tools/Duplicates/DuplicateFilesView.qml"),
            QStringLiteral("skipIntro_duplicatefiles"), [](Program& p) { return finished(p.tools().madeDuplicateFiles()); },
            duplicatesFindings, duplicatesClean},
        {Item::oldFiles, QStringLiteral("qrc:/Sorvana/Tools/Files/OldFilesView.qml"), QStringLiteral("skipIntro_oldfiles"),
            [](Program& p) { return finished(p.tools().madeOldFiles()); },
            [](Program& p) { EXPECT_EQ(finderPaths(p, p.tools().madeOldFiles()), sorted(p.fixture().expected().oldFiles)); },
            [](Program& p) { return finderClean(p, p.tools().madeOldFiles(), QStringLiteral("Documents/reports/q3-scans.pdf")); }},
        {Item::privacySweep, QStringLiteral("qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml"), QStringLiteral("skipIntro_privacy"),
            [](Program& p) { return finished(p.tools().madePrivacy()); }, privacyFindings, privacyClean},
        {Item::aiModels, QStringLiteral("qrc:/Sorvana/Tools/AIModels/AIModelsView.qml"), QStringLiteral("skipIntro_aimodels"),
            [](Program& p) { return finished(p.tools().madeAi()); }, modelsFindings, modelsClean},
        {Item::appThinning, QStringLiteral("qrc:/Sorvana/Tools/Thinning/LipoView.qml"), QStringLiteral("skipIntro_lipo"),
            [](Program& p) { return finished(p.tools().madeLipo()); },
            // No application bundle folder on this machine: nothing to thin.
            [](Program& p) { EXPECT_EQ(p.tools().madeLipo()->appCount(), 0); }, {}},
        {Item::loginItems, QStringLiteral("qrc:/Sorvana/Tools/Services/LoginItemsView.qml"), QStringLiteral("skipIntro_loginitems"),
            [](Program& p) {
                // This manager reports isLoading() instead of isScanning(), so finished() does not
                // fit. The login and scheduled rows share the manager and differ in the flag
                // passed to servicesFindings.
                auto* m = p.tools().madeBgServices();
                return m && m->hasScanned() && !m->isLoading();
            },
            [](Program& p) { servicesFindings(p, true); }, {}},
        {Item::scheduledTasks, QStringLiteral("qrc:/Sorvana/Tools/Services/ScheduledTasksView.qml"),
            QStringLiteral("skipIntro_scheduledtasks"),
            [](Program& p) {
                auto* m = p.tools().madeBgServices();
                return m && m->hasScanned() && !m->isLoading();
            },
            [](Program& p) { servicesFindings(p, false); }, {}},
        {Item::storage, QStringLiteral("qrc:/Sorvana/Storage/StorageView.qml"), QStringLiteral("skipIntro_storage"),
            [](Program& p) {
                // Listed volumes stand in for a finished scan here, since an idle manager that has
                // loaded nothing is not loading either.
                auto* m = p.tools().madeStorage();
                return m && !m->volumes().isEmpty() && !m->isLoading();
            },
            // The home folder's own volume is among those listed.
            [](Program& p) { EXPECT_FALSE(p.tools().madeStorage()->volumes().isEmpty()); }, {}},
        {Item::monitor, QStringLiteral("qrc:/Sorvana/Monitor/MonitorSettingsView.qml"), QStringLiteral("skipIntro_systemmonitor"), {}, {}, {}},
        {Item::ramOptimizer, QStringLiteral("qrc:/Sorvana/Tools/Ram/RAMOptimizerView.qml"), QStringLiteral("skipIntro_ram"),
            [](Program& p) {
                auto* m = p.tools().madeRam();
                return m && m->hasAnalyzed();
            },
            [](Program& p) { EXPECT_GT(p.tools().madeRam()->totalRAM(), 0); }, {}},
        {Item::maintenance, QStringLiteral("qrc:/Sorvana/Tools/Maintenance/MaintenanceView.qml"), QStringLiteral("skipIntro_maintenance"),
            [](Program& p) { return finished(p.tools().madeMaintenance()); }, {}, {}},
        {Item::shredder, QStringLiteral("qrc:/Sorvana/Tools/Shredder/ShredderView.qml"), QStringLiteral("skipIntro_shredder"), {}, {},
            shredderClean},
        {Item::cloudOptimizer, QStringLiteral("qrc:/Sorvana/Tools/Cloud/CloudOptimizerView.qml"),
            QStringLiteral("skipIntro_cloudoptimizer"), [](Program& p) { return finished(p.tools().madeCloudOptimizer()); },
            // No cloud client here keeps online-only copies: nothing is offered.
            [](Program& p) { EXPECT_EQ(p.tools().madeCloudOptimizer()->itemCount(), 0); }, {}},
        {Item::networkScanner, QStringLiteral("qrc:/Sorvana/Tools/Shares/NetworkScannerView.qml"),
            QStringLiteral("skipIntro_networkscanner"), {}, {}, {}},
        {Item::batteryOptimizer, QStringLiteral("qrc:/Sorvana/Battery/BatteryOptimizerView.qml"), QStringLiteral("skipIntro_battery"), {},
            {}, {}},
        {Item::settings, QStringLiteral("qrc:/Sorvana/Settings/ZirezuvSettingsView.qml"), {}, {}, {}, {}},
        {Item::notices, QStringLiteral("qrc:/Sorvana/Notices/NoticesView.qml"), {}, {}, {}, {}},
        {Item::metrics, QStringLiteral("qrc:/Sorvana/Achievements/MetricsView.qml"), {}, {}, {}, {}},
        {Item::machine, QStringLiteral("qrc:/Sorvana/Monitor/MachineInfoView.qml"), {}, {}, {}, {}},
        {Item::about, QStringLiteral("qrc:/Sorvana/Achievements/AboutView.qml"), {}, {}, {}, {}},
    };
    return specs;
}

// Returns null for an item without an entry. Callers depend on that: rowCases still makes cases
// for such an item, so that the test fails on it instead of passing over it.
const RowSpec* specOf(Item item)
{
    for (const RowSpec& s : rowSpecs())
        if (s.item == item)
            return &s;
    return nullptr;
}

bool inSidebar(Program& p, Item item)
{
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows)
            if (row.item == item)
                return true;
    return false;
}

// ---- the cases ----

struct RowCase {
    Item item;
    bool skipIntro;
};

std::vector<RowCase> rowCases()
{
    std::vector<RowCase> out;
    // Goes through all items there are, not the ones shown on this machine; the test itself
    // decides what an absent row means. Home has no intro key and gives one case, caches has one
    // and gives two.
    for (Item item : sidebar::allItems()) {
        const RowSpec* spec = specOf(item);
        out.push_back({item, true});
        // A screen with an intro is also walked through it.
        if (!spec || !spec->introKey.isEmpty())
            out.push_back({item, false});
    }
    return out;
}

class SidebarRow : public ::testing::TestWithParam<RowCase> {};

// The parameterized cases start from the full item list, this test from the sidebar as it is
// really built, so a shown row without expectations is caught here by name.
TEST(SidebarRows, TheTableHasEveryRowTheSidebarShows)
{
    Program p;
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows)
            EXPECT_NE(specOf(row.item), nullptr) << "no expectations for the row " << sidebar::rawValue(row.item).toStdString();
}

TEST_P(SidebarRow, RoutesArrivesScansCleansAndReports)
{
    const RowCase c = GetParam();
    const RowSpec* spec = specOf(c.item);
    ASSERT_NE(spec, nullptr) << "the table has no expectations for this row";

    // The setting is written through the constructor's callback, ahead of the routing, so that the
    // screen finds it on arrival. Rows without an intro write nothing.
    Program p([&](Defaults& d) {
        if (!spec->introKey.isEmpty())
            d.setBool(spec->introKey, c.skipIntro);
    });
    if (!inSidebar(p, c.item)) {
        // The battery's row shows only on a machine with a battery.
        if (c.item == Item::batteryOptimizer && !p.tools().batteryManager()->hasBattery())
            GTEST_SKIP() << "this machine has no battery, so the sidebar has no battery row";
        FAIL() << "the sidebar has no row for " << sidebar::rawValue(c.item).toStdString();
    }
    // A row whose screen is still being built elsewhere shows the not-available screen for now.
    if (!QFileInfo::exists(QStringLiteral(":") + QUrl(spec->document).path()))
        GTEST_SKIP() << "waits for its screen " << spec->document.toStdString();
    // Taken before routing, so that for a row without a clean step the comparison also covers what
    // opening the screen and scanning did to the disk.
    const Snapshot untouched = p.fixture().snapshot();

    QQuickItem* screen = p.routeTo(c.item);
    ASSERT_NE(screen, nullptr) << "the detail pane showed no screen";
    ASSERT_EQ(Program::documentOf(screen), spec->document) << "the row shows another screen (not available, or the maintenance notice)";

    // The arrival: with the intro skipped the tool starts on its own; with it shown the scan
    // waits for its start button.
    if (!c.skipIntro && !spec->introKey.isEmpty()) {
        // Filled inside the wait below, so after it the list holds the intros from the successful
        // try.
        QList<ui::ToolIntroController*> intros;
        ASSERT_TRUE(waitFor([&] { return !(intros = p.shownIntros(screen)).isEmpty(); })) << "the intro does not show";
        // Makes the wait further down meaningful: a scan already finished at this point would not
        // have been started by the button.
        if (spec->scanned) {
            EXPECT_FALSE(spec->scanned(p)) << "the tool scanned before its intro was started";
        }
        // Pressing the button may bring up a confirmation instead of starting the tool, and the
        // scan would then never begin unless it is answered.
        intros.first()->pressAction();
        if (intros.first()->showRedoConfirmation())
            intros.first()->confirm();
    } else if (!spec->introKey.isEmpty()) {
        EXPECT_TRUE(p.shownIntros(screen).isEmpty()) << "the intro shows though it is skipped";
    }
    if (spec->scanned) {
        ASSERT_TRUE(waitFor([&] { return spec->scanned(p); })) << "the scan did not run to its end";
    }
    if (spec->findings)
        spec->findings(p);

    if (!spec->clean) {
        // A screen that cleans nothing changes nothing of the user's.
        expectDiskMatches(p.fixture(), untouched, CleanPlan{});
        return;
    }
    // A fresh snapshot after the scan, so that the comparison measures the clean-up alone. The
    // history count is also taken now, as the mark from which historyRecord later looks for the
    // new entry.
    const Snapshot before = p.fixture().snapshot();
    const int records = p.historyCount();
    const CleanPlan plan = spec->clean(p);
    expectDiskMatches(p.fixture(), before, plan);
    if (!plan.reports)
        return;
    ASSERT_TRUE(waitFor([&] { return p.shownReport() != nullptr && p.reportSheetShown(); })) << "no report sheet";
    EXPECT_EQ(p.shownReport()->tool(), c.item);
    EXPECT_GT(p.shownReport()->bytesFreed(), 0);
    // Files moved to the Trash still take their space: the sheet says they were moved, never freed.
    const bool trashed = !plan.toTrash.isEmpty();
    EXPECT_EQ(p.shownReport()->movedToTrash(), trashed);
    QStringList titles;
    // The cards may appear later than the sheet, so their titles are awaited separately and kept
    // for the checks that follow.
    EXPECT_TRUE(waitFor([&] { return !(titles = p.reportCardTitles()).isEmpty(); })) << "the sheet shows no cards";
    EXPECT_EQ(titles.contains(localized("cleanup_report_moved_to_trash")), trashed) << titles.join(", ").toStdString();
    // Either of two titles will do for freed space. With files moved to the Trash, trashed is
    // true, so the moved title must be there and both of these must be missing; otherwise it is
    // the other way round.
    EXPECT_EQ(titles.contains(localized("cleanup_report_freed")) || titles.contains(localized("cleanup_report_actual")), !trashed)
        << titles.join(", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return p.historyRecord(c.item, records) != nullptr; })) << "the clean-up is not in the history";
    // The history must agree with the sheet to the byte, so the same clean-up cannot be told in
    // two different ways.
    EXPECT_EQ(p.historyRecord(c.item, records)->bytesFreed(), p.shownReport()->bytesFreed());
    EXPECT_EQ(p.historyRecord(c.item, records)->movedToTrash(), trashed);
}

std::string rowName(const ::testing::TestParamInfo<RowCase>& info)
{
    // Test names must be unique within the suite. A row without an intro has one case and keeps
    // its bare name; any other gets a suffix for each of its two cases.
    const RowSpec* spec = specOf(info.param.item);
    const std::string row = sidebar::rawValue(info.param.item).toStdString();
    if (spec && spec->introKey.isEmpty())
        return row;
    return row + (info.param.skipIntro ? "_IntroSkipped" : "_ThroughIntro");
}

// Names come out as "Every/SidebarRow.RoutesArrivesScansCleansAndReports/" followed by rowName's
// result, which is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Every, SidebarRow, ::testing::ValuesIn(rowCases()), rowName);

} // namespace
