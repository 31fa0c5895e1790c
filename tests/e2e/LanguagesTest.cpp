// The assembled program in every interface language: a switch made while a screen shows leaves no
// text of it in the old language, and every sidebar row and screen header keeps its whole text at
// the window's default size. With SZ_E2E_SHOT_DIR set, the second case writes the window of every
// row in every language there (<dir>/languages/<code>/<row>.png).
#include "Program.h"

#include "app/Application.h"
#include "app/LanguageMenu.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/SidebarItem.h"
#include "core/ToolScanQueueManager.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"
#include "strings/Catalogue.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "support/TestEnvironment.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

struct ShownText {
    QString text;
    QString objectName;
};

// The texts a user sees now: every visible text item that lies, at least in part, inside the window.
QList<ShownText> shownTexts(QQuickItem* root)
{
    QList<ShownText> out;
    const QRectF window(QPointF(0, 0), root->size());
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        const QVariant text = item->property("text");
        if (text.metaType().id() == QMetaType::QString && item->property("font").isValid()) {
            const QRectF box = item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
            const QString t = text.toString().trimmed();
            if (!t.isEmpty() && box.intersects(window) && box.width() > 0)
                out << ShownText{t, item->objectName()};
        }
        for (QQuickItem* c : item->childItems())
            walk(c);
    };
    walk(root);
    return out;
}

// Every key of the tables, with the text the lookup gives it in English.
QStringList allKeys()
{
    QSet<QString> keys;
    for (auto it = strings::baseStrings(AppLanguage::English).cbegin(); it != strings::baseStrings(AppLanguage::English).cend(); ++it)
        keys.insert(it.key());
    for (strings::Supplement s : strings::supplementsInLookupOrder()) {
        const auto& e = strings::supplement(s).entry(AppLanguage::English);
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            keys.insert(it.key());
    }
    return keys.values();
}

// A format as a pattern of what it shows: its words as written, its values as anything.
QRegularExpression patternOf(const QString& format)
{
    QString rx;
    qsizetype from = 0;
    for (const FormatSpec& s : formatSpecs(format)) {
        const qsizetype at = format.indexOf(s.text, from);
        rx += QRegularExpression::escape(format.mid(from, at - from).replace(QStringLiteral("%%"), QStringLiteral("%")));
        rx += s.type == u'd' ? QStringLiteral("-?\\d+") : s.type == u'f' ? QStringLiteral("-?[\\d.,]+") : QStringLiteral(".+?");
        from = at + s.text.size();
    }
    rx += QRegularExpression::escape(format.mid(from).replace(QStringLiteral("%%"), QStringLiteral("%")));
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::DotMatchesEverythingOption);
}

// What of `from` is left in a screen shown in `to`: texts (and formats with their literal words)
// that the tables give otherwise in `to`.
class OldLanguage {
public:
    OldLanguage(AppLanguage from, AppLanguage to)
    {
        QSet<QString> newTexts;
        for (const QString& key : allKeys())
            newTexts.insert(localized(key, to));
        for (const QString& key : allKeys()) {
            const QString old = localized(key, from);
            const QString now = localized(key, to);
            if (old == now || newTexts.contains(old) || old.size() < 4)
                continue;
            if (formatSpecs(old).empty()) {
                m_texts.insert(old, key);
            } else {
                // Only a format with words of its own is told apart from its values.
                QString words = old;
                for (const FormatSpec& s : formatSpecs(old))
                    words.remove(s.text);
                if (words.simplified().size() >= 6)
                    m_formats.push_back({key, patternOf(old), patternOf(now)});
            }
        }
    }

    // The key whose old text `text` is, or an empty string.
    QString keyOf(const QString& text) const
    {
        if (const auto it = m_texts.constFind(text); it != m_texts.cend())
            return *it;
        for (const Format& f : m_formats)
            if (f.old.match(text).hasMatch() && !f.now.match(text).hasMatch())
                return f.key;
        return {};
    }

private:
    struct Format {
        QString key;
        QRegularExpression old;
        QRegularExpression now;
    };
    QHash<QString, QString> m_texts;
    std::vector<Format> m_formats;
};

// The rows the sidebar shows now.
QList<Item> sidebarItems(Program& p)
{
    QList<Item> out;
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows)
            out << row.item;
    return out;
}

// Lets a screen's entrance and first state settle (nothing is asserted on how long it took).
void settle(int ms = 900)
{
    sz::test::waitUntil([] { return false; }, ms);
}

// Lets the tools come to rest: the scan the shown screen starts on arrival (a moment after it
// shows) queued, run and ended. Waiting on the tools themselves, not on a fixed time long enough
// for the slowest of them, keeps the walk over every screen short.
void settleTools(Program& p)
{
    settle(300);
    const ToolScanQueueManager& queue = p.window().toolScanQueue();
    waitFor([&] { return p.busyTools().isEmpty() && queue.queuedItems().isEmpty() && !queue.activeItem(); });
}

// Switches the language and waits for the detail pane to have made the shown screen anew in it.
void switchLanguage(Program& p, const QString& code)
{
    const QPointer<QQuickItem> before = p.screen();
    selectLanguage(p, code);
    waitFor([&] { return p.screen() && p.screen() != before.data(); });
}

const QStringList kIntroKeys = {QStringLiteral("skipIntro_caches"), QStringLiteral("skipIntro_trashdownloads"),
    QStringLiteral("skipIntro_largefiles"), QStringLiteral("skipIntro_duplicatefiles"), QStringLiteral("skipIntro_oldfiles"),
    QStringLiteral("skipIntro_privacy"), QStringLiteral("skipIntro_aimodels"), QStringLiteral("skipIntro_lipo"),
    QStringLiteral("skipIntro_loginitems"), QStringLiteral("skipIntro_scheduledtasks"), QStringLiteral("skipIntro_storage"),
    QStringLiteral("skipIntro_systemmonitor"), QStringLiteral("skipIntro_ram"), QStringLiteral("skipIntro_maintenance"),
    QStringLiteral("skipIntro_shredder"), QStringLiteral("skipIntro_cloudoptimizer"), QStringLiteral("skipIntro_networkscanner"),
    QStringLiteral("skipIntro_battery")};

// The screens as they arrive (their intros) or with the intros skipped, so that each tool has
// scanned the fixture and shows its results.
class LanguageSwitch : public ::testing::TestWithParam<bool> {};

// A switch to German on each screen: afterwards the window holds no text that only English
// writes so.
TEST_P(LanguageSwitch, LeavesNoTextOfTheShownScreenInTheOldLanguage)
{
    const bool skipIntros = GetParam();
    Program p([&](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        for (const QString& key : kIntroKeys)
            d.setBool(key, skipIntros);
    });
    const OldLanguage english(AppLanguage::English, AppLanguage::German);
    QStringList faults;
    for (Item item : sidebarItems(p)) {
        const QString row = sidebar::rawValue(item);
        ASSERT_NE(p.routeTo(item), nullptr) << row.toStdString();
        // With the intros skipped, the screen scans as it arrives: its results are what it shows
        // once made anew in the new language (the screen shown while it scans goes with the switch).
        if (skipIntros)
            settleTools(p);
        else
            settle();
        // The detail pane makes the shown screen anew in the new language.
        switchLanguage(p, QStringLiteral("de"));
        if (skipIntros)
            settleTools(p);
        settle(); // its entrance
        const QList<ShownText> shown = shownTexts(p.root());
        if (qEnvironmentVariableIsSet("SZ_E2E_LIST_TEXTS"))
            for (const ShownText& t : shown)
                qInfo().noquote() << "TEXT" << row << t.text;
        for (const ShownText& t : shown)
            if (const QString key = english.keyOf(t.text); !key.isEmpty())
                faults << row + QStringLiteral(": \"") + t.text + QStringLiteral("\" (") + key + QStringLiteral(")");
        selectLanguage(p, QStringLiteral("en"));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwitch, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "WithResults" : "AsTheyArrive"); });

} // namespace

namespace {

// Every visible text item below `in`.
void forEachShownText(QQuickItem* in, const std::function<void(QQuickItem*)>& visit)
{
    for (QQuickItem* c : in->childItems()) {
        if (!c->isVisible() || c->opacity() <= 0.01)
            continue;
        if (c->property("text").metaType().id() == QMetaType::QString && c->property("font").isValid()
            && !c->property("text").toString().trimmed().isEmpty())
            visit(c);
        forEachShownText(c, visit);
    }
}

QRectF boxIn(QQuickItem* item, QQuickItem* root) { return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height())); }

// What a layout cuts or pushes out: a sidebar row's title elided or in a tiny type, a picker's
// label elided or one of its options too wide for it, a screen header's text elided or reaching
// past the screen.
QStringList layoutFaults(Program& p)
{
    QStringList faults;
    QQuickItem* root = p.root();
    QQuickItem* screen = p.screen();
    const QRectF screenBox = screen ? boxIn(screen, root) : QRectF();
    forEachShownText(root, [&](QQuickItem* t) {
        const QString text = t->property("text").toString();
        const bool cut = t->property("truncated").toBool();
        const QString name = t->objectName();
        // A long title may take a second line; it may not lose its end, nor shrink to a type too
        // small to read (it once went down to 10 pixels on one line).
        if (name == QLatin1String("rowTitle") && cut)
            faults << QStringLiteral("sidebar row \"") + text + QStringLiteral("\" is cut");
        if (name == QLatin1String("rowTitle") && t->property("font").value<QFont>().pixelSize() < 12)
            faults << QStringLiteral("sidebar row \"") + text + QStringLiteral("\" is drawn smaller than 12 pixels");
        else if (name == QLatin1String("pickerValue")) {
            if (cut)
                faults << QStringLiteral("picker label \"") + text + QStringLiteral("\" is cut");
            // The label shown is one of several: each option the picker can show must fit its box,
            // not only the one chosen now ("More Than 3…" showed only once chosen).
            QQuickItem* picker = t->parentItem();
            while (picker && !picker->property("options").isValid())
                picker = picker->parentItem();
            if (!picker)
                return;
            const QFontMetricsF metrics(t->property("font").value<QFont>());
            for (const QVariant& option : picker->property("options").toList()) {
                QVariant label;
                QMetaObject::invokeMethod(picker, "labelOf", Q_RETURN_ARG(QVariant, label), Q_ARG(QVariant, option));
                if (metrics.horizontalAdvance(label.toString()) > t->width() + 0.5)
                    faults << QStringLiteral("picker option \"") + label.toString() + QStringLiteral("\" would be cut");
            }
        }
    });
    if (screen) {
        forEachShownText(screen, [&](QQuickItem* t) {
            const QRectF box = boxIn(t, root);
            if (box.top() > screenBox.top() + 110) // the header: the title, its subtitle, the filters
                return;
            const QString text = t->property("text").toString();
            if (t->property("truncated").toBool())
                faults << QStringLiteral("header text \"") + text + QStringLiteral("\" is cut");
            else if (box.right() > screenBox.right() + 1)
                faults << QStringLiteral("header text \"") + text + QStringLiteral("\" reaches past the screen");
        });
    }
    return faults;
}

// The custom scan's list on Home: every module's title and description whole.
QStringList customScanFaults(Program& p)
{
    QStringList faults;
    QQuickItem* grid = p.find(QStringLiteral("customScanGrid"));
    if (!grid)
        return {QStringLiteral("the custom scan shows no list")};
    forEachShownText(grid, [&](QQuickItem* t) {
        if (t->property("truncated").toBool())
            faults << QStringLiteral("custom scan text \"") + t->property("text").toString() + QStringLiteral("\" is cut");
    });
    return faults;
}

// The privacy clean-up's confirmation over Maximum's whole selection: every line of it whole
// (a browser's kinds make a long line).
QStringList privacyConfirmationFaults(Program& p, QQuickItem* screen)
{
    auto* m = p.tools().madePrivacy();
    if (!m || !waitFor([&] { return m->hasScanned() && !m->isScanning(); }))
        return {QStringLiteral("the privacy scan does not end")};
    QMetaObject::invokeMethod(screen, "selectMode", Q_ARG(QVariant, QStringLiteral("maximum")));
    waitFor([&] { return m->lastScanDepth() == ScanDepth::deep && !m->isScanning(); });
    m->applySelectionMode(QStringLiteral("maximum"));
    QMetaObject::invokeMethod(screen, "cleanButtonTapped");
    QQuickItem* summary = nullptr;
    if (!waitFor([&] {
            summary = p.find(QStringLiteral("removalSummary"));
            return summary && summary->isVisible();
        }))
        return {QStringLiteral("the confirmation lists nothing it removes")};
    settle(600);
    QStringList faults;
    forEachShownText(p.find(QStringLiteral("cleanupConfirmationOverlay")), [&](QQuickItem* t) {
        if (t->property("truncated").toBool())
            faults << QStringLiteral("confirmation text \"") + t->property("text").toString() + QStringLiteral("\" is cut");
    });
    return faults;
}

// Every row of the sidebar shown, in one language at the window's default size.
class LanguageLayout : public ::testing::TestWithParam<AppLanguage> {};

TEST_P(LanguageLayout, EveryRowAndScreenHeaderKeepsItsWholeText)
{
    const QString code = language::code(GetParam());
    Program p([&](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), code);
        for (const QString& key : kIntroKeys)
            d.setBool(key, true);
    });
    const QString dir = qEnvironmentVariable("SZ_E2E_SHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir + QStringLiteral("/languages/") + code);
    QStringList faults;
    for (Item item : sidebarItems(p)) {
        const QString row = sidebar::rawValue(item);
        ASSERT_NE(p.routeTo(item), nullptr) << row.toStdString();
        settle(1500);
        if (!dir.isEmpty()) {
            EXPECT_TRUE(p.grab().save(dir + QStringLiteral("/languages/") + code + QLatin1Char('/') + row + QStringLiteral(".png")));
        }
        for (const QString& f : layoutFaults(p))
            faults << row + QStringLiteral(": ") + f;
        if (item == Item::home) {
            // Home's other face: the custom scan's choice of modules.
            p.screen()->setProperty("showCustomScan", true);
            settle();
            if (!dir.isEmpty()) {
                EXPECT_TRUE(p.grab().save(dir + QStringLiteral("/languages/") + code + QStringLiteral("/customScan.png")));
            }
            for (const QString& f : customScanFaults(p))
                faults << QStringLiteral("customScan: ") + f;
            p.screen()->setProperty("showCustomScan", false);
            settle(400);
        }
        if (item == Item::privacySweep) {
            QQuickItem* screen = p.screen();
            for (const QString& f : privacyConfirmationFaults(p, screen))
                faults << QStringLiteral("privacyConfirmation: ") + f;
            if (!dir.isEmpty()) {
                EXPECT_TRUE(p.grab().save(dir + QStringLiteral("/languages/") + code + QStringLiteral("/privacyConfirmation.png")));
            }
            QMetaObject::invokeMethod(screen, "dismissCleanupConfirmation");
            settle(400);
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << code.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Every, LanguageLayout, ::testing::ValuesIn(language::allCases()), [](const ::testing::TestParamInfo<AppLanguage>& info) {
        return language::code(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

} // namespace

namespace {

// Fault: a language changed while the maintenance screen showed started no diagnosis, so the
// reasons of the statuses stayed in the old language: the detail pane makes the screen anew, and
// the new screen, whose tasks were no longer unchecked, started none. The change starts one,
// and the screen shows it running.
TEST(MaintenanceLanguage, AChangeWhileTheScreenShowsStartsANewDiagnosis)
{
    Program p([](Defaults& d) {
        d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        d.setBool(QStringLiteral("skipIntro_maintenance"), true);
    });
    ASSERT_NE(p.routeTo(Item::maintenance), nullptr);
    maintenance::MaintenanceManager* m = nullptr;
    ASSERT_TRUE(waitFor([&] { return (m = p.tools().madeMaintenance()) && m->hasScanned() && !m->isScanning(); }));
    int diagnoses = 0;
    QObject::connect(m, &maintenance::MaintenanceManager::diagnosisFinished, m, [&] { ++diagnoses; });
    switchLanguage(p, QStringLiteral("de"));
    EXPECT_TRUE(waitFor([&] { return diagnoses == 1 && !m->isScanning(); }, 30000)) << diagnoses;
    // Another screen hears no change of the language: a switch while it shows starts none.
    ASSERT_NE(p.routeTo(Item::about), nullptr);
    switchLanguage(p, QStringLiteral("en"));
    settle(600);
    EXPECT_EQ(diagnoses, 1);
}

} // namespace
