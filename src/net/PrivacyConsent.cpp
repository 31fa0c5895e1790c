#include "net/PrivacyConsent.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"

#include <atomic>

namespace sz {

namespace {
std::atomic<const PrivacyConsent*> g_shared{nullptr};
}

const PrivacyConsent& PrivacyConsent::shared()
{
    static DefaultsPrivacyConsent standard;
    const PrivacyConsent* c = g_shared.load(std::memory_order_acquire);
    return c ? *c : standard;
}

void PrivacyConsent::setShared(const PrivacyConsent* consent) { g_shared.store(consent, std::memory_order_release); }

bool DefaultsPrivacyConsent::hasCurrentPrivacyConsent() const
{
    const Defaults& d = m_defaults ? *m_defaults : Defaults::standard();
    // The notice in force was answered, and not with a refusal.
    return sz::prefs::stored(d, sz::prefs::velkoraPrivacyConsentVersion) == QLatin1String(kCurrentConsentVersion)
        && sz::prefs::stored(d, sz::prefs::appStoreTelemetryConsent) != QLatin1String(kDeclinedAnswer);
}

bool DefaultsPrivacyConsent::hasDeclinedPrivacyConsent() const
{
    const Defaults& d = m_defaults ? *m_defaults : Defaults::standard();
    return sz::prefs::stored(d, sz::prefs::velkoraPrivacyConsentVersion) == QLatin1String(kCurrentConsentVersion)
        && sz::prefs::stored(d, sz::prefs::appStoreTelemetryConsent) == QLatin1String(kDeclinedAnswer);
}

bool DefaultsPrivacyConsent::hasCurrentManagerPrivacyConsent() const
{
    const Defaults& d = m_defaults ? *m_defaults : Defaults::standard();
    return sz::prefs::stored(d, sz::prefs::managerPrivacyConsentVersion) == QLatin1String(kCurrentManagerConsentVersion);
}

} // namespace sz
