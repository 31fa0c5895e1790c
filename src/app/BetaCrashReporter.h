#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace sz {

class Defaults;

// The application's identifier (the bundle identifier elsewhere); it also names the defaults
// domain and tells the edition apart.
inline constexpr const char* kBundleIdentifier = "com.velkora.SorvanaZirezuv";

// The unclean-exit marker: records in the user defaults whether the previous run ended through
// the normal termination path. A launch sets the flag false; the normal end of the run (quit,
// logout, SIGTERM, SIGINT, SIGHUP: all go through the same path) sets it true. A crash or a
// kill leaves it false for the next launch to find.
class BetaCrashReporter {
public:
    struct Configuration {
        QString productName;
        QString supportEmailSubject;
        std::optional<QUrl> apiEndpoint;
        std::optional<QString> apiToken;

        // From the application object: its name, else the identifier, else "app".
        static Configuration standard(const QString& bundleIdentifier);
    };

    // `bundleIdentifier` may be empty (the key suffix is then the product name).
    BetaCrashReporter(Defaults& defaults, QDateTime launchDate, QString bundleIdentifier);

    static BetaCrashReporter& shared();

    const Configuration& configuration() const { return m_configuration; }
    void setConfiguration(Configuration c) { m_configuration = std::move(c); }
    QDateTime launchDate() const { return m_launchDate; }

    QString keySuffix() const;
    QString cleanExitKey() const;
    QString lastLaunchDateKey() const;

    // The flag as it stands now: before recordLaunch, what the previous run left.
    std::optional<bool> storedCleanExit() const;

    void recordLaunch();
    void markCleanExit();

private:
    Defaults& m_defaults;
    QDateTime m_launchDate;
    QString m_bundleIdentifier;
    Configuration m_configuration;
};

} // namespace sz
