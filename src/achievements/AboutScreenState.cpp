/*
 * Drives the About screen: it builds the version text, resolves the named links and runs the
 * flag-tap easter egg. Outside effects go through the Services it was built with, and a missing
 * one is skipped or replaced by a default. An accepted tap shows the confetti, unlocks and reports
 * at once on the main thread. The sound takes longer: a worker asks wpctl for the system volume,
 * and a queued call then plays it back on the main thread.
 */
#include "achievements/AboutScreenState.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/VelkoraAPIService.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/ProcessRunner.h"
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>

namespace sz {

// The clock and makerSite stay unset here: the other constructor fills in the system clock, and
// linkUrl falls back to the web site setting.
AboutScreenState::AboutScreenState(QObject* parent)
    : AboutScreenState(
        [] {
            Services s;
            s.defaults = &Defaults::standard();
            s.unlockEasterEgg = [] { AchievementsManager::shared().unlock(AchievementID::easter_egg, false); };
            s.sendEasterEggReport = [] { VelkoraAPIService::shared().sendEasterEggReport(); };
            s.sounds = &SoundLibrary::shared();
            s.processes = &ProcessRunner::shared();
            s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
            const ServiceAppInfo app = ServiceAppInfo::current();
            s.shortVersion = app.shortVersion;
            s.buildVersion = app.buildVersion;
            return s;
        }(),
        parent)
{
}

AboutScreenState::AboutScreenState(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    if (!m_s.clock)
        m_s.clock = &Clock::system();
}

AboutScreenState::~AboutScreenState() = default;

namespace {
QThreadPool& volumeWorker()
{
    // Never deleted, so no static destructor waits at exit for a running wpctl. The single thread
    // makes readings run one after another.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}
} // namespace

// When this returns, playAt may still be waiting in the event queue, so the main thread has to
// process events before lastVolume changes.
void AboutScreenState::waitForWorker() { volumeWorker().waitForDone(); }

QString AboutScreenState::versionText() const
{
    const QString shortVersion = m_s.shortVersion.value_or(QString());
    const QString build = m_s.buildVersion.value_or(QString());
    return format(localized("zirezuv_about_version_build"), shortVersion.isEmpty() ? QStringLiteral("1.0") : shortVersion,
        build.isEmpty() ? QStringLiteral("1") : build);
}

QUrl AboutScreenState::linkUrl(const QString& which) const
{
    auto fromSetting = [this](const char* key) {
        // A setting that is absent, malformed or lacks a scheme becomes an empty URL, which
        // hasLink reports as no link.
        const QUrl url(m_s.defaults ? m_s.defaults->getString(QLatin1String(key)).value_or(QString()) : QString(), QUrl::StrictMode);
        return url.isValid() && !url.isRelative() ? url : QUrl();
    };
    if (which == QLatin1String("repository"))
        return fromSetting(sz::prefs::aboutRepositoryURL.name);
    if (which == QLatin1String("cask"))
        return fromSetting(sz::prefs::aboutCaskURL.name);
    // An injected makerSite replaces the setting altogether, even when it returns nothing.
    const std::optional<QUrl> site = m_s.makerSite
        ? m_s.makerSite()
        : achievements::makerSiteAddress(m_s.defaults ? sz::prefs::read(*m_s.defaults, sz::prefs::velkoraWebsiteBaseURL) : QString());
    if (!site)
        return {};
    QUrl url = *site;
    url.setPath(which == QLatin1String("support") ? QLatin1String(achievements::kSupportPagePath) : QLatin1String("/"));
    // A name that is none of the four known ones also gets this far and ends as an empty URL.
    return which == QLatin1String("support") || which == QLatin1String("site") ? url : QUrl();
}

bool AboutScreenState::hasLink(const QString& which) const
{
    const QUrl url = linkUrl(which);
    return url.isValid() && !url.isEmpty();
}

QString AboutScreenState::siteTooltip() const
{
    const QUrl site = linkUrl(QStringLiteral("site"));
    if (!site.isValid() || site.isEmpty())
        return {};
    return format(localized("about_open_site_format"), site.host());
}

void AboutScreenState::openLink(const QString& which)
{
    if (hasLink(which) && m_s.openUrl)
        m_s.openUrl(linkUrl(which));
}

void AboutScreenState::handleFlagTap()
{
    if (!m_taps.tap(m_s.clock->now()))
        return;
    m_showConfetti = true;
    emit showConfettiChanged();
    playEasterEggSound();
    if (m_s.unlockEasterEgg)
        m_s.unlockEasterEgg();
    if (m_s.sendEasterEggReport)
        m_s.sendEasterEggReport();
    // The timer ends the confetti only while its own run is still the latest, so a leftover timer
    // cannot cut a later run short.
    const quint64 run = ++m_confettiRun;
    QTimer::singleShot(kConfettiMs, this, [this, run] {
        if (run == m_confettiRun)
            hideConfetti();
    });
}

void AboutScreenState::hideConfetti()
{
    if (!m_showConfetti)
        return;
    m_showConfetti = false;
    emit showConfettiChanged();
}

void AboutScreenState::playEasterEggSound()
{
    Log::diagnosticLine(QStringLiteral("Tentando tocar som do Easter Egg..."));
    ProcessRunner* runner = m_s.processes;
    // The runner travels as a bare pointer and must outlive the reading. The screen need not: the
    // worker only passes its QPointer on.
    volumeWorker().start([self = QPointer<AboutScreenState>(this), runner] {
        int volume = 50;
        if (runner) {
            ProcessRunner::Options options;
            options.timeout = std::chrono::milliseconds(kVolumeTimeoutMs);
            options.maxOutputBytes = 4096;
            const ProcessResult r = runner->run(
                QStringLiteral("wpctl"), {QStringLiteral("get-volume"), QStringLiteral("@DEFAULT_AUDIO_SINK@")}, options);
            if (r.started && r.exitedNormally && r.exitCode == 0)
                volume = achievements::parseWpctlVolume(r.standardOutput);
        }
        const double v = achievements::easterEggVolume(volume);
        // The target is the application object because the screen may be gone by now. Checking
        // self on the main thread means it cannot be deleted between the check and the call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, v] {
                if (self)
                    self->playAt(v);
            },
            Qt::QueuedConnection);
    });
}

void AboutScreenState::playAt(double volume)
{
    m_lastVolume = volume;
    if (!m_s.sounds)
        return;
    // A sound once found is kept for later calls; after a failed lookup the next call tries again.
    if (!m_sound) {
        if ((m_sound = m_s.sounds->resourceSound(QStringLiteral("SomEasterEgg"), QStringLiteral("wav")))) {
            Log::diagnosticLine(QStringLiteral("Arquivo de áudio encontrado via URL. Tocando!"));
        } else {
            Log::diagnosticLine(QStringLiteral("Arquivo de áudio não encontrado na URL do bundle. Tentando pelo cache de assets..."));
            m_sound = m_s.sounds->namedSound(QStringLiteral("SomEasterEgg"));
        }
    }
    if (!m_sound) {
        Log::diagnosticLine(QStringLiteral("Erro: NSSound não conseguiu localizar 'SomEasterEgg' de nenhuma forma."));
        return;
    }
    m_sound->stop();
    m_sound->setVolume(volume);
    m_sound->play();
}

} // namespace sz
