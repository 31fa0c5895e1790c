#pragma once

#include "achievements/AchievementRules.h"

#include <QObject>
#include <QQmlEngine>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <memory>

namespace sz {

class Clock;
class Defaults;
class ProcessRunner;
class Sound;
class SoundLibrary;

// The About screen's state: the version line, the four links and the flag-tap easter egg (confetti
// for 4 s, its sound at a volume that follows the system's, the achievement and the report).
// Main thread; the system volume is read on a worker.
class AboutScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showConfetti READ showConfetti NOTIFY showConfettiChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    // Settings of the implementation: the product's repository page and its cask page.
    // The maker's web site ("https://host"), the setting the privacy policy page is fetched from:
    // its home page and "/support.html" are the screen's other two links.
    static constexpr int kConfettiMs = 4000;
    static constexpr int kVolumeTimeoutMs = 3000;

    struct Services {
        Defaults* defaults = nullptr;
        const Clock* clock = nullptr;
        std::function<void()> unlockEasterEgg;
        std::function<void()> sendEasterEggReport;
        SoundLibrary* sounds = nullptr;
        ProcessRunner* processes = nullptr;
        std::function<bool(const QUrl&)> openUrl;
        // The maker's home page; none: the web site setting above, HTTPS only.
        std::function<std::optional<QUrl>()> makerSite;
        std::optional<QString> shortVersion;
        std::optional<QString> buildVersion;
    };

    explicit AboutScreenState(QObject* parent = nullptr);
    AboutScreenState(Services services, QObject* parent = nullptr);
    ~AboutScreenState() override;

    bool showConfetti() const { return m_showConfetti; }
    QString versionText() const;
    int flagTaps() const { return m_taps.taps(); }

    Q_INVOKABLE void handleFlagTap();
    // "repository", "cask", "support" or "site".
    Q_INVOKABLE void openLink(const QString& which);
    QUrl linkUrl(const QString& which) const;
    // Whether the link has an address to open: a link without one is not offered at all.
    Q_INVOKABLE bool hasLink(const QString& which) const;
    // The maker's logo's tool tip: "Open <the site's host>", the address the web site setting
    // holds; nothing where no address is set (the logo then links nowhere).
    Q_INVOKABLE QString siteTooltip() const;

    // Reads the system volume (worker) and plays the easter egg's sound at the matching volume.
    void playEasterEggSound();
    // Ends the confetti now (the 4 s timer does it otherwise).
    Q_INVOKABLE void hideConfetti();
    // Waits for the volume readings (tests); a screen that goes away never waits for them.
    static void waitForWorker();
    // The volume the last easter egg played at (tests).
    double lastVolume() const { return m_lastVolume; }

signals:
    void showConfettiChanged();

private:
    void playAt(double volume);

    Services m_s;
    achievements::FlagTapCounter m_taps;
    bool m_showConfetti = false;
    quint64 m_confettiRun = 0;
    double m_lastVolume = -1;
    std::shared_ptr<Sound> m_sound;
};

} // namespace sz
