// A browser that runs while the user cleans, over the fixture's two Firefox profiles: Traces &
// Privacy and Accumulations both leave the profile it holds open (its caches included)
// unselected and untouched, name the browser, and clean the profile it does not use as if it were
// closed. The browser's hold is its profile lock, as Firefox writes it, naming a live process.
#include "Expect.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "platform/Defaults.h"
#include "support/QuickItems.h"
#include "tools/caches/CachesManager.h"
#include "tools/privacy/PrivacyManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QImage>
#include <QQuickItem>

#include <sqlite3.h>

#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

const QString kInUse = QStringLiteral(".mozilla/firefox/x7k2m9qa.default-release");
const QString kInUseCache = QStringLiteral(".cache/mozilla/firefox/x7k2m9qa.default-release");
const QString kWork = QStringLiteral(".mozilla/firefox/b4n6v8c2.work");
const QString kWorkCache = QStringLiteral(".cache/mozilla/firefox/b4n6v8c2.work");

// Firefox's lock of the default profile, naming this process: the profile is in use here.
void holdDefaultProfile(Program& p)
{
    const QByteArray target = "127.0.0.1:+" + QByteArray::number(qint64(::getpid()));
    ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(p.fixture().path(kInUse + QStringLiteral("/lock"))).constData()), 0);
}

int rows(const QString& database, const char* table)
{
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, (QByteArray("SELECT count(*) FROM ") + table).constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

} // namespace

TEST(RunningBrowser, TracesAndPrivacyLeavesTheProfileInUseAndCleansTheOther)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_privacy"), true); });
    holdDefaultProfile(p);
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml"));
    auto* m = p.tools().madePrivacy();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "selectMode", Q_ARG(QVariant, QStringLiteral("maximum"))));
    ASSERT_TRUE(waitFor([&] { return m->lastScanDepth() == ScanDepth::deep && !m->isScanning(); }));
    m->applySelectionMode(QStringLiteral("maximum"));

    // The profile in use and its cache: held, unselected; the work profile's: selected.
    int held = 0, free = 0;
    QStringList names;
    for (const QVariant& v : m->itemsVariant()) {
        const QVariantMap row = v.toMap();
        const QString path = relative(p.fixture(), row.value(QStringLiteral("path")).toString());
        if (below(path, kInUse) || below(path, kInUseCache)) {
            ++held;
            EXPECT_EQ(row.value(QStringLiteral("runningAppName")).toString(), QStringLiteral("Firefox")) << path.toStdString();
            EXPECT_EQ(row.value(QStringLiteral("runningBadge")).toString(), QStringLiteral("Firefox Open")) << path.toStdString();
            EXPECT_FALSE(row.value(QStringLiteral("isSelectionMarked")).toBool()) << path.toStdString();
        } else if (below(path, kWork) || below(path, kWorkCache)) {
            ++free;
            EXPECT_FALSE(row.value(QStringLiteral("runningAppName")).isValid()) << path.toStdString();
            EXPECT_TRUE(row.value(QStringLiteral("isSelected")).toBool()) << path.toStdString();
        }
        if (row.value(QStringLiteral("source")).toString() == QLatin1String("Firefox"))
            names << row.value(QStringLiteral("name")).toString();
    }
    EXPECT_GE(held, 4); // cache, history, cookies, website data
    EXPECT_GE(free, 3); // cache, history, cookies
    // Each row names its profile: two profiles no longer give two identical rows.
    for (const char* n : {"Browsing History (default-release)", "Browsing History (work)", "cache2 (default-release)", "cache2 (work)"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(n))) << n << " not among " << names.join(QStringLiteral(" | ")).toStdString();

    // The confirmation names the open browser and lists only the other profile's traces.
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "cleanButtonTapped"));
    QQuickItem* note = nullptr;
    ASSERT_TRUE(waitFor([&] {
        note = p.find(QStringLiteral("runningNote"));
        return note && note->isVisible();
    })) << "the confirmation does not name the running browser";
    EXPECT_TRUE(m->runningNote().contains(QStringLiteral("Firefox"))) << m->runningNote().toStdString();
    const QString summary = m->removalSummary().join(QLatin1Char('\n'));
    EXPECT_TRUE(summary.contains(QStringLiteral("Firefox (work): "))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("default-release"))) << summary.toStdString();

    const Snapshot before = p.fixture().snapshot();
    const QString workPlaces = p.fixture().path(kWork + QStringLiteral("/places.sqlite"));
    const int workBookmarks = rows(workPlaces, "moz_bookmarks");
    m->performCleanup();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport().has_value(); }));

    const TreeChange change = p.fixture().compare(before);
    for (const QString& c : change.removed + change.changed)
        EXPECT_FALSE(below(c, kInUse) || below(c, kInUseCache)) << c.toStdString() << " of the profile in use changed";
    const auto& e = p.fixture().expected();
    for (const QString& t : e.firefoxWorkTraces)
        EXPECT_TRUE(change.removed.contains(t)
            || std::any_of(change.removed.begin(), change.removed.end(), [&](const QString& r) { return below(r, t); }))
            << t.toStdString() << " of the work profile is still there";
    EXPECT_EQ(rows(workPlaces, "moz_historyvisits"), 0);
    EXPECT_EQ(rows(workPlaces, "moz_bookmarks"), workBookmarks);
    for (const QString& keep : e.firefoxKeep + e.chromeKeep) {
        EXPECT_FALSE(change.removed.contains(keep)) << keep.toStdString();
        EXPECT_FALSE(change.changed.contains(keep)) << keep.toStdString();
    }
    // Chromium was closed: its history went with the session files and top sites beside it.
    for (const QString& h : e.chromiumHistory)
        EXPECT_FALSE(QFileInfo::exists(p.fixture().path(h))) << h.toStdString() << " is still there";
    // What was left is no failure of the work profile's, and none of it was selected.
    for (const QString& f : m->lastCleanupFailures())
        EXPECT_FALSE(f.contains(QStringLiteral("b4n6v8c2.work"))) << f.toStdString();
}

TEST(RunningBrowser, AccumulationsLeavesTheCachesOfTheProfileInUse)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_caches"), true); });
    holdDefaultProfile(p);
    p.routeTo(Item::caches);
    auto* c = p.tools().madeCaches();
    ASSERT_TRUE(waitFor([&] { return c && c->hasScanned() && !c->isScanning(); }));
    bool scanned = false;
    c->scan(ScanDepth::complete, [&] { scanned = true; });
    ASSERT_TRUE(waitFor([&] { return scanned; }));
    EXPECT_EQ(c->runningAppNames(), QStringList{QStringLiteral("Firefox")});

    std::optional<caches::CacheItem> inUseCache, workCache, mozilla;
    for (const caches::CacheCategory& cat : c->allCategories())
        for (const caches::CacheItem& i : cat.items) {
            const QString r = relative(p.fixture(), i.path);
            if (r == kInUseCache + QStringLiteral("/cache2"))
                inUseCache = i;
            else if (r == kWorkCache + QStringLiteral("/cache2"))
                workCache = i;
            else if (r == QLatin1String(".cache/mozilla"))
                mozilla = i;
        }
    ASSERT_TRUE(inUseCache && workCache);
    // The folder that holds both profiles' caches is not listed beside them (its files would be
    // in two rows); the cache of the profile in use is held.
    EXPECT_FALSE(mozilla);
    EXPECT_EQ(inUseCache->runningAppName, std::optional<QString>(QStringLiteral("Firefox")));
    EXPECT_FALSE(inUseCache->isSelected);
    EXPECT_FALSE(workCache->runningAppName);
    EXPECT_TRUE(workCache->isSelected);

    // Only the two cache folders, the held one ticked by hand: it is skipped and said so.
    c->deselectAll();
    c->toggleSelection(inUseCache->id.toString());
    c->toggleSelection(workCache->id.toString());
    EXPECT_EQ(c->selectedRunningAppNames(), QStringList{QStringLiteral("Firefox")});
    const Snapshot before = p.fixture().snapshot();
    c->clean(false);
    ASSERT_TRUE(waitFor([&] { return !c->isCleaning() && c->lastReport().has_value(); }));
    const TreeChange change = p.fixture().compare(before);
    for (const QString& r : change.removed + change.changed)
        EXPECT_TRUE(below(r, kWorkCache + QStringLiteral("/cache2"))) << r.toStdString() << " changed";
    EXPECT_TRUE(change.removed.contains(kWorkCache + QStringLiteral("/cache2/entries/7C8D9E0F1A2B")));
    const CleanupReport report = *c->lastReport();
    bool said = false;
    for (const CleanupItemResult& r : report.itemResults())
        if (relative(p.fixture(), r.path()) == kInUseCache + QStringLiteral("/cache2")) {
            EXPECT_EQ(r.status(), CleanupItemStatus::skipped);
            EXPECT_EQ(r.detail(), std::optional<QString>(QStringLiteral("Application running: Firefox")));
            said = true;
        }
    EXPECT_TRUE(said) << "the report does not say the cache of the profile in use was left";
}

// "Apps are open" lists each open application as its name with the application symbol, even
// where the desktop entry that starts its program names an icon the user's theme has.
TEST(RunningBrowser, TheOpenApplicationsPromptListsEachNameWithTheApplicationSymbol)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_caches"), true); });
    // The browser: a program of the fixture's own (a copy of sleep) started in the graphical
    // session, holding the default profile, and the desktop entry that starts it naming the
    // browser's icon, which the user's icon theme folder has, as Debian's Firefox ESR does.
    const QString program = p.fixture().path(QStringLiteral(".local/lib/firefox-esr/firefox-esr"));
    QDir().mkpath(QFileInfo(program).absolutePath());
    ASSERT_TRUE(QFile::copy(
        QFileInfo::exists(QStringLiteral("/usr/bin/sleep")) ? QStringLiteral("/usr/bin/sleep") : QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess browser;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    browser.setProcessEnvironment(env);
    browser.start(program, {QStringLiteral("600")});
    ASSERT_TRUE(browser.waitForStarted());
    const QByteArray target = "127.0.0.1:+" + QByteArray::number(browser.processId());
    ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(p.fixture().path(kInUse + QStringLiteral("/lock"))).constData()), 0);
    p.fixture().addFile(QStringLiteral(".local/share/applications/firefox-esr.desktop"),
        "[Desktop Entry]\nType=Application\nName=Firefox ESR\nExec=" + QFile::encodeName(program) + " %u\nIcon=firefox-esr\n");
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(QColor(230, 96, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    p.fixture().addFile(QStringLiteral(".local/share/icons/hicolor/48x48/apps/firefox-esr.png"), png);

    p.routeTo(Item::caches);
    QQuickItem* prompt = nullptr;
    ASSERT_TRUE(waitFor([&] { return (prompt = p.find(QStringLiteral("runningAppsPrompt"))) != nullptr && prompt->isVisible(); }))
        << "the open browser was not asked about";
    EXPECT_EQ(prompt->property("appNames").toStringList(), QStringList{QStringLiteral("Firefox")});
    QQuickItem* list = p.find(QStringLiteral("promptApps"));
    ASSERT_NE(list, nullptr);
    QStringList symbols, texts;
    for (QQuickItem* row : list->childItems())
        for (QQuickItem* part : row->childItems()) {
            if (part->property("symbol").isValid())
                symbols << part->property("symbol").toString();
            else if (part->property("text").isValid())
                texts << part->property("text").toString();
        }
    EXPECT_EQ(symbols, QStringList{QStringLiteral("app.fill")});
    EXPECT_EQ(texts, QStringList{QStringLiteral("Firefox")});
    writeShot(p, QStringLiteral("caches-open-apps-prompt.png"));
    browser.kill();
    browser.waitForFinished();
}
