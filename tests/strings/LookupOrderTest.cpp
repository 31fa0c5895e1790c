// The order in which the text lookup consults the catalogue, on the shipped tables.
#include "core/Localized.h"
#include "strings/Catalogue.h"
#include "strings/CatalogueSource.h"
#include "core/Strings.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using sz::AppLanguage;
using sz::localized;
namespace strings = sz::strings;

namespace {

QString supplementText(strings::Supplement s, AppLanguage l, const char* key)
{
    return strings::supplement(s).entry(l).value(QString::fromUtf8(key));
}

void setLanguage(sz::Defaults& d, AppLanguage l) { d.setString(QStringLiteral("appLanguage"), sz::language::code(l)); }

// The lookup written out plainly: every table in order, no shortcuts.
QString reference(const QString& key, AppLanguage lang)
{
    const AppLanguage tries[] = {lang, AppLanguage::English, AppLanguage::Portuguese};
    for (strings::Supplement s : strings::supplementsInLookupOrder()) {
        for (AppLanguage l : tries) {
            const auto& entry = strings::supplement(s).entry(l);
            if (entry.contains(key))
                return entry.value(key);
        }
        if (s == strings::Supplement::ManagerUnlock && key == QLatin1String("manager_drop_failed_title"))
            return strings::managerDropFailedTitles()[size_t(lang)];
    }
    std::vector<AppLanguage> bases{lang};
    if (lang == AppLanguage::English)
        bases.push_back(AppLanguage::Portuguese);
    else if (lang == AppLanguage::Portuguese)
        bases.push_back(AppLanguage::English);
    else
        bases.insert(bases.end(), {AppLanguage::English, AppLanguage::Portuguese});
    for (AppLanguage l : bases)
        if (strings::baseStrings(l).contains(key))
            return strings::baseStrings(l).value(key);
    return key;
}

} // namespace

TEST(Lookup, CasesOfTheLookupOrder)
{
    sz::test::ScopedDefaults d;
    sz::setLocalizationRoot(QString()); // no resource folders

    setLanguage(*d, AppLanguage::Japanese);
    EXPECT_EQ(localized("storage_smart_diag_title"),
        supplementText(strings::Supplement::StorageDiagnostics, AppLanguage::Japanese, "storage_smart_diag_title"));

    // Held by the English entry only: its English text, before any base table.
    setLanguage(*d, AppLanguage::German);
    EXPECT_EQ(localized("manager_metrics_actions"), QStringLiteral("Actions"));

    setLanguage(*d, AppLanguage::Portuguese);
    EXPECT_EQ(localized("update_available_pill_count"),
        supplementText(strings::Supplement::UpdatePill, AppLanguage::Portuguese, "update_available_pill_count"));
    setLanguage(*d, AppLanguage::French);
    EXPECT_EQ(localized("update_available_pill_count"), QStringLiteral("%d Updates Available"));

    setLanguage(*d, AppLanguage::Korean);
    EXPECT_EQ(localized("manager_drop_failed_title"), strings::managerDropFailedTitles()[size_t(AppLanguage::Korean)]);
    setLanguage(*d, AppLanguage::ChineseTraditional);
    EXPECT_EQ(localized("manager_drop_failed_title"),
        supplementText(strings::Supplement::ManagerDrop, AppLanguage::ChineseTraditional, "manager_drop_failed_title"));
    EXPECT_EQ(localized("manager_drop_failed_title"), strings::managerDropFailedTitles()[size_t(AppLanguage::ChineseTraditional)]);

    // The earlier of two supplements holding a key answers, in every language.
    for (AppLanguage l : sz::language::allCases()) {
        setLanguage(*d, l);
        QString expected;
        for (AppLanguage t : {l, AppLanguage::English, AppLanguage::Portuguese})
            if (expected.isEmpty())
                expected = supplementText(strings::Supplement::ManagerSuggestion, t, "manager_report_problem");
        EXPECT_EQ(localized("manager_report_problem"), expected) << sz::language::code(l).toStdString();
    }
    setLanguage(*d, AppLanguage::English);
    EXPECT_EQ(localized("manager_report_problem"), QStringLiteral("Report an Issue or Feedback"));

    // Only the Traditional Chinese entry holds it, and no base table: the key itself.
    setLanguage(*d, AppLanguage::French);
    EXPECT_EQ(localized("tool_queue_clear"), QStringLiteral("tool_queue_clear"));
    EXPECT_EQ(localized("no_table_holds_this_key"), QStringLiteral("no_table_holds_this_key"));

    setLanguage(*d, AppLanguage::Spanish);
    EXPECT_EQ(localized("cleanup_report_title"), strings::baseStrings(AppLanguage::Spanish).value("cleanup_report_title"));
}

TEST(Lookup, ResourceFoldersAreTheLastStep)
{
    sz::test::ScopedDefaults d;
    const QString root = sz::test::homeDir() + QStringLiteral("/lproj");
    auto write = [&](const QString& code, const QByteArray& body) {
        QDir().mkpath(root + QLatin1Char('/') + code + QStringLiteral(".lproj"));
        QFile f(root + QLatin1Char('/') + code + QStringLiteral(".lproj/Localizable.strings"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    };
    write(QStringLiteral("fr"), "/* folder text */\n\"tool_queue_clear\" = \"Vider la file\";\n\"q\" = \"dit \\\"oui\\\"\";\n");
    write(QStringLiteral("pt-BR"), "\"only_in_folder\" = \"da pasta pt-BR\";\n");
    write(QStringLiteral("pt"), "\"only_in_folder\" = \"da pasta pt\";\n");
    sz::setLocalizationRoot(root);

    setLanguage(*d, AppLanguage::French);
    EXPECT_EQ(localized("tool_queue_clear"), QStringLiteral("Vider la file"));
    EXPECT_EQ(localized("q"), QStringLiteral("dit \"oui\""));
    EXPECT_EQ(localized("title"), strings::baseStrings(AppLanguage::French).value("title", localized("title", AppLanguage::English)));
    setLanguage(*d, AppLanguage::Portuguese);
    EXPECT_EQ(localized("only_in_folder"), QStringLiteral("da pasta pt-BR"));
    setLanguage(*d, AppLanguage::German);
    EXPECT_EQ(localized("only_in_folder"), QStringLiteral("only_in_folder")); // no "de" folder
    sz::setLocalizationRoot(QString());
}

// Every key of every table, in every language, answers as the plain algorithm does, both before
// and after the lookup has learned which supplements hold which keys.
TEST(Lookup, AgreesWithThePlainAlgorithmForEveryKey)
{
    sz::setLocalizationRoot(QString());
    QSet<QString> keys{QStringLiteral("manager_drop_failed_title"), QStringLiteral("no_table_holds_this_key")};
    for (strings::Supplement s : strings::supplementsInLookupOrder())
        for (AppLanguage l : sz::language::allCases()) {
            const auto& entry = strings::supplement(s).entry(l);
            for (auto it = entry.begin(); it != entry.end(); ++it)
                keys.insert(it.key());
        }
    for (AppLanguage l : sz::language::allCases())
        for (auto it = strings::baseStrings(l).begin(); it != strings::baseStrings(l).end(); ++it)
            keys.insert(it.key());
    for (int pass = 0; pass < 2; ++pass)
        for (AppLanguage l : sz::language::allCases())
            for (const QString& key : keys)
                ASSERT_EQ(localized(key, l), reference(key, l)) << key.toStdString() << " in " << sz::language::code(l).toStdString();
}

TEST(Lookup, IsSafeFromManyThreadsAtOnce)
{
    // The first use of every table races here; each must be built once and agree.
    std::vector<std::thread> threads;
    std::vector<QString> results(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { results[size_t(i)] = localized(QStringLiteral("cleanup_report_title"), AppLanguage(i % 14)); });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[size_t(i)], reference(QStringLiteral("cleanup_report_title"), AppLanguage(i % 14)));
}

// Each table is built on first use only. These run in a fresh process, so nothing is built yet.
class LazyBuild : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LazyBuild, AKeyOfTheFirstSupplementBuildsNothingElse)
{
    EXPECT_EXIT(
        {
            sz::Defaults memory;
            sz::Defaults::setStandard(&memory);
            memory.setString(QStringLiteral("appLanguage"), QStringLiteral("ja"));
            const QString text = localized(QStringLiteral("storage_smart_diag_title"));
            bool ok = !text.isEmpty() && strings::isSupplementBuilt(strings::Supplement::StorageDiagnostics);
            for (AppLanguage l : sz::language::allCases())
                ok = ok && !strings::isBaseBuilt(l);
            for (int s = 1; s < strings::kSupplementCount; ++s)
                ok = ok && !strings::isSupplementBuilt(strings::Supplement(s));
            ok = ok && !strings::isManagerDropFailedTitlesBuilt();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LazyBuild, ABaseKeyBuildsOnlyTheBaseTablesItReaches)
{
    EXPECT_EXIT(
        {
            sz::Defaults memory;
            sz::Defaults::setStandard(&memory);
            memory.setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
            (void)localized(QStringLiteral("cleanup_report_title"));
            bool ok = strings::isBaseBuilt(AppLanguage::German);
            // Japanese, say, is never reached by a German lookup.
            ok = ok && !strings::isBaseBuilt(AppLanguage::Japanese) && !strings::isBaseBuilt(AppLanguage::Korean);
            for (int s = 0; s < strings::kSupplementCount; ++s)
                ok = ok && strings::isSupplementBuilt(strings::Supplement(s));
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Qt asks the installed translator for its layout direction whenever the language changes, the
// first time as the translator is installed, and for the texts of its classes while it reads the
// window's imports: those questions read no table, and come back as Qt's own text.
TEST_F(LazyBuild, QtsOwnQuestionsBuildNoTable)
{
    EXPECT_EXIT(
        {
            sz::Defaults memory;
            sz::Defaults::setStandard(&memory);
            memory.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
            sz::KeyTranslator translator;
            QCoreApplication::installTranslator(&translator);
            const QString answer = QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION");
            bool ok = answer != QLatin1String("RTL");
            ok = ok
                && QCoreApplication::translate("QQmlImportDatabase", "module \"%1\" is not installed")
                    == QLatin1String("module \"%1\" is not installed");
            // A key of ours asked in one of Qt's contexts is Qt's text too.
            ok = ok && QCoreApplication::translate("QIODevice", "cleanup_report_title") == QLatin1String("cleanup_report_title");
            for (AppLanguage l : sz::language::allCases())
                ok = ok && !strings::isBaseBuilt(l);
            for (int s = 0; s < strings::kSupplementCount; ++s)
                ok = ok && !strings::isSupplementBuilt(strings::Supplement(s));
            // An interface text is still found.
            ok = ok
                && QCoreApplication::translate("Main", "cleanup_report_title")
                    == reference(QStringLiteral("cleanup_report_title"), AppLanguage::English);
            QCoreApplication::removeTranslator(&translator);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Once a German lookup has found a key in no supplement, German lookups probe what the walk
// learned instead of walking: they answer the same, and still read only German, English and
// Portuguese entries, whatever they ask for. Another language learns its own in turn.
static int learnedStageRun()
{
    sz::Defaults memory;
    sz::Defaults::setStandard(&memory);
    memory.setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    const QStringList keys{QStringLiteral("no_table_holds_this_key"), QStringLiteral("cleanup_report_title"),
        QStringLiteral("storage_smart_diag_title"), QStringLiteral("manager_drop_failed_title"), QStringLiteral("manager_report_problem"),
        QStringLiteral("manager_metrics_actions")};
    bool ok = true;
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& key : keys)
            ok = ok && localized(key) == reference(key, AppLanguage::German);
    for (int s = 0; s < strings::kSupplementCount; ++s)
        ok = ok && !strings::supplement(strings::Supplement(s)).isBuilt(AppLanguage::Japanese);
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& key : keys)
            ok = ok && localized(key, AppLanguage::Japanese) == reference(key, AppLanguage::Japanese);
    for (int s = 0; s < strings::kSupplementCount; ++s)
        ok = ok && !strings::supplement(strings::Supplement(s)).isBuilt(AppLanguage::Korean);
    return ok ? 0 : 1;
}

TEST_F(LazyBuild, ALearnedLanguageAnswersTheSameAndReadsOnlyItsOwnEntries)
{
    EXPECT_EXIT(std::exit(learnedStageRun()), ::testing::ExitedWithCode(0), "");
}

// With the translator installed, Qt's own texts pass through the lookup too; a lookup that has
// to read a missing strings file (whose error text Qt looks up) must still come back.
TEST(Lookup, MissingResourceFolderWithTheTranslatorInstalled)
{
    sz::test::ScopedDefaults d;
    sz::KeyTranslator translator;
    QCoreApplication::installTranslator(&translator);
    sz::setLocalizationRoot(sz::test::homeDir() + QStringLiteral("/no-such-lproj"));
    setLanguage(*d, AppLanguage::Italian);
    std::atomic<bool> done{false};
    QString text;
    std::thread t([&] {
        text = localized(QStringLiteral("held_by_no_table"));
        done = true;
    });
    for (int i = 0; i < 500 && !done; ++i)
        QThread::msleep(10);
    ASSERT_TRUE(done.load()) << "lookup hung";
    t.join();
    EXPECT_EQ(text, QStringLiteral("held_by_no_table"));
    EXPECT_EQ(QCoreApplication::translate("QFile", "held_by_no_table"), QStringLiteral("held_by_no_table"));
    QCoreApplication::removeTranslator(&translator);
    sz::setLocalizationRoot(QString());
}

// Qt's own texts (a file dialog's buttons) come in the interface language from Qt's catalogue,
// stacked over ours as the program stacks them, and every key still reaches our tables.
TEST(Lookup, QtsOwnTextsFollowTheInterfaceLanguageAndKeysStillReachOurs)
{
    sz::test::ScopedDefaults d;
    setLanguage(*d, AppLanguage::German);
    sz::KeyTranslator ours;
    QCoreApplication::installTranslator(&ours);
    QTranslator qt;
    ASSERT_TRUE(sz::loadQtTranslation(qt, AppLanguage::German)) << "Qt's German catalogue is not installed";
    QCoreApplication::installTranslator(&qt);
    const QString open = QCoreApplication::translate("QFileDialog", "Open");
    EXPECT_FALSE(open.isEmpty());
    EXPECT_NE(open, QStringLiteral("Open")) << "Qt's file dialog stays English";
    EXPECT_EQ(QCoreApplication::translate("CachesLogsView", "settings"), localized(QStringLiteral("settings")));
    EXPECT_NE(localized(QStringLiteral("settings")), QStringLiteral("settings"));

    // Another language: the catalogue follows it.
    QCoreApplication::removeTranslator(&qt);
    setLanguage(*d, AppLanguage::Japanese);
    ASSERT_TRUE(sz::loadQtTranslation(qt, AppLanguage::Japanese));
    QCoreApplication::installTranslator(&qt);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Open"), open);
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&ours);
}
