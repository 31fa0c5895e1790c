#include "ui/AppSettings.h"

#include "platform/Defaults.h"

#include <cmath>

namespace sz::ui {

StoredSetting::StoredSetting(Defaults& defaults, const char* key, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_key(QString::fromLatin1(key))
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& k) {
        if (k == m_key)
            emit valueChanged();
    });
}

bool StoredSetting::stored() const { return m_defaults.contains(m_key); }

void StoredSetting::reset() { m_defaults.remove(m_key); }

bool BoolSetting::value() const { return prefs::read(m_defaults, m_row); }
void BoolSetting::setValue(bool v) { prefs::write(m_defaults, m_row, v); }

double IntSetting::value() const { return double(prefs::read(m_defaults, m_row)); }
void IntSetting::setValue(double v)
{
    if (std::isfinite(v))
        prefs::write(m_defaults, m_row, qint64(std::llround(v)));
}

double DoubleSetting::value() const { return prefs::read(m_defaults, m_row); }
void DoubleSetting::setValue(double v) { prefs::write(m_defaults, m_row, v); }

QString StringSetting::value() const { return prefs::read(m_defaults, m_row); }
void StringSetting::setValue(const QString& v) { prefs::write(m_defaults, m_row, v); }

AppSettings::AppSettings(QObject* parent) : AppSettings(Defaults::standard(), parent) {}

AppSettings::AppSettings(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults) {}

} // namespace sz::ui
