// What the keyboard reaches while a sheet, a card or a dialog is open. A sheet holds it: the keys
// a user presses with the privacy policy open over the first start's consent card reach nothing
// behind it (the card's buttons and its switch stay as they were, nothing is answered, saved or
// queued), and Escape closes the policy and gives the focus back to the button that opened it.
#include "Program.h"

#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "support/QuickItems.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include <vector>

using namespace sz;
using namespace sz::e2e;

namespace {

void pause(int ms)
{
    sz::test::waitUntil([] { return false; }, ms);
}

bool shows(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    return true;
}

// What the consent card's answer writes, and what waits to be sent: none of it may change while
// the user only reads the policy.
QStringList consentState(Defaults& d)
{
    QStringList out;
    for (const char* key : {sz::prefs::appStoreTelemetryConsent.name, sz::prefs::velkoraPrivacyConsentVersion.name,
             sz::prefs::velkoraPrivacyConsentDate.name, sz::prefs::zirezuvAnonymousTelemetryEnabled.name,
             sz::prefs::metrics_participateGlobalRanking.name, sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name,
             sz::prefs::velkoraPendingZirezuvRankingSnapshot.name})
        out << QStringLiteral("%1=%2").arg(QLatin1String(key), d.contains(QLatin1String(key)) ? d.value(QLatin1String(key)).toString() : QStringLiteral("(none)"));
    return out;
}

struct Press {
    Qt::Key key;
    const char* name;
};

struct PolicyCase {
    const char* name;
    // Pressed with the policy open, as the user pressed them.
    std::vector<Press> keys;
};

// The browser, as the policy's "Open Online" reaches it: the addresses are kept, nothing starts.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~Browser() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class KeysOverThePolicySheet : public ::testing::TestWithParam<PolicyCase> {};

// A fresh home: the card as the first start shows it. Tab, Tab, Return opens the policy from its
// "View Privacy Policy"; then the case's keys.
TEST_P(KeysOverThePolicySheet, ReachNothingBehindItAndEscapeClosesIt)
{
    const PolicyCase c = GetParam();
    Browser browser;
    Program p([](Defaults& d) {
        d.remove(QString::fromLatin1(sz::prefs::velkoraPrivacyConsentVersion.name));
        d.remove(QString::fromLatin1(sz::prefs::appStoreTelemetryConsent.name));
    });
    QQuickWindow* w = p.quickWindow();
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickItem* card = nullptr;
    QQuickItem* readPolicy = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = p.find(QStringLiteral("privacyConsentView"));
        readPolicy = card ? sz::test::findItem(card, QStringLiteral("consentReadPolicy")) : nullptr;
        return readPolicy && shows(readPolicy);
    }));
    QPointer<QQuickItem> rankingSwitch = sz::test::findItem(card, QStringLiteral("consentRankingSwitch"));
    ASSERT_NE(rankingSwitch, nullptr);
    w->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == w; }));
    pause(300); // the card has come in
    const QStringList before = consentState(p.defaults());

    QTest::keyClick(w, Qt::Key_Tab);
    QTest::keyClick(w, Qt::Key_Tab);
    ASSERT_EQ(w->activeFocusItem(), readPolicy) << "Tab, Tab does not reach View Privacy Policy";
    QTest::keyClick(w, Qt::Key_Return);
    QQuickItem* policy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (policy = p.find(QStringLiteral("privacyPolicyView"))) != nullptr && shows(policy); }))
        << "Return on View Privacy Policy opens no policy";

    for (const Press& k : c.keys) {
        QTest::keyClick(w, k.key);
        pause(100);
        // While the policy shows, the focus stays inside it; a key that closed it (Space on its
        // close button) gave the focus back to the button that opened it.
        QQuickItem* focused = w->activeFocusItem();
        const bool open = p.find(QStringLiteral("privacyPolicyView")) != nullptr;
        bool inside = false;
        for (QQuickItem* i = focused; i && !inside && open; i = i->parentItem())
            inside = i == policy;
        EXPECT_TRUE(open ? inside : focused == readPolicy)
            << k.name << " put the focus behind the policy, on " << (focused ? focused->metaObject()->className() : "nothing") << " \""
            << (focused ? focused->objectName().toStdString() : std::string()) << "\"";
        if (!open)
            break;
    }
    pause(500); // what a press behind it would have started has run
    ASSERT_TRUE(p.composition().scene().showingPrivacyConsent()) << "the card was answered behind the policy";
    EXPECT_FALSE(rankingSwitch->property("checked").toBool()) << "the ranking switch was turned on behind the policy";
    EXPECT_FALSE(card->property("rankingEnabled").toBool());
    EXPECT_EQ(consentState(p.defaults()), before) << "the settings changed behind the policy";

    // Escape closes it, where a key (Space on its close button) did not already.
    if (p.find(QStringLiteral("privacyPolicyView")))
        QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return p.find(QStringLiteral("privacyPolicyView")) == nullptr; })) << "Escape keeps the policy open";
    EXPECT_TRUE(p.composition().scene().showingPrivacyConsent());
    QQuickItem* focused = w->activeFocusItem();
    EXPECT_EQ(focused, readPolicy) << "the focus did not come back to View Privacy Policy but went to "
                                   << (focused ? focused->metaObject()->className() : "nothing") << " \""
                                   << (focused ? focused->objectName().toStdString() : std::string()) << "\"";
    EXPECT_EQ(consentState(p.defaults()), before);
}

INSTANTIATE_TEST_SUITE_P(FirstStart, KeysOverThePolicySheet,
    ::testing::Values(PolicyCase{"EscapeAtOnce", {}},
        // Down put the hidden Don't Share's focus ring over the text, and Space pressed it.
        PolicyCase{"DownThenSpace", {{Qt::Key_Down, "Down"}, {Qt::Key_Space, "Space"}}},
        // The arrows reached the ranking switch, and Space switched it on.
        PolicyCase{"RightRightSpace", {{Qt::Key_Right, "Right"}, {Qt::Key_Right, "Right"}, {Qt::Key_Space, "Space"}}},
        // Tab went round to the hidden Continue, and Space accepted the consent.
        PolicyCase{"FourTabsThenSpace",
            {{Qt::Key_Tab, "Tab"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Space, "Space"}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "SheetKeyboardTest.moc"
