#pragma once

#include "platform/Locations.h"

#include <QDir>
#include <QHash>
#include <QString>

namespace sz::test {

// Every base folder, the system ones included, under one temporary root:
// <root>/home, <root>/home/.cache, …, <root>/var/cache, <root>/var/log, <root>/tmp,
// <root>/Applications, <root>/opt, <root>/usr/share, <root>/var/lib/dpkg/info,
// <root>/var/lib/flatpak, <root>/snap, <root>/var/lib/snapd/desktop/applications.
// Environment variables are the ones set on the fake, none otherwise; so are the base folders
// not used.
class FakeLocations final : public Locations {
public:
    explicit FakeLocations(const QString& root) : m_root(QDir::cleanPath(root)) {}

    QString home() const override { return m_root + QStringLiteral("/home"); }
    QString cacheHome() const override { return home() + QStringLiteral("/.cache"); }
    QString configHome() const override { return home() + QStringLiteral("/.config"); }
    QString dataHome() const override { return home() + QStringLiteral("/.local/share"); }
    QString stateHome() const override { return home() + QStringLiteral("/.local/state"); }
    QString tempDir() const override { return m_root + QStringLiteral("/tmp"); }
    QString systemCacheDir() const override { return m_root + QStringLiteral("/var/cache"); }
    QString systemLogDir() const override { return m_root + QStringLiteral("/var/log"); }
    QString downloadsDir() const override { return home() + QStringLiteral("/Downloads"); }
    QString desktopDir() const override { return home() + QStringLiteral("/Desktop"); }
    QString systemApplicationsDir() const override { return m_root + QStringLiteral("/Applications"); }
    QString systemOptDir() const override { return m_root + QStringLiteral("/opt"); }
    QStringList systemDataDirs() const override { return {m_root + QStringLiteral("/usr/share")}; }
    QString packageFileListsDir() const override { return m_root + QStringLiteral("/var/lib/dpkg/info"); }
    QString systemFlatpakDir() const override { return m_root + QStringLiteral("/var/lib/flatpak"); }
    QString snapMountDir() const override { return m_root + QStringLiteral("/snap"); }
    QString snapDesktopEntriesDir() const override { return m_root + QStringLiteral("/var/lib/snapd/desktop/applications"); }
    std::optional<QString> environment(const QString& name) const override
    {
        const auto it = m_env.find(name);
        if (it == m_env.end())
            return std::nullopt;
        return *it;
    }

    QList<IgnoredBaseFolder> ignoredBaseFolders() const override { return m_ignored; }

    void setEnvironment(const QString& name, const QString& value) { m_env.insert(name, value); }
    void setIgnoredBaseFolders(const QList<IgnoredBaseFolder>& ignored) { m_ignored = ignored; }
    void unsetEnvironment(const QString& name) { m_env.remove(name); }
    QString root() const { return m_root; }

private:
    QString m_root;
    QHash<QString, QString> m_env;
    QList<IgnoredBaseFolder> m_ignored;
};

} // namespace sz::test
