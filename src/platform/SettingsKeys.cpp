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

const QList<Row>& rows()
{
#define SZ_SETTINGS_ROW(T, key, def) Row{Type::T, #key},
    static const QList<Row> all{SZ_SETTINGS_TABLE(SZ_SETTINGS_ROW)};
#undef SZ_SETTINGS_ROW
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
    return known.contains(key);
}

} // namespace sz::prefs
