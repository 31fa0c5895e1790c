#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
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

QSet<QString> tableKeys()
{
    QSet<QString> keys;
    for (const prefs::Row& r : prefs::rows())
        keys.insert(QString::fromLatin1(r.key));
    return keys;
}

} // namespace

TEST(SettingsTable, EveryRowIsOneTypedPropertyOfAppSettings)
{
    const QMetaObject& meta = ui::AppSettings::staticMetaObject;
    QSet<QString> properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties.insert(QString::fromLatin1(meta.property(i).name()));
    EXPECT_EQ(properties, tableKeys());
    EXPECT_EQ(qsizetype(tableKeys().size()), prefs::rows().size()) << "a key is in the table twice";

    ui::AppSettings s(*new Defaults({}, nullptr));
    const QHash<prefs::Type, const QMetaObject*> handle{{prefs::Type::Bool, &ui::BoolSetting::staticMetaObject},
        {prefs::Type::Int, &ui::IntSetting::staticMetaObject}, {prefs::Type::Double, &ui::DoubleSetting::staticMetaObject},
        {prefs::Type::String, &ui::StringSetting::staticMetaObject}};
    for (const prefs::Row& r : prefs::rows()) {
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
    const QSet<QString> keys = tableKeys();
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
    const QSet<QString> keys = tableKeys();
    const QRegularExpression literal(QStringLiteral(R"re("([A-Za-z_][A-Za-z0-9_]*)")re"));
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
