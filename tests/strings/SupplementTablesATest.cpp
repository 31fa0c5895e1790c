// The supplement tables from drive assessment to the item-in-use window, and the single-text
// table of the drop failure title: their key coverage per language, their texts and arguments,
// and how the text lookup answers from them.
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/CatalogueSource.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

using sz::AppLanguage;
using sz::localized;
namespace source = sz::strings::source;

namespace {

const QString kTraditional = QStringLiteral("zh-Hant");

QString qs(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }
std::string code(AppLanguage l) { return sz::language::code(l).toStdString(); }

using Accessor = std::span<const source::LanguagePairs> (*)();
const std::map<QString, Accessor>& accessors()
{
    static const std::map<QString, Accessor> m{
        {QStringLiteral("storageDiagnostics"), &source::storageDiagnostics},
        {QStringLiteral("batteryEfficiency"), &source::batteryEfficiency},
        {QStringLiteral("achievement"), &source::achievement},
        {QStringLiteral("toolQueue"), &source::toolQueue},
        {QStringLiteral("uninstallerUnverified"), &source::uninstallerUnverified},
        {QStringLiteral("maintenanceNotice"), &source::maintenanceNotice},
        {QStringLiteral("automaticScanPermission"), &source::automaticScanPermission},
        {QStringLiteral("managerDrop"), &source::managerDrop},
        {QStringLiteral("managerUnlock"), &source::managerUnlock},
    };
    return m;
}

// The expected key coverage of one table, read from the data file.
struct TableCoverage {
    QString accessor;
    QList<QPair<QString, QString>> keys; // key, coverage class
};

bool covers(const QString& coverage, AppLanguage l)
{
    const bool traditional = sz::language::code(l) == kTraditional;
    if (coverage == QLatin1String("all"))
        return true;
    if (coverage == QLatin1String("notZhHant"))
        return !traditional;
    if (coverage == QLatin1String("zhHantOnly"))
        return traditional;
    ADD_FAILURE() << "unknown coverage " << coverage.toStdString();
    return false;
}

const QJsonObject& data()
{
    static const QJsonObject obj = [] {
        QFile f(QStringLiteral(SZ_TEST_DATA_DIR "/strings/data/supplement_tables_a.json"));
        if (!f.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return obj;
}

QList<TableCoverage> coverage()
{
    QList<TableCoverage> out;
    for (const QJsonValue& t : data().value(QStringLiteral("tables")).toArray()) {
        TableCoverage c;
        c.accessor = t[QStringLiteral("accessor")].toString();
        for (const QJsonValue& k : t[QStringLiteral("keys")].toArray())
            c.keys.append({k[QStringLiteral("key")].toString(), k[QStringLiteral("coverage")].toString()});
        out.append(c);
    }
    return out;
}

// One language entry of a table as a map; repeated keys are counted separately.
QHash<QString, QString> entryOf(std::span<const source::LanguagePairs> table, AppLanguage l, int* repeats = nullptr)
{
    QHash<QString, QString> out;
    for (const source::LanguagePairs& e : table) {
        if (e.language != l)
            continue;
        for (const source::TextPair& p : e.pairs) {
            if (out.contains(qs(p.key)) && repeats)
                ++*repeats;
            out.insert(qs(p.key), qs(p.text));
        }
    }
    return out;
}

QString textOf(Accessor table, AppLanguage l, const char* key) { return entryOf(table(), l).value(QString::fromUtf8(key)); }

QString failedTitle(AppLanguage l)
{
    for (const source::LanguageText& e : source::managerDropFailedTitles())
        if (e.language == l)
            return qs(e.text);
    return {};
}

// The arguments a text takes: (position, type) pairs in position order. A "%" followed by a
// space is the literal percent sign of a text shown unformatted ("100% continuously").
QList<QPair<int, QChar>> arguments(const QString& text)
{
    QList<QPair<int, QChar>> out;
    for (const sz::FormatSpec& s : sz::formatSpecs(text))
        if (!s.text.startsWith(QLatin1String("% ")))
            out.append({s.position, s.type});
    std::sort(out.begin(), out.end());
    return out;
}

bool mixesNumberedAndPlain(const QString& text)
{
    bool numbered = false, plain = false;
    for (const sz::FormatSpec& s : sz::formatSpecs(text))
        if (!s.text.startsWith(QLatin1String("% ")))
            (s.positional ? numbered : plain) = true;
    return numbered && plain;
}

QSet<QPair<QString, QString>> noPlaceholderTexts()
{
    QSet<QPair<QString, QString>> out;
    for (const QJsonValue& v : data().value(QStringLiteral("noPlaceholder")).toArray())
        out.insert({v[QStringLiteral("language")].toString(), v[QStringLiteral("key")].toString()});
    return out;
}

void setLanguage(sz::Defaults& d, AppLanguage l) { d.setString(QStringLiteral("appLanguage"), sz::language::code(l)); }

} // namespace

TEST(SupplementTablesA, DataFileIsReadable)
{
    ASSERT_FALSE(data().isEmpty());
    EXPECT_EQ(coverage().size(), int(accessors().size()));
}

TEST(SupplementTablesA, EveryLanguageHasOneEntry)
{
    for (const auto& [name, table] : accessors()) {
        ASSERT_EQ(table().size(), size_t(sz::kAppLanguageCount)) << name.toStdString();
        for (AppLanguage l : sz::language::allCases())
            EXPECT_EQ(std::count_if(table().begin(), table().end(), [l](const auto& e) { return e.language == l; }), 1)
                << name.toStdString() << " " << code(l);
    }
}

TEST(SupplementTablesA, EntriesHoldExactlyTheCoveredKeys)
{
    for (const TableCoverage& c : coverage()) {
        ASSERT_TRUE(accessors().count(c.accessor)) << c.accessor.toStdString();
        const auto table = accessors().at(c.accessor)();
        for (AppLanguage l : sz::language::allCases()) {
            QSet<QString> expected;
            for (const auto& [key, cov] : c.keys)
                if (covers(cov, l))
                    expected.insert(key);
            int repeats = 0;
            const auto entry = entryOf(table, l, &repeats);
            QSet<QString> actual(entry.keyBegin(), entry.keyEnd());
            EXPECT_EQ(repeats, 0) << c.accessor.toStdString() << " " << code(l);
            EXPECT_EQ(QStringList(actual.subtract(expected).values()), QStringList())
                << "extra keys in " << c.accessor.toStdString() << " " << code(l);
            actual = QSet<QString>(entry.keyBegin(), entry.keyEnd());
            EXPECT_EQ(QStringList(expected.subtract(actual).values()), QStringList())
                << "missing keys in " << c.accessor.toStdString() << " " << code(l);
        }
    }
}

TEST(SupplementTablesA, TextsAreNonEmptyAndTakeTheEnglishArguments)
{
    const auto exceptions = noPlaceholderTexts();
    for (const auto& [name, table] : accessors()) {
        const auto english = entryOf(table(), AppLanguage::English);
        for (AppLanguage l : sz::language::allCases()) {
            const auto entry = entryOf(table(), l);
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                const std::string where = name.toStdString() + " " + code(l) + " " + it.key().toStdString();
                EXPECT_FALSE(it.value().trimmed().isEmpty()) << where;
                EXPECT_FALSE(mixesNumberedAndPlain(it.value())) << where;
                if (exceptions.contains({sz::language::code(l), it.key()})) {
                    EXPECT_TRUE(arguments(it.value()).isEmpty()) << where;
                    continue;
                }
                // Keys only one language holds have no English text and take no argument.
                EXPECT_EQ(arguments(it.value()), arguments(english.value(it.key()))) << where << ": " << it.value().toStdString();
            }
        }
    }
}

TEST(SupplementTablesA, QuotedTextsAreExact)
{
    const QJsonArray exact = data().value(QStringLiteral("exactTexts")).toArray();
    ASSERT_GT(exact.size(), 100);
    for (const QJsonValue& v : exact) {
        const QString table = v[QStringLiteral("table")].toString();
        const auto language = sz::language::fromCode(v[QStringLiteral("language")].toString());
        ASSERT_TRUE(language && accessors().count(table)) << table.toStdString();
        const QString key = v[QStringLiteral("key")].toString();
        EXPECT_EQ(entryOf(accessors().at(table)(), *language).value(key), v[QStringLiteral("text")].toString())
            << table.toStdString() << " " << code(*language) << " " << key.toStdString();
    }
}

// Each language's text, filled with distinct arguments of the English types, shows every one of
// them: no placeholder is bound to the wrong argument or left out.
TEST(SupplementTablesA, FormattedTextsShowEveryArgument)
{
    const auto exceptions = noPlaceholderTexts();
    for (const auto& [name, table] : accessors()) {
        const auto english = entryOf(table(), AppLanguage::English);
        for (auto it = english.begin(); it != english.end(); ++it) {
            const auto args = arguments(it.value());
            if (args.isEmpty())
                continue;
            QVariantList values;
            QStringList shown;
            for (const auto& [position, type] : args) {
                if (type == u'd') {
                    values << qlonglong(7000 + position);
                    shown << QString::number(7000 + position);
                } else if (type == u'f') {
                    values << double(position) + 0.5;
                    shown << QString::number(position) + QStringLiteral(".5");
                } else {
                    values << QStringLiteral("ARG%1").arg(position);
                    shown << QStringLiteral("ARG%1").arg(position);
                }
            }
            for (AppLanguage l : sz::language::allCases()) {
                const QString text = entryOf(table(), l).value(it.key());
                if (text.isEmpty() || exceptions.contains({sz::language::code(l), it.key()}))
                    continue;
                const QString out = sz::formatText(text, values);
                for (const QString& s : shown)
                    EXPECT_TRUE(out.contains(s)) << it.key().toStdString() << " " << code(l) << ": " << out.toStdString();
            }
        }
    }
}

TEST(SupplementTablesA, UnformattedTextsKeepTheirPercentSign)
{
    for (const QJsonValue& key : data().value(QStringLiteral("unformatted")).toArray())
        for (AppLanguage l : sz::language::allCases()) {
            const QString text = textOf(&source::batteryEfficiency, l, key.toString().toUtf8().constData());
            EXPECT_TRUE(text.contains(QLatin1String("100")) && text.contains(u'%') && !text.contains(QLatin1String("%%")))
                << code(l) << ": " << text.toStdString();
        }
}

TEST(SupplementTablesA, DropFailedTitlesHaveOneTextPerLanguage)
{
    const auto titles = source::managerDropFailedTitles();
    ASSERT_EQ(titles.size(), size_t(sz::kAppLanguageCount));
    for (AppLanguage l : sz::language::allCases()) {
        EXPECT_EQ(std::count_if(titles.begin(), titles.end(), [l](const auto& e) { return e.language == l; }), 1) << code(l);
        EXPECT_FALSE(failedTitle(l).isEmpty()) << code(l);
    }
    EXPECT_EQ(failedTitle(AppLanguage::English), data().value(QStringLiteral("failedTitleEnglish")).toString());
    // The drop table's own Traditional Chinese title reads the same.
    EXPECT_EQ(textOf(&source::managerDrop, AppLanguage::ChineseTraditional, "manager_drop_failed_title"),
        failedTitle(AppLanguage::ChineseTraditional));
}

// Formatted as the screens fill them.
TEST(SupplementTablesA, EnglishFormattedExamples)
{
    const auto en = [](Accessor t, const char* key) { return textOf(t, AppLanguage::English, key); };
    EXPECT_EQ(sz::format(en(&source::achievement, "achievements_unlocked_summary"), 1, 24, 1 * 100 / 24),
        QStringLiteral("1 of 24 unlocked (4%)"));
    EXPECT_EQ(sz::format(en(&source::achievement, "achievements_unlocked_summary"), 24, 24, 100), QStringLiteral("24 of 24 unlocked (100%)"));
    EXPECT_EQ(sz::format(en(&source::achievement, "achievements_remaining_gb"), std::max(0.0, 25.0 - 30.2)), QStringLiteral("0.0 GB left"));
    EXPECT_EQ(sz::format(en(&source::batteryEfficiency, "battery_efficiency_diff_higher_format"), 1.5), QStringLiteral("+1.5% better"));
    EXPECT_EQ(sz::format(en(&source::batteryEfficiency, "battery_efficiency_diff_lower_format"), 2.5), QStringLiteral("-2.5% lower"));
    EXPECT_EQ(sz::format(en(&source::managerDrop, "manager_drop_permanent_message"), 3, "S"),
        QStringLiteral("3 files totaling S will be permanently deleted. This action cannot be undone."));
    EXPECT_EQ(sz::format(en(&source::managerDrop, "manager_drop_app_message"), "Notes"),
        QStringLiteral("\"Notes\" will be moved to the Trash, just like pressing Delete in the file manager."));
    EXPECT_EQ(sz::format(en(&source::managerUnlock, "manager_unlock_pid"), 4242), QStringLiteral("Process ID: 4242"));
}

// The file count and the size each land where the translation places them.
TEST(SupplementTablesA, PermanentDeleteMessageBindsCountAndSize)
{
    for (AppLanguage l : sz::language::allCases()) {
        const QString text = textOf(&source::managerDrop, l, "manager_drop_permanent_message");
        const auto args = arguments(text);
        ASSERT_EQ(args.size(), 2) << code(l);
        EXPECT_EQ(args[0], qMakePair(1, QChar(u'd'))) << code(l);
        EXPECT_EQ(args[1], qMakePair(2, QChar(u'@'))) << code(l);
        const QString out = sz::format(text, 3, "12.4 MB");
        EXPECT_TRUE(out.contains(QLatin1String("12.4 MB")) && !out.contains(QLatin1String("%"))) << code(l) << ": " << out.toStdString();
    }
}

// Each test sets the language in its own defaults and looks up on a thread of its own, so that
// no answer remembered for an earlier test's defaults can stand in for this one's.
class SupplementTablesALookup : public ::testing::Test {
protected:
    void SetUp() override { sz::setLocalizationRoot(QString()); }
    void use(AppLanguage l) { setLanguage(*m_defaults, l); }
    template <typename F>
    static void onFreshThread(F&& f)
    {
        std::thread t(std::forward<F>(f));
        t.join();
    }
    sz::test::ScopedDefaults m_defaults;
};

// Every key of these tables, in every language, is answered by that language's entry when it
// holds the key and by the English entry when it does not.
TEST_F(SupplementTablesALookup, EachLanguageGetsItsOwnTextOrTheEnglishOne)
{
    onFreshThread([&] {
        for (const auto& [name, table] : accessors()) {
            const auto english = entryOf(table(), AppLanguage::English);
            for (AppLanguage l : sz::language::allCases()) {
                use(l);
                const auto entry = entryOf(table(), l);
                for (auto it = english.begin(); it != english.end(); ++it) {
                    if (it.key() == QLatin1String("manager_drop_failed_title"))
                        continue;
                    const QString expected = entry.contains(it.key()) ? entry.value(it.key()) : it.value();
                    EXPECT_EQ(localized(it.key()), expected) << name.toStdString() << " " << code(l) << " " << it.key().toStdString();
                }
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    EXPECT_EQ(localized(it.key()), it.value()) << name.toStdString() << " " << code(l) << " " << it.key().toStdString();
            }
        }
    });
}

// The Traditional Chinese entries of the drop and in-use tables hold only the two windows' titles,
// messages and first buttons: the volume choice, "Cancel", the progress and failure texts and the
// safety note read as the English entry gives them, the others in Traditional Chinese.
TEST_F(SupplementTablesALookup, TraditionalChineseShowsTheEnglishTextsItsDropAndInUseEntriesLack)
{
    onFreshThread([&] {
        use(AppLanguage::ChineseTraditional);
        EXPECT_EQ(localized("manager_drop_volume_title"), QStringLiteral("External volume detected"));
        EXPECT_EQ(localized("manager_drop_cancel"), QStringLiteral("Cancel"));
        EXPECT_EQ(localized("manager_drop_item_count"), textOf(&source::managerDrop, AppLanguage::English, "manager_drop_item_count"));
        EXPECT_EQ(localized("manager_unlock_safe_note"), textOf(&source::managerUnlock, AppLanguage::English, "manager_unlock_safe_note"));
        EXPECT_EQ(localized("manager_unlock_close_denied"),
            textOf(&source::managerUnlock, AppLanguage::English, "manager_unlock_close_denied"));
        EXPECT_EQ(
            localized("manager_unlock_title"), textOf(&source::managerUnlock, AppLanguage::ChineseTraditional, "manager_unlock_title"));
        EXPECT_NE(localized("manager_unlock_title"), textOf(&source::managerUnlock, AppLanguage::English, "manager_unlock_title"));
        EXPECT_EQ(localized("ram_optimizer_apple_silicon_note"),
            textOf(&source::automaticScanPermission, AppLanguage::English, "ram_optimizer_apple_silicon_note"));
        EXPECT_EQ(
            localized("manager_drop_app_title"), textOf(&source::managerDrop, AppLanguage::ChineseTraditional, "manager_drop_app_title"));
        EXPECT_NE(localized("manager_drop_app_title"), QStringLiteral("Move app to Trash?"));
        EXPECT_EQ(localized("automatic_scan_permission_title"),
            textOf(&source::automaticScanPermission, AppLanguage::ChineseTraditional, "automatic_scan_permission_title"));
        EXPECT_NE(localized("automatic_scan_permission_title"), QStringLiteral("Before Automatic Scanning"));
        // The waiting card's text does not show the running tool's title.
        EXPECT_FALSE(sz::format(localized("tool_queue_waiting_active"), "Large Files").contains(QLatin1String("Large Files")));
    });
}

TEST_F(SupplementTablesALookup, DropFailedTitleComesFromTheSingleTextTableExceptInTraditionalChinese)
{
    onFreshThread([&] {
        for (AppLanguage l : sz::language::allCases()) {
            use(l);
            const QString expected = l == AppLanguage::ChineseTraditional ? textOf(&source::managerDrop, l, "manager_drop_failed_title")
                                                                          : failedTitle(l);
            EXPECT_EQ(localized("manager_drop_failed_title"), expected) << code(l);
        }
        use(AppLanguage::English);
        EXPECT_EQ(localized("manager_drop_failed_title"), QStringLiteral("Action failed"));
        EXPECT_EQ(localized("manager_unlock_failed_title"), QStringLiteral("Could Not Quit App"));
        use(AppLanguage::German);
        EXPECT_NE(localized("manager_drop_failed_title"), QStringLiteral("Action failed"));
    });
}

TEST_F(SupplementTablesALookup, KeysOnlyTraditionalChineseHoldsAreNotFoundElsewhere)
{
    onFreshThread([&] {
        use(AppLanguage::French);
        EXPECT_EQ(localized("automatic_scan_permission_choose_folders"), QStringLiteral("automatic_scan_permission_choose_folders"));
        EXPECT_EQ(localized("tool_queue_clear"), QStringLiteral("tool_queue_clear"));
        use(AppLanguage::ChineseTraditional);
        EXPECT_EQ(localized("tool_queue_clear"), QStringLiteral("清除佇列"));
        EXPECT_EQ(localized("tool_queue_waiting_other"), QStringLiteral("等待中"));
    });
}

TEST_F(SupplementTablesALookup, JapaneseAchievementsAreJapanese)
{
    onFreshThread([&] {
        use(AppLanguage::Japanese);
        const auto english = entryOf(source::achievement(), AppLanguage::English);
        for (auto it = english.begin(); it != english.end(); ++it) {
            const QString text = localized(it.key());
            EXPECT_EQ(text, textOf(&source::achievement, AppLanguage::Japanese, it.key().toUtf8().constData()));
            // Short titles such as "AI Tamer" still carry Japanese script.
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
                << it.key().toStdString() << ": " << text.toStdString();
        }
        use(AppLanguage::Japanese);
        EXPECT_EQ(
            localized("storage_smart_diag_title"), textOf(&source::storageDiagnostics, AppLanguage::Japanese, "storage_smart_diag_title"));
    });
}
