// What the program asks of the maker's service when the user does one thing: each request of the
// sequence that thing starts, once.
#include "Expect.h"
#include "Program.h"

#include "achievements/MetricsScreenState.h"
#include "platform/Defaults.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QPoint centreOf(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }

void clickAt(QQuickWindow* w, QPoint at)
{
    pause(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

QObject* popupNamed(QObject* at, const QString& name)
{
    for (QObject* c : at->findChildren<QObject*>(name))
        if (c->metaObject()->indexOfProperty("opened") >= 0)
            return c;
    return nullptr;
}

// The ranking's requests among `urls`: the submissions, and the asks about this installation
// (the positions, the withdrawal).
int submissions(const QStringList& urls) { return int(urls.filter(QRegularExpression(QStringLiteral("/v1/zirezuv/ranking$"))).size()); }
int installationAsks(const QStringList& urls) { return int(urls.filter(QStringLiteral("/v1/zirezuv/ranking/me/")).size()); }

// Fault: one flip of "Join Global Ranking" in the metrics options sent the ranking and asked for
// the positions twice, and switching it off asked twice for the deletion (with the log lines of
// each twice): the switch acted on its change, and so did the screen's observer of the setting.
TEST(ServiceRequests, OneFlipOfTheRankingSwitchSendsItsSequenceOnce)
{
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("velkoraServiceBaseURL"), QStringLiteral("https://service.example"));
        d.setString(QStringLiteral("appStoreTelemetryConsent"), QStringLiteral("accepted"));
        d.setBool(QStringLiteral("metrics_participateGlobalRanking"), false);
    });
    QQuickItem* screen = p.routeTo(Item::metrics);
    ASSERT_NE(screen, nullptr);
    auto* state = qobject_cast<MetricsScreenState*>(screen->property("screenState").value<QObject*>());
    ASSERT_NE(state, nullptr);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(waitFor([&] { return (button = shownItem(screen, QStringLiteral("metricsOptionsButton"))) != nullptr; }));
    pause(800);
    clickAt(p.quickWindow(), centreOf(button));
    QPointer<QObject> options = popupNamed(screen, QStringLiteral("metricsOptions"));
    ASSERT_TRUE(options);
    ASSERT_TRUE(waitFor([&] { return options->property("opened").toBool(); }));
    auto* content = qvariant_cast<QQuickItem*>(options->property("contentItem"));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toggle = shownItem(content, QStringLiteral("rankingParticipationSwitch"))) != nullptr; }));
    pause(600); // the popover's entrance

    const int before = int(p.http().requestedUrls().size());
    clickAt(p.quickWindow(), centreOf(toggle));
    ASSERT_TRUE(waitFor([&] { return p.defaults().getBool(QStringLiteral("metrics_participateGlobalRanking")) == true; }));
    // The refresh has ended, and a second one asked for meanwhile would have run by then.
    ASSERT_TRUE(waitFor([&] {
        MetricsScreenState::waitForWorker();
        return !state->isLoadingRanking() && installationAsks(p.http().requestedUrls().mid(before)) > 0;
    }));
    MetricsScreenState::waitForWorker();
    QStringList on = p.http().requestedUrls().mid(before);
    EXPECT_EQ(submissions(on), 1) << on.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(installationAsks(on), 1) << on.join(QLatin1Char('\n')).toStdString();

    const int beforeOff = int(p.http().requestedUrls().size());
    clickAt(p.quickWindow(), centreOf(toggle));
    ASSERT_TRUE(waitFor([&] { return p.defaults().getBool(QStringLiteral("metrics_participateGlobalRanking")) == false; }));
    ASSERT_TRUE(waitFor([&] {
        MetricsScreenState::waitForWorker();
        return installationAsks(p.http().requestedUrls().mid(beforeOff)) > 0;
    }));
    MetricsScreenState::waitForWorker();
    const QStringList off = p.http().requestedUrls().mid(beforeOff);
    EXPECT_EQ(installationAsks(off), 1) << off.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(submissions(off), 0);
}

} // namespace
