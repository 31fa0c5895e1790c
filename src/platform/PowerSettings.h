#pragma once

#include <QMap>
#include <QString>

namespace sz {

// The power options the system lets this program switch per power source, in the listing form
// of the power-management tool ("Battery Power:" and "AC Power:" sections of "key value" lines),
// so one parser reads every backend. Only the keys the machine can honour are listed.
// Blocking, with a short time-out of its own: call off the main thread.
class PowerSettings {
public:
    enum class Source { battery, charger };
    virtual ~PowerSettings() = default;
    virtual QString listing() = 0;
    // True only when every value was applied.
    virtual bool write(Source source, const QMap<QString, qint64>& values) = 0;

    static PowerSettings& shared();
    static void setShared(PowerSettings* settings); // nullptr restores the machine's
};

// power-profiles-daemon (net.hadess.PowerProfiles on the system bus): "lowpowermode" is 1 while
// the active profile is "power-saver". The daemon keeps one profile for both sources, so the key
// is listed for the battery only. Writing 1 sets "power-saver"; writing 0 turns "power-saver"
// into "balanced" and leaves any other profile alone. No daemon, or a daemon that does not answer
// in time: no key. The machine's instance uses the bus at $SORVANA_POWER_PROFILES_BUS when set.
class PowerProfilesSettings final : public PowerSettings {
public:
    // `busAddress` empty uses the system bus.
    explicit PowerProfilesSettings(QString busAddress = {}, int timeoutMs = 2000);
    QString listing() override;
    bool write(Source source, const QMap<QString, qint64>& values) override;

private:
    QString m_address;
    int m_timeoutMs;
};

} // namespace sz
