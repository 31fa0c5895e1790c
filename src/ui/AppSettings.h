#pragma once

#include "platform/SettingsKeys.h"

#include <QObject>
#include <QQmlEngine>

namespace sz {
class Defaults;
}

namespace sz::ui {

// One row of the settings table as QML sees it: the typed `value` (the stored value while it has
// the row's type, else the row's default; writing stores it with the row's type), whether a value
// is stored, and `reset()`, which removes it so the default shows again. Follows every change of
// its key, from anywhere.
class StoredSetting : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(bool stored READ stored NOTIFY valueChanged)
public:
    StoredSetting(Defaults& defaults, const char* key, QObject* parent);
    QString key() const { return m_key; }
    bool stored() const;
    Q_INVOKABLE void reset();

signals:
    void valueChanged();

protected:
    Defaults& m_defaults;
    const QString m_key;
};

class BoolSetting : public StoredSetting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of AppSettings")
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
public:
    BoolSetting(Defaults& d, prefs::BoolKey k, QObject* parent) : StoredSetting(d, k.name, parent), m_row(k) {}
    bool value() const;
    void setValue(bool v);

private:
    prefs::BoolKey m_row;
};

// QML numbers are doubles: a written number is rounded to the stored integer.
class IntSetting : public StoredSetting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of AppSettings")
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
public:
    IntSetting(Defaults& d, prefs::IntKey k, QObject* parent) : StoredSetting(d, k.name, parent), m_row(k) {}
    double value() const;
    void setValue(double v);

private:
    prefs::IntKey m_row;
};

class DoubleSetting : public StoredSetting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of AppSettings")
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
public:
    DoubleSetting(Defaults& d, prefs::DoubleKey k, QObject* parent) : StoredSetting(d, k.name, parent), m_row(k) {}
    double value() const;
    void setValue(double v);

private:
    prefs::DoubleKey m_row;
};

class StringSetting : public StoredSetting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of AppSettings")
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
public:
    StringSetting(Defaults& d, prefs::StringKey k, QObject* parent) : StoredSetting(d, k.name, parent), m_row(k) {}
    QString value() const;
    void setValue(const QString& v);

private:
    prefs::StringKey m_row;
};

// QML singleton `AppSettings`: one typed property for each row of the settings table, named as
// the key is stored (`AppSettings.compactList.value`). A name that is not a row is no property,
// so QML cannot read or write a key the table does not declare.
#define SZ_APP_SETTINGS_PROPERTY(T, key, def)                                                                                              \
    Q_PROPERTY(sz::ui::T##Setting* key READ key CONSTANT)                                                                                  \
public:                                                                                                                                    \
    T##Setting* key() const { return m_##key; }                                                                                            \
                                                                                                                                           \
private:                                                                                                                                   \
    T##Setting* m_##key = new T##Setting(m_defaults, prefs::key, this);

class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppSettings(QObject* parent = nullptr);
    explicit AppSettings(Defaults& defaults, QObject* parent = nullptr);

private:
    Defaults& m_defaults;
    SZ_SETTINGS_TABLE(SZ_APP_SETTINGS_PROPERTY)
};

#undef SZ_APP_SETTINGS_PROPERTY

} // namespace sz::ui
