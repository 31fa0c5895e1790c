#include "battery/BatteryPowerModel.h"
#include "core/Achievements.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "strings/AppLanguage.h"
#include "ui/AppSettings.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace sz;

namespace {

struct Source {
    QString path;
    QString text;
};

QList<Source> sources(const QStringList& patterns)
{
    QList<Source> all;
    QDirIterator it(QStringLiteral(SZ_SOURCE_DIR), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all.append({f.fileName(), QString::fromUtf8(f.readAll())});
    }
    return all;
}

QSet<QString> tableKeys(bool qmlOnly = false)
{
    QSet<QString> keys;
    for (const prefs::Row& r : prefs::rows())
        if (r.qml || !qmlOnly)
            keys.insert(QString::fromLatin1(r.key));
    return keys;
}

// The text of a C++ source with its line comments blanked (same length, same lines): what a
// comment says about a key is no reading of it.
QString withoutComments(const QString& text)
{
    static const QRegularExpression comment(QStringLiteral(R"((?:^|\s)//.*$)"), QRegularExpression::MultilineOption);
    QString out = text;
    for (auto m = comment.globalMatch(text); m.hasNext();) {
        const auto c = m.next();
        out.replace(c.capturedStart(), c.capturedLength(), QString(c.capturedLength(), QLatin1Char(' ')));
    }
    return out;
}

int lineAt(const QString& text, qsizetype at) { return int(text.left(at).count(QLatin1Char('\n'))) + 1; }

// The program's sources, the table's own files and the store's left out.
QList<Source> programSources()
{
    QList<Source> out;
    for (Source& s : sources({QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        if (s.path.contains(QLatin1String("platform/SettingsKeys.")) || s.path.contains(QLatin1String("platform/Defaults"))
            || s.path.contains(QLatin1String("platform/linux/DefaultsFiles")))
            continue;
        s.text = withoutComments(s.text);
        out.append(std::move(s));
    }
    return out;
}

} // namespace

TEST(SettingsTable, EveryRowIsOneTypedPropertyOfAppSettings)
{
    const QMetaObject& meta = ui::AppSettings::staticMetaObject;
    QSet<QString> properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties.insert(QString::fromLatin1(meta.property(i).name()));
    EXPECT_EQ(properties, tableKeys(true));
    EXPECT_EQ(qsizetype(tableKeys().size()), prefs::rows().size()) << "a key is in the table twice";

    ui::AppSettings s(*new Defaults({}, nullptr));
    const QHash<prefs::Type, const QMetaObject*> handle{{prefs::Type::Bool, &ui::BoolSetting::staticMetaObject},
        {prefs::Type::Int, &ui::IntSetting::staticMetaObject}, {prefs::Type::Double, &ui::DoubleSetting::staticMetaObject},
        {prefs::Type::String, &ui::StringSetting::staticMetaObject}};
    for (const prefs::Row& r : prefs::rows()) {
        if (!r.qml)
            continue;
        auto* setting = qvariant_cast<ui::StoredSetting*>(s.property(r.key));
        ASSERT_NE(setting, nullptr) << r.key;
        EXPECT_EQ(setting->metaObject(), handle.value(r.type)) << r.key;
        EXPECT_EQ(setting->key(), QString::fromLatin1(r.key));
    }
}

// QML cannot spell a key: its only way to a setting is a property of AppSettings, and every such
// name the screens use must be a row.
TEST(SettingsTable, QmlReadsSettingsOnlyThroughTheTable)
{
    const QSet<QString> keys = tableKeys(true);
    const QRegularExpression use(QStringLiteral(R"(\bAppSettings\.(\w+))"));
    const QRegularExpression storage(QStringLiteral(R"(\bAppStorage\b|\b(setting|skipIntro)Key\s*:\s*"[^"])"));
    int uses = 0;
    for (const Source& s : sources({QStringLiteral("*.qml")})) {
        EXPECT_FALSE(storage.match(s.text).hasMatch()) << qPrintable(s.path) << ": a key spelled in QML";
        for (auto m = use.globalMatch(s.text); m.hasNext();) {
            const QString name = m.next().captured(1);
            ++uses;
            EXPECT_TRUE(keys.contains(name)) << qPrintable(s.path) << ": AppSettings." << qPrintable(name) << " is no row";
        }
    }
    EXPECT_GT(uses, 100);
}

// C++ reads and writes a row through prefs::read/write or prefs::name: a row's key spelled
// as a text anywhere but the table is a second spelling that can drift from it.
TEST(SettingsTable, CppSpellsNoKeyOfTheTable)
{
    QSet<QString> keys = tableKeys();
    for (const prefs::Family& f : prefs::families())
        keys.insert(QString::fromLatin1(f.prefix));
    const QRegularExpression literal(QStringLiteral(R"re("([A-Za-z_][A-Za-z0-9_.]*)")re"));
    // What a comment says about a key is no reading of it.
    const QRegularExpression comment(QStringLiteral(R"((?:^|\s)//.*$)"), QRegularExpression::MultilineOption);
    for (const Source& s : sources({QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        if (s.path.endsWith(QLatin1String("platform/SettingsKeys.h")))
            continue;
        QString text = s.text;
        for (auto m = comment.globalMatch(s.text); m.hasNext();) {
            const auto c = m.next();
            text.replace(c.capturedStart(), c.capturedLength(), QString(c.capturedLength(), QLatin1Char(' ')));
        }
        int line = 1;
        qsizetype at = 0;
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            if (!keys.contains(hit.captured(1)))
                continue;
            line += text.mid(at, hit.capturedStart() - at).count(QLatin1Char('\n'));
            at = hit.capturedStart();
            ADD_FAILURE() << qPrintable(s.path) << ":" << line << ": \"" << qPrintable(hit.captured(1)) << "\"";
        }
    }
}

// A key handed to the store as a text: every key the program stores is a row (or a family) of the
// table, so a literal at a call of the store is a key the table does not declare, or a second
// spelling of one it does.
TEST(SettingsTable, NoStoreCallTakesAKeyAsText)
{
    const QString text = QStringLiteral(
        R"(\s*(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8|QString)?\(?\s*"[^"]*")");
    // The store's own names, and the generic ones on a receiver that names the store.
    const QRegularExpression typed(
        QStringLiteral(
            R"(\b(?:get(?:Bool|Int|Double|String|Data|Date|Array|Dictionary)|set(?:Bool|Int|Double|String|Data|Date|Array|Dictionary)|(?:bool|int|double|string)Or|isSwitchedOn|integerReading)\()")
        + QStringLiteral(R"((?:\w+,\s*)?)") + text);
    const QRegularExpression generic(
        QStringLiteral(R"((?:[dD]efaults\w*(?:\(\))?|\bstore\(\)|\bd)\s*(?:\.|->)\s*(?:value|contains|remove|kind|setValue)\()") + text);
    int files = 0;
    for (const Source& s : programSources()) {
        const bool usesStore = s.text.contains(QLatin1String("Defaults"));
        if (!usesStore)
            continue;
        ++files;
        for (const QRegularExpression* re : {&typed, &generic})
            for (auto m = re->globalMatch(s.text); m.hasNext();) {
                const auto hit = m.next();
                ADD_FAILURE() << qPrintable(s.path) << ":" << lineAt(s.text, hit.capturedStart()) << ": " << qPrintable(hit.captured(0));
            }
    }
    EXPECT_GT(files, 100);
}

// A settings key kept as a named text beside its reader ("kFooKey") is a second table; the
// table's rows are the only names a key has. Message keys, JSON fields and /proc fields are
// not settings and are named here.
TEST(SettingsTable, NoKeyConstantOutsideTheTable)
{
    const QSet<QString> notSettings{QStringLiteral("kManagerDropFailedTitleKey"), // a string-table message
        QStringLiteral("kZspagesKey"), QStringLiteral("kDropPagecacheKey")};      // /proc fields
    const QRegularExpression constant(QStringLiteral(
        R"re(\b(k[A-Z]\w*Key)\s*(?:=|\{|\[\]\s*=)\s*(?:QStringLiteral\(|QLatin1String\()?\s*"|\b(k[A-Z]\w*Key)\s*=\s*(?:sz::)?prefs::)re"));
    for (const Source& s : programSources())
        for (auto m = constant.globalMatch(s.text); m.hasNext();) {
            const auto hit = m.next();
            const QString name = hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1);
            if (!notSettings.contains(name))
                ADD_FAILURE() << qPrintable(s.path) << ":" << lineAt(s.text, hit.capturedStart()) << ": " << qPrintable(name);
        }
}

// The keys built at run time: every id a family is built with gives a key that is no row and
// belongs to that family alone, so no two ids (of one family or two) ever share a stored value.
TEST(SettingsTable, EveryBuiltKeyBelongsToOneFamily)
{
    QHash<const char*, QStringList> ids;
    for (AchievementID id : achievements::allIDs()) {
        ids[prefs::achievementUnlocked.prefix] << achievements::rawValue(id);
        ids[prefs::achievementUnlockedDate.prefix] << achievements::rawValue(id);
    }
    for (AppLanguage l : language::allCases())
        for (const prefs::Family& f : {prefs::privacyPolicyHTML, prefs::privacyPolicyHash, prefs::privacyPolicyFetchedAt})
            ids[f.prefix] << language::code(l);
    for (battery::BatteryPowerSource s : {battery::BatteryPowerSource::battery, battery::BatteryPowerSource::charger})
        ids[prefs::batteryOriginalValues.prefix] << battery::rawValue(s);
    // The crash reporter's suffix is the application identifier, else the product name; a
    // campaign's id comes from the service; the copies of unreadable notices are numbered from 2.
    for (const prefs::Family& f : {prefs::betaCrashReporterCleanExit, prefs::betaCrashReporterLastLaunchDate})
        ids[f.prefix] << QStringLiteral("com.velkora.SorvanaZirezuv") << QStringLiteral("Sorvana Dazovur");
    ids[prefs::campaignDisplayCount.prefix] << QStringLiteral("spring-2026");
    ids[prefs::unreadableLocalNoticesCopy.prefix] << QStringLiteral("2") << QStringLiteral("3");
    ASSERT_EQ(ids.size(), prefs::families().size()) << "a family is built with no id the test knows";

    const QSet<QString> rows = tableKeys();
    QHash<QString, const char*> built;
    for (const prefs::Family& f : prefs::families())
        for (const QString& id : ids.value(f.prefix)) {
            const QString k = prefs::key(f, id);
            EXPECT_FALSE(rows.contains(k)) << qPrintable(k);
            EXPECT_TRUE(prefs::isKnown(k)) << qPrintable(k);
            EXPECT_FALSE(built.contains(k)) << qPrintable(k) << " is built by two families";
            built.insert(k, f.prefix);
            // No other family's prefix reads it as its own with an id that family is built with.
            for (const prefs::Family& g : prefs::families())
                if (g.prefix != f.prefix && k.startsWith(QLatin1String(g.prefix))) {
                    EXPECT_FALSE(ids.value(g.prefix).contains(k.mid(qsizetype(qstrlen(g.prefix))))) << qPrintable(k);
                }
        }
    EXPECT_FALSE(prefs::isKnown(QStringLiteral("achievement_unlocked")));
    EXPECT_FALSE(prefs::isKnown(QStringLiteral("noSuchSetting")));
}
