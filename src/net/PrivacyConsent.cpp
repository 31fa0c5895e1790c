#include "net/PrivacyConsent.h"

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
    return d.getString(QLatin1String(kConsentVersionKey)) == QLatin1String(kCurrentConsentVersion)
        && d.getString(QLatin1String(kConsentAnswerKey)) != QLatin1String(kDeclinedAnswer);
}

bool DefaultsPrivacyConsent::hasDeclinedPrivacyConsent() const
{
    const Defaults& d = m_defaults ? *m_defaults : Defaults::standard();
    return d.getString(QLatin1String(kConsentVersionKey)) == QLatin1String(kCurrentConsentVersion)
        && d.getString(QLatin1String(kConsentAnswerKey)) == QLatin1String(kDeclinedAnswer);
}

bool DefaultsPrivacyConsent::hasCurrentManagerPrivacyConsent() const
{
    const Defaults& d = m_defaults ? *m_defaults : Defaults::standard();
    return d.getString(QLatin1String(kManagerConsentVersionKey)) == QLatin1String(kCurrentManagerConsentVersion);
}

} // namespace sz
