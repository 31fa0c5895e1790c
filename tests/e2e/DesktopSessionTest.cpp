// The program in a desktop session: one run per user's settings (a second start shows the first
// window), the notification at the end of a clean-up, and the keyboard.
#include "Program.h"

#include "platform/Defaults.h"
#include "platform/SingleInstance.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickWindow>

using namespace sz;
using namespace sz::e2e;

namespace {

QByteArray settingsFileBytes()
{
    QFile f(Defaults::standardFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject storedValues()
{
    return QJsonDocument::fromJson(settingsFileBytes()).object().value(QStringLiteral("values")).toObject();
}

} // namespace

// The desktop entry starts the program again while it runs: the running one shows its window,
// the new start ends at once, and what the running one wrote stays.
TEST(OneRun, ASecondStartShowsTheRunningWindowAndLeavesItsSettings)
{
    Program p;
    ASSERT_EQ(p.instance().role(), SingleInstance::Role::First) << p.instance().problem().toStdString();
    sz::test::CapturedDiagnostics diagnostics;
    p.defaults().setString(QStringLiteral("e2eWrittenByTheFirstRun"), QStringLiteral("before the second start"));
    p.defaults().flush();
    QQuickWindow* window = p.quickWindow();
    window->showMinimized();
    ASSERT_TRUE(waitFor([&] { return window->windowStates().testFlag(Qt::WindowMinimized); }));
    const QByteArray before = settingsFileBytes();
    ASSERT_TRUE(storedValues().contains(QStringLiteral("e2eWrittenByTheFirstRun")));

    QProcess second;
    second.setProgram(QStringLiteral(SZ_APP_BINARY));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start();
    ASSERT_TRUE(second.waitForStarted(10000));
    // The event loop runs meanwhile: the first answers the second's request.
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; })) << "the second start did not end";
    const QString said = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[Instance] already running: its window is shown instead"))) << said.toStdString();
    // It found a run in progress, not a run that ended badly, and built no window of its own.
    EXPECT_FALSE(said.contains(QStringLiteral("did not end normally"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("[Window]"))) << said.toStdString();

    ASSERT_TRUE(waitFor([&] { return window->isVisible() && !window->windowStates().testFlag(Qt::WindowMinimized); }))
        << "the running window was not shown again";
    EXPECT_EQ(diagnostics.withTag(QStringLiteral("Instance")),
        QStringList{QStringLiteral("[Instance] a second start asked for the window")});
    EXPECT_EQ(settingsFileBytes(), before) << "the second start wrote the settings";

    // The first run goes on writing; nothing of it is lost.
    p.defaults().setBool(QStringLiteral("e2eWrittenAfterTheSecondStart"), true);
    p.defaults().flush();
    const QJsonObject values = storedValues();
    EXPECT_TRUE(values.contains(QStringLiteral("e2eWrittenByTheFirstRun")));
    EXPECT_TRUE(values.contains(QStringLiteral("e2eWrittenAfterTheSecondStart")));
}
