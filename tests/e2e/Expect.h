#pragma once

// Small readers the cases share: the fixture-relative paths a tool lists, and the checks of what
// a clean-up changed on disk.

#include "FixtureHome.h"
#include "Program.h"

#include "app/ToolManagers.h"
#include "dashboard/DashboardScreenState.h"
#include "support/TestEnvironment.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace sz::e2e {

// A path below the home folder as the fixture names it ("Documents/x"); others as they are.
inline QString relative(const FixtureHome& f, const QString& absolute)
{
    const QString home = QDir::cleanPath(f.home()) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(absolute);
    return clean.startsWith(home) ? clean.mid(home.size()) : clean;
}

// Whether `path` is `root` or lies inside it.
inline bool below(const QString& path, const QString& root) { return path == root || path.startsWith(root + QLatin1Char('/')); }

// Keeps a picture of the window in SZ_E2E_SHOT_DIR (when set) under `name`, once the screen's
// entrance has run out.
inline void writeShot(Program& p, const QString& name)
{
    const QString dir = qEnvironmentVariable("SZ_E2E_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    sz::test::waitUntil([] { return false; }, 1500);
    const QImage image = p.grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name));
}

// Opens Home and runs the automatic scan to its end, its figures on the dashboard.
inline void scanFromHome(Program& p)
{
    QQuickItem* home = p.routeTo(ZirezuvSidebarItem::home);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(Program::documentOf(home), QStringLiteral("qrc:/Sorvana/Dashboard/DashboardView.qml"));
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning() || p.window().showingPermissionSetup(); }));
    ASSERT_FALSE(p.window().showingPermissionSetup()) << "a returning user is asked for the permission set-up again";
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }))
        << "the automatic scan did not end";
    // The scan's figures have reached the dashboard once no tool is busy.
    ASSERT_TRUE(waitFor([&] { return !p.tools().dashboardState()->isDashboardBusy(); }));
}

inline QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The paths of `listed` that belong to the fixture (the program's own files are left out).
inline QStringList fixtureOnly(const FixtureHome& f, const QStringList& listed)
{
    const QStringList ours = f.paths();
    const QSet<QString> mine(ours.cbegin(), ours.cend());
    QStringList out;
    for (const QString& p : listed)
        if (mine.contains(p))
            out << p;
    return sorted(out);
}

// What a clean-up is to change: the fixture's paths that go (a folder for all below it), the ones
// whose content may change in place, and the names that are to arrive in the home Trash.
struct CleanPlan {
    QStringList gone;
    QStringList rewritten;
    QStringList toTrash;
    bool reports = true; // the tool reports the clean-up (sheet and history)
};

// The fixture's files (not folders) the snapshot holds at or below any of `roots`.
inline QStringList filesBelow(const Snapshot& snapshot, const QStringList& roots)
{
    QStringList out;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        if (!it->exists || it->isDir)
            continue;
        for (const QString& r : roots)
            if (it.key() == r || it.key().startsWith(r + QLatin1Char('/'))) {
                out << it.key();
                break;
            }
    }
    return sorted(out);
}

// Checks the disk against the plan: exactly the files of the planned paths went (a folder left
// empty may stay or go), nothing else of the fixture changed, and what was to be moved to the
// Trash is there.
inline void expectDiskMatches(const FixtureHome& f, const Snapshot& before, const CleanPlan& plan)
{
    const TreeChange change = f.compare(before);
    QStringList removedFiles;
    for (const QString& r : change.removed)
        if (!before.value(r).isDir)
            removedFiles << r;
    const QStringList planned = filesBelow(before, plan.gone);
    QStringList extra, kept;
    for (const QString& r : removedFiles)
        if (!planned.contains(r))
            extra << r;
    for (const QString& r : planned)
        if (!removedFiles.contains(r))
            kept << r;
    EXPECT_EQ(sorted(extra), QStringList()) << "files of the fixture went that were not selected";
    EXPECT_EQ(sorted(kept), QStringList()) << "selected files of the fixture are still there";
    QStringList unexpected;
    for (const QString& c : change.changed) {
        bool planned = false;
        for (const QString& r : plan.rewritten)
            planned = planned || c == r || c.startsWith(r + QLatin1Char('/'));
        if (!planned)
            unexpected << c;
    }
    EXPECT_EQ(unexpected, QStringList()) << "files of the fixture changed that no clean-up selected";
    for (const QString& name : plan.toTrash)
        EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral(".local/share/Trash/files/") + name)))
            << name.toStdString() << " did not arrive in the Trash";
}

// The shown item named `name` below `at`, visible and of some width: a screen keeps a hidden copy
// of some buttons (the intro's) beside the header's.
inline QQuickItem* shownItem(QQuickItem* at, const QString& name)
{
    if (!at || !at->isVisible())
        return nullptr;
    for (QQuickItem* c : at->childItems()) {
        if (c->isVisible() && c->objectName() == name && c->width() > 0)
            return c;
        if (QQuickItem* f = shownItem(c, name))
            return f;
    }
    return nullptr;
}

} // namespace sz::e2e
