// What the keyboard reaches while a sheet, a card or a dialog is open. A sheet holds it: the keys
// a user presses with the privacy policy open over the first start's consent card reach nothing
// behind it (the card's buttons and its switch stay as they were, nothing is answered, saved or
// queued), and Escape closes the policy and gives the focus back to the button that opened it.
// Ctrl+Q quits from every card and dialog. Return never presses a button that removes or changes
// what the user has (Lipo's sheets), and presses the permission set-up's
// Next after a row's Authorize.
#include "Program.h"
#include "tools/thinning/LipoFixture.h"

#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "support/QuickItems.h"
#include "tools/thinning/LipoManager.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QQuickWindow>
#include <QTest>

#include <vector>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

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
        const bool open = p.find(QStringLiteral("privacyPolicyView")) != nullptr;
        if (!open) // the focus goes back once the sheet's loader has taken it away
            waitFor([&] { return w->activeFocusItem() == readPolicy; }, 5000);
        QQuickItem* focused = w->activeFocusItem();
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
    waitFor([&] { return w->activeFocusItem() == readPolicy; }, 5000);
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

// ---- Ctrl+Q ----

// Presses Ctrl+Q in the window that has the keyboard and runs the event loop as the program's own
// would: whether the program ended the loop (its quit) before the time ran out.
bool ctrlQEndsTheRun()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [] {
        QWindow* target = QGuiApplication::focusWindow();
        if (target)
            QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    });
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

QQuickWindow* updateCheckCard()
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w); q && q->isVisible() && sz::test::findItem(q->contentItem(), QStringLiteral("updateCheckCard")))
            return q;
    return nullptr;
}

// A signed application in ~/Applications, the program's settings for it, and the bundle's path.
QString signedApplication()
{
    return sz::test::homeDir() + QStringLiteral("/Applications/Signed.app");
}
void writeSignedApplication(const QByteArray& program)
{
    const QString bundle = signedApplication();
    sz::test::writeFile(bundle + QStringLiteral("/Contents/Info.plist"), sz::thinning::test::infoPlist(QStringLiteral("Signed")));
    sz::test::writeFile(bundle + QStringLiteral("/Contents/MacOS/Signed"), program);
    QFile::setPermissions(bundle + QStringLiteral("/Contents/MacOS/Signed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sz::test::writeFile(bundle + QStringLiteral("/Contents/_CodeSignature/CodeResources"), QByteArray("<plist/>"));
}

// Lipo's optimize pressed on the signed application's row: its mode sheet (a modal dialog of the
// window) stands open. Whether it does.
bool openLipoModeSheet(Program& p)
{
    QQuickItem* screen = p.routeTo(Item::appThinning);
    if (!screen)
        return false;
    thinning::LipoManager* lipo = p.tools().madeLipo();
    if (!waitFor([&] { return lipo && lipo->hasScanned() && !lipo->isScanning(); }))
        return false;
    QString id;
    for (const thinning::LipoAppModel& a : lipo->apps())
        if (a.name == QLatin1String("Signed") && a.isSignedOrSensitive)
            id = a.id();
    if (id.isEmpty())
        return false;
    QObject* controller = screen->property("controller").value<QObject*>();
    if (!controller || !QMetaObject::invokeMethod(controller, "optimizeSingleApp", Q_ARG(QString, id)))
        return false;
    if (!waitFor([&] { return controller->property("optimizationSheetOpen").toBool(); }))
        return false;
    pause(500); // the sheet has come in
    return true;
}

} // namespace

// The update-check card (a window of its own) has the keyboard: Ctrl+Q there quits.
TEST(CtrlQ, QuitsWithTheUpdateCheckCardOpen)
{
    Program p;
    p.quickWindow()->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == p.quickWindow(); }));
    chooseFromApplicationMenu(p, localized("menu_check_updates"));
    QQuickWindow* card = nullptr;
    ASSERT_TRUE(waitFor([&] { return (card = updateCheckCard()) != nullptr && QGuiApplication::focusWindow() == card; }))
        << "the card did not take the keyboard";
    EXPECT_TRUE(ctrlQEndsTheRun()) << "Ctrl+Q did nothing with the update-check card open";
}

// Lipo's mode sheet is a modal dialog of the window: Ctrl+Q quits.
TEST(CtrlQ, QuitsWithAModalSheetOpen)
{
    const QByteArray program = sz::thinning::test::universal(1000, 4 << 20);
    Program p([&](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_lipo"), true);
        writeSignedApplication(program);
    });
    p.quickWindow()->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == p.quickWindow(); }));
    ASSERT_TRUE(openLipoModeSheet(p)) << "the mode sheet did not open";
    EXPECT_TRUE(ctrlQEndsTheRun()) << "Ctrl+Q did nothing with the mode sheet open";
}

// ---- Return on what removes ----

// A signed application in ~/Applications and Lipo's optimize on its row: the mode sheet, then the
// risk sheet. Return, twice, thins nothing (it thinned the signed application).
TEST(ReturnKey, ThinsNoSignedApplication)
{
    const QString bundle = signedApplication();
    const QByteArray program = sz::thinning::test::universal(1000, 4 << 20);
    Program p([&](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_lipo"), true);
        writeSignedApplication(program);
    });
    QQuickWindow* w = p.quickWindow();
    w->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == w; }));
    ASSERT_TRUE(openLipoModeSheet(p)) << "the mode sheet did not open over the signed application";
    thinning::LipoManager* lipo = p.tools().madeLipo();
    QTest::keyClick(w, Qt::Key_Return);
    pause(500);
    QTest::keyClick(w, Qt::Key_Return);
    pause(1500);
    EXPECT_FALSE(lipo->isOptimizing());
    EXPECT_EQ(sz::thinning::test::readAll(bundle + QStringLiteral("/Contents/MacOS/Signed")), program) << "Return thinned the signed application";
}

// ---- The permission set-up's Next ----

// A home without a desktop folder: the set-up asks for it. A click on the row's Authorize (which
// cannot give it), then Return: the set-up's Next, which closes it and starts the scan.
TEST(ReturnKey, PressesThePermissionSetUpsNextAfterARowsAuthorize)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("permissionSetupCompleted"), false); });
    QQuickWindow* w = p.quickWindow();
    w->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == w; }));
    ASSERT_TRUE(QDir(sz::test::homeDir() + QStringLiteral("/Desktop")).removeRecursively());
    p.routeTo(Item::home);
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().showingPermissionSetup(); }));
    QQuickItem* authorize = nullptr;
    ASSERT_TRUE(waitFor([&] {
        authorize = nullptr;
        for (QQuickItem* i : sz::test::visualDescendants(p.root()))
            if (i->objectName() == QLatin1String("permissionAuthorize") && shows(i) && i->width() > 0)
                authorize = i;
        return authorize != nullptr;
    })) << "the set-up shows no Authorize";
    ASSERT_TRUE(sz::test::waitUntilGrown(authorize));
    pause(400);
    QTest::mouseClick(w, Qt::LeftButton, {}, authorize->mapToScene(QPointF(authorize->width() / 2, authorize->height() / 2)).toPoint());
    pause(1500); // the request and the check after it
    ASSERT_TRUE(p.window().showingPermissionSetup());
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !p.window().showingPermissionSetup(); }, 10000)) << "Return did not press Next after Authorize";
    waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }, 60000);
}

#include "SheetKeyboardTest.moc"
