// What a long session costs in memory: the program's own composition (the one `main` builds and
// the end-to-end suite drives) over the end-to-end fixture home, offscreen, scanned again and
// again as a user living with it for a day would: Home's automatic scan, then every sidebar row
// opened and its tool's scan run to its end. After each round the anonymous memory of the
// process is printed (and the bytes malloc hands out), so growth from one round to the next is
// memory that something holds.
//
//   build/test/bench/session-memory [--rounds 10] [--home-only] [--session] [--depth safe|complete] [--leave] [--gc] [--objects]
//
// --session makes each round a user's session rather than a scan of every tool: the fixture laid
// out again, Home's automatic scan and its one-click cleanup (its report sheet shown and closed),
// every sidebar row opened in the window and its scan run, then three switches of the language
// through the window's language menu, each of which makes the screen shown anew (German,
// Japanese and back to English). What the window builds for each screen, the cleanups' reports
// and every language's texts and fonts are in the rounds then.
// SZ_SESSION_UNTUNED=1 leaves the allocator as glibc sets it (the program's start tunes it).
// --home-only runs Home's automatic scan alone each round. --leave ends the process after the
// last round without taking the program down, so that a heap profiler (heaptrack) reports what
// is still held then as leaked. --gc runs the QML engine's garbage collection after each round
// (what the program leaves to the engine's own collections), to tell what is held from what
// waits to be collected. --objects prints, after each round, the classes (and QML documents) of
// the objects alive whose count changed. The first round builds every screen,
// cache and pool once; what matters is the growth after it.
#include "common/TableOutput.h"
#include "e2e/Program.h"

#include "app/Application.h"
#include "app/ScanToolAdapters.h"
#include "app/ToolManagers.h"
#include "core/SidebarItem.h"
#include "dashboard/BatchCleanup.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/Allocator.h"
#include "platform/Defaults.h"
#include "scan/ScanModules.h"
#include "scan/ScanTools.h"
#include "storage/StorageManager.h"
#include "support/TestEnvironment.h"
#include "tools/aimodels/AIManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "window/ZirezuvWindowState.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QQmlApplicationEngine>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_set>
#include <malloc.h>
#include <string>

// Qt's hooks for tools that follow objects (what debuggers' object inspectors use): called as
// every QObject is made and destroyed.
extern quintptr Q_CORE_EXPORT qtHookData[];

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

// The table's stream: standard output as it was at the start.
FILE* g_out = stdout;

double statusMegabytes(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double mallocInUseMegabytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// What malloc holds from the system, in use or not.
double mallocHeldMegabytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.arena + m.hblkhd) / (1024.0 * 1024.0);
}

// The tool a row's scan goes through, where the global scan drives it too.
QString runKeyOf(Item item)
{
    switch (item) {
    case Item::caches: return scan::key::caches;
    case Item::trashDownloads: return scan::key::trash;
    case Item::largeFiles: return scan::key::largeFiles;
    case Item::duplicateFiles: return scan::key::duplicates;
    case Item::oldFiles: return scan::key::oldFiles;
    case Item::privacySweep: return scan::key::privacy;
    case Item::appThinning: return scan::key::lipo;
    case Item::loginItems:
    case Item::scheduledTasks: return scan::key::bgServices;
    case Item::storage: return scan::key::storage;
    case Item::maintenance: return scan::key::maintenance;
    case Item::cloudOptimizer: return scan::key::cloud;
    default: return {};
    }
}

// --objects: every QObject alive, counted by class (a QML object by its document too), so that
// a round's growth names what it left behind.
namespace census {
enum { addHook = 3, removeHook = 4 };
QMutex mutex;
std::unordered_set<QObject*>* alive = nullptr;
std::map<std::string, long> previous;
void added(QObject* o)
{
    const QMutexLocker lock(&mutex);
    alive->insert(o);
}
void removed(QObject* o)
{
    const QMutexLocker lock(&mutex);
    alive->erase(o);
}
void start()
{
    alive = new std::unordered_set<QObject*>;
    qtHookData[addHook] = reinterpret_cast<quintptr>(&added);
    qtHookData[removeHook] = reinterpret_cast<quintptr>(&removed);
}
std::string kindOf(QObject* o)
{
    std::string kind = o->metaObject()->className();
    if (const QQmlContext* c = QQmlEngine::contextForObject(o); c && kind.find("_QML") != std::string::npos)
        kind += " " + c->baseUrl().fileName().toStdString();
    return kind;
}
// Only on the main thread, between rounds, when no worker makes objects.
void print(int round)
{
    // Named outside the lock: asking for an object's context makes one (a QObject) the first time.
    std::vector<QObject*> objects;
    {
        const QMutexLocker lock(&mutex);
        objects.assign(alive->begin(), alive->end());
    }
    std::map<std::string, long> now;
    for (QObject* o : objects)
        if (std::strcmp(o->metaObject()->className(), "QQmlContext") != 0)
            ++now[kindOf(o)];
    std::vector<std::pair<long, std::string>> grew;
    long total = 0;
    for (const auto& [k, n] : now) {
        total += n;
        if (const long d = n - previous[k]; d != 0)
            grew.emplace_back(d, k);
    }
    std::sort(grew.begin(), grew.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(g_out, "  objects after round %d: %ld\n", round, total);
    for (size_t i = 0; i < grew.size() && i < 25; ++i)
        std::fprintf(g_out, "    %+6ld  %s\n", grew[i].first, grew[i].second.c_str());
    previous = std::move(now);
}
} // namespace census

bool failed(const char* step)
{
    std::fprintf(g_out, "  (%s)\n", step);
    return false;
}

// The window opens on Home before any row is selected; a route to Home then makes no new screen.
bool showsHome(const Program& p) { return Program::documentOf(p.screen()) == QLatin1String("qrc:/Sorvana/Dashboard/DashboardView.qml"); }

bool homeScan(Program& p)
{
    if (!showsHome(p) && !p.routeTo(Item::home))
        return failed("Home did not show");
    p.window().requestGlobalScan();
    if (!waitFor([&] { return p.window().isGlobalScanning() || p.window().showingPermissionSetup(); }))
        return failed("the automatic scan did not start");
    // The permission set-up the window may show first: finished as a user would, which starts
    // the scan.
    if (p.window().showingPermissionSetup())
        p.window().completePermissionSetup(QStringLiteral("automatic"));
    if (!waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }))
        return failed("the automatic scan did not end");
    if (!waitFor([&] { return !p.tools().dashboardState()->isDashboardBusy(); }))
        return failed("Home stayed busy");
    return true;
}

// Every row opened, and the scan of its tool started and let finish.
bool everyRow(Program& p, scan::ScanToolSet& tools, scan::ScanDepth depth)
{
    bool ok = true;
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows) {
            if (!(row.item == Item::home && showsHome(p)) && !p.routeTo(row.item)) {
                std::fprintf(g_out, "  (no screen for %s)\n", qPrintable(sidebar::rawValue(row.item)));
                ok = false;
                continue;
            }
            // The screen it replaced goes, as after a click (see settle()).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (const QString key = runKeyOf(row.item); !key.isEmpty()) {
                scan::ScanTool* t = tools.tool(key);
                waitFor([t] { return !t->isScanning(); });
                t->startScan(depth);
                ok = waitFor([t] { return !t->isScanning(); }) && ok;
            } else if (row.item == Item::aiModels) {
                aimodels::AIManager* m = p.tools().aiManager();
                waitFor([m] { return !m->isScanning(); });
                m->scanModels();
                ok = waitFor([m] { return m->hasScanned() && !m->isScanning(); }) && ok;
            } else if (row.item == Item::ramOptimizer) {
                ram::RAMOptimizerManager* m = p.tools().ramManager();
                m->updateMemoryStats();
                ok = waitFor([m] { return m->hasAnalyzed(); }) && ok;
            }
        }
    return ok;
}

// The fixture's files as they were before the last round cleaned them: those still there go
// first (its databases are made anew, not written over), then it is laid out again.
void layOutAgain(const FixtureHome& fixture)
{
    for (const QString& relative : fixture.paths())
        if (const QFileInfo f(fixture.path(relative)); f.isFile() || f.isSymLink())
            QFile::remove(f.filePath());
    FixtureHome again(fixture.home());
}

// Home's one-click cleanup in the safe mode, its report sheet shown and closed by its button.
bool oneClickCleanup(Program& p)
{
    if (!showsHome(p) && !p.routeTo(Item::home))
        return failed("Home did not show");
    p.window().handleBulkCleanRequest(dashboard::BulkCleanMode::safe);
    if (!waitFor([&] { return !p.window().isBulkCleaning() && p.window().activeBatchCleanupReport().isValid(); }))
        return failed("the one-click cleanup did not end with its report");
    QQuickItem* finish = nullptr;
    if (!waitFor([&] { return (finish = p.find(QStringLiteral("batchFinishButton"))) != nullptr && finish->isVisible(); }))
        return failed("the report sheet did not show");
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, finish->mapToScene(QPointF(finish->width() / 2, finish->height() / 2)).toPoint());
    if (!waitFor([&] { return !p.window().activeBatchCleanupReport().isValid(); }))
        return failed("the report sheet did not close");
    return true;
}

// Three switches of the language, as a user picks them in the language menu; the last one back.
bool switchLanguages(Program& p)
{
    for (const char* code : {"de", "ja", "en"}) {
        selectLanguage(p, QString::fromLatin1(code));
        if (p.window().appLanguage() != QLatin1String(code))
            return failed("a language switch did not hold");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The events already posted, and the pools' short tasks, run out. The bench calls the program
// from outside its event loop (the program's own calls come from events), so what it made go
// with deleteLater (a screen replaced by the next row's) is deleted here, as the program's event
// loop deletes it after the click that replaced it.
void settle()
{
    const QDeadlineTimer until(1500);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int run(int rounds, bool homeOnly, bool session, scan::ScanDepth depth, bool leave, bool gc, bool objects)
{
    Program p([depth](Defaults& d) {
        d.setString(
            QStringLiteral("automaticScanDepth"), depth == scan::ScanDepth::complete ? QStringLiteral("complete") : QStringLiteral("safe"));
        for (const char* key : {"skipIntro_caches", "skipIntro_trashdownloads", "skipIntro_largefiles", "skipIntro_duplicatefiles",
                 "skipIntro_oldfiles", "skipIntro_privacy", "skipIntro_aimodels", "skipIntro_lipo", "skipIntro_loginitems",
                 "skipIntro_scheduledtasks", "skipIntro_storage", "skipIntro_systemmonitor", "skipIntro_ram", "skipIntro_maintenance",
                 "skipIntro_shredder", "skipIntro_cloudoptimizer", "skipIntro_networkscanner", "skipIntro_battery"})
            d.setBool(QLatin1String(key), true);
    });
    const std::shared_ptr<scan::ScanToolSet> tools = makeManagerScanTools(p.tools());
    settle();
    std::fprintf(g_out, "round  anon_mb  rss_mb  malloc_mb  held_mb\n");
    std::fprintf(g_out, "%5d  %7.1f  %6.1f  %9.1f  %7.1f\n", 0, statusMegabytes("RssAnon"), statusMegabytes("VmRSS"),
        mallocInUseMegabytes(), mallocHeldMegabytes());
    std::fflush(g_out);
    double first = 0, last = 0;
    for (int r = 1; r <= rounds; ++r) {
        if (session && r > 1)
            layOutAgain(p.fixture());
        bool ok = homeScan(p);
        if (session)
            ok = oneClickCleanup(p) && ok;
        if (!homeOnly)
            ok = everyRow(p, *tools, depth) && ok;
        if (session)
            ok = switchLanguages(p) && ok;
        settle();
        if (gc)
            p.composition().engine().collectGarbage();
        if (qEnvironmentVariableIsSet("SZ_SESSION_TRIM"))
            malloc_trim(0);
        last = statusMegabytes("RssAnon");
        // SZ_SESSION_SMAPS=<folder>: the process's mappings after each round, to tell whose pages grew.
        if (const QString smaps = qEnvironmentVariable("SZ_SESSION_SMAPS"); !smaps.isEmpty()) {
            QFile in(QStringLiteral("/proc/self/smaps")), out(smaps + QStringLiteral("/round-%1").arg(r));
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
                out.write(in.readAll());
        }
        if (r == 1)
            first = last;
        std::fprintf(g_out, "%5d  %7.1f  %6.1f  %9.1f  %7.1f%s\n", r, last, statusMegabytes("VmRSS"), mallocInUseMegabytes(),
            mallocHeldMegabytes(), ok ? "" : "  (a scan did not end)");
        if (objects)
            census::print(r);
        std::fflush(g_out);
    }
    if (rounds > 1)
        std::fprintf(g_out, "growth after the first round: %.2f MB a round\n", (last - first) / (rounds - 1));
    std::fflush(g_out);
    if (leave)
        std::_Exit(0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program's own start does, before any thread.
    if (!qEnvironmentVariableIsSet("SZ_SESSION_UNTUNED"))
        sz::keepAllocatorFootprintFlat();
    int rounds = 10;
    bool homeOnly = false, session = false, leave = false, gc = false, objects = false;
    scan::ScanDepth depth = scan::ScanDepth::complete;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (a == "--home-only")
            homeOnly = true;
        else if (a == "--session")
            session = true;
        else if (a == "--leave")
            leave = true;
        else if (a == "--gc")
            gc = true;
        else if (a == "--objects")
            objects = true;
        else if (a == "--depth" && i + 1 < argc)
            depth = std::strcmp(argv[++i], "safe") == 0 ? scan::ScanDepth::safe : scan::ScanDepth::complete;
        else {
            std::fprintf(
                stderr, "usage: %s [--rounds N] [--home-only] [--session] [--depth safe|complete] [--leave] [--gc] [--objects]\n", argv[0]);
            return 2;
        }
    }
    // The table alone on standard output; the program's own log lines go nowhere.
    g_out = sz::bench::tableOutputAlone();
    // A home of its own, as every test process has.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/sz-session-XXXXXX"));
    if (!home.isValid())
        return 2;
    sz::test::useHome(home.path());
    if (objects)
        census::start();
    QApplication app(argc, argv);
    return run(rounds, homeOnly, session, depth, leave, gc, objects);
}
