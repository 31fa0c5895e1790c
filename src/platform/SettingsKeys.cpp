#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"

#include <QSet>

namespace sz::prefs {

bool read(const Defaults& d, BoolKey k) { return d.boolOr(name(k), k.fallback); }
qint64 read(const Defaults& d, IntKey k) { return d.intOr(name(k), k.fallback); }
double read(const Defaults& d, DoubleKey k) { return d.doubleOr(name(k), k.fallback); }
QString read(const Defaults& d, StringKey k) { return d.stringOr(name(k), QString::fromUtf8(k.fallback)); }

void write(Defaults& d, BoolKey k, bool v) { d.setBool(name(k), v); }
void write(Defaults& d, IntKey k, qint64 v) { d.setInt(name(k), v); }
void write(Defaults& d, DoubleKey k, double v) { d.setDouble(name(k), v); }
void write(Defaults& d, StringKey k, const QString& v) { d.setString(name(k), v); }
void write(Defaults& d, DataKey k, const QByteArray& v) { d.setData(name(k), v); }
void write(Defaults& d, DateKey k, const QDateTime& v) { d.setDate(name(k), v); }
void write(Defaults& d, ArrayKey k, const QVariantList& v) { d.setArray(name(k), v); }
void write(Defaults& d, DictionaryKey k, const QVariantMap& v) { d.setDictionary(name(k), v); }

std::optional<QByteArray> read(const Defaults& d, DataKey k) { return d.getData(name(k)); }
std::optional<QDateTime> read(const Defaults& d, DateKey k) { return d.getDate(name(k)); }
std::optional<QVariantList> read(const Defaults& d, ArrayKey k) { return d.getArray(name(k)); }
std::optional<QVariantMap> read(const Defaults& d, DictionaryKey k) { return d.getDictionary(name(k)); }

std::optional<bool> stored(const Defaults& d, BoolKey k) { return d.getBool(name(k)); }
std::optional<qint64> stored(const Defaults& d, IntKey k) { return d.getInt(name(k)); }
std::optional<double> stored(const Defaults& d, DoubleKey k) { return d.getDouble(name(k)); }
std::optional<QString> stored(const Defaults& d, StringKey k) { return d.getString(name(k)); }

QString key(Family f, QStringView id) { return QLatin1String(f.prefix) + id; }

const QList<Row>& rows()
{
#define SZ_SETTINGS_QML_ROW(T, key, def) Row{Type::T, #key, true},
#define SZ_SETTINGS_CPP_ROW(T, key, def) Row{Type::T, #key, false},
    static const QList<Row> all{SZ_SETTINGS_TABLE(SZ_SETTINGS_QML_ROW) SZ_STORED_SETTINGS_TABLE(SZ_SETTINGS_CPP_ROW)};
#undef SZ_SETTINGS_QML_ROW
#undef SZ_SETTINGS_CPP_ROW
    return all;
}

const QList<Family>& families()
{
#define SZ_SETTINGS_FAMILY_ROW(T, family, prefix) family,
    static const QList<Family> all{SZ_SETTINGS_FAMILIES(SZ_SETTINGS_FAMILY_ROW)};
#undef SZ_SETTINGS_FAMILY_ROW
    return all;
}

bool isKnown(const QString& key)
{
    static const QSet<QString> known = [] {
        QSet<QString> s;
        for (const Row& r : rows())
            s.insert(QString::fromLatin1(r.key));
        return s;
    }();
    if (known.contains(key))
        return true;
    for (const Family& f : families())
        if (key.startsWith(QLatin1String(f.prefix)) && key.size() > qsizetype(qstrlen(f.prefix)))
            return true;
    return false;
}

} // namespace sz::prefs
