#pragma once

#include <QString>
#include <QStringList>

namespace sz {

// The user's preferred languages (tags such as "pt-BR", most preferred first) and the current
// locale identifier (with underscores, such as "pt_BR").
class SystemLocale {
public:
    virtual ~SystemLocale() = default;
    virtual QStringList preferredLanguages() const = 0;
    virtual QString currentLocaleIdentifier() const = 0;

    // The machine's locale (environment and Qt), or the one a test installed.
    static const SystemLocale& shared();
    static void setShared(const SystemLocale* locale); // nullptr restores the machine's
    // Changes whenever setShared is called.
    static quint64 sharedRevision();
};

// Reads LANGUAGE, LC_ALL, LC_MESSAGES, LANG and Qt's system locale.
class EnvironmentLocale final : public SystemLocale {
public:
    QStringList preferredLanguages() const override;
    QString currentLocaleIdentifier() const override;
};

class FixedLocale final : public SystemLocale {
public:
    FixedLocale(QStringList preferred, QString identifier) : m_preferred(std::move(preferred)), m_identifier(std::move(identifier)) {}
    QStringList preferredLanguages() const override { return m_preferred; }
    QString currentLocaleIdentifier() const override { return m_identifier; }

private:
    QStringList m_preferred;
    QString m_identifier;
};

} // namespace sz
