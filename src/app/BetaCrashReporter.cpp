/*
 * Keeps a two-state mark in the user defaults: recordLaunch writes false together with the launch
 * date, and markCleanExit overwrites it with true. Both find it through a key built from one
 * suffix, so storedCleanExit has to be read before recordLaunch to learn how the previous run
 * ended.
 */
#include "platform/SettingsKeys.h"
#include "app/BetaCrashReporter.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace sz {

BetaCrashReporter::Configuration BetaCrashReporter::Configuration::standard(const QString& bundleIdentifier)
{
    Configuration c;
    c.productName = QCoreApplication::applicationName();
    if (c.productName.isEmpty())
        c.productName = bundleIdentifier;
    if (c.productName.isEmpty())
        c.productName = QStringLiteral("app");
    c.supportEmailSubject = c.productName + QStringLiteral(" beta crash report");
    return c;
}

BetaCrashReporter::BetaCrashReporter(Defaults& defaults, QDateTime launchDate, QString bundleIdentifier)
    : m_defaults(defaults),
      m_launchDate(std::move(launchDate)),
      m_bundleIdentifier(std::move(bundleIdentifier)),
      m_configuration(Configuration::standard(m_bundleIdentifier))
{
}

BetaCrashReporter& BetaCrashReporter::shared()
{
    // Built on the first call and kept for the process, so the launch date is the moment of that
    // first call; calling it late would record a later time.
    static BetaCrashReporter reporter(Defaults::standard(), Clock::system().now(), QString::fromLatin1(kBundleIdentifier));
    return reporter;
}

// With an empty identifier the suffix follows the product name, so a setConfiguration that changes
// the name then moves both keys.
QString BetaCrashReporter::keySuffix() const { return m_bundleIdentifier.isEmpty() ? m_configuration.productName : m_bundleIdentifier; }

QString BetaCrashReporter::cleanExitKey() const { return sz::prefs::key(sz::prefs::betaCrashReporterCleanExit, keySuffix()); }

QString BetaCrashReporter::lastLaunchDateKey() const { return sz::prefs::key(sz::prefs::betaCrashReporterLastLaunchDate, keySuffix()); }

std::optional<bool> BetaCrashReporter::storedCleanExit() const { return m_defaults.getBool(cleanExitKey()); }

void BetaCrashReporter::recordLaunch()
{
    m_defaults.setBool(cleanExitKey(), false);
    m_defaults.setDate(lastLaunchDateKey(), m_launchDate);
    // The mark must be on disk before anything can crash.
    m_defaults.flush();
}

void BetaCrashReporter::markCleanExit()
{
    m_defaults.setBool(cleanExitKey(), true);
    m_defaults.flush();
}

} // namespace sz
