#pragma once

#include <QString>

namespace sz {

class Defaults;

// Whether the user's privacy consent, in the version now in force, allows the client to send
// anything that carries an identifier of the machine or the installation. The settings
// subsystem owns the consent flow; this interface is what the client asks.
class PrivacyConsent {
public:
    virtual ~PrivacyConsent() = default;
    // This edition's consent.
    virtual bool hasCurrentPrivacyConsent() const = 0;
    // The notice in force was answered with a refusal ("Don't Share"): nothing is pending, the
    // user said no. Only what the logs say about a skipped send depends on it.
    virtual bool hasDeclinedPrivacyConsent() const { return false; }
    // The manager edition's own consent, which only its ranking consults.
    virtual bool hasCurrentManagerPrivacyConsent() const = 0;

    // The one the client uses (the user defaults, unless a test or the settings installed another).
    static const PrivacyConsent& shared();
    static void setShared(const PrivacyConsent* consent); // nullptr restores the default
};

// Reads the accepted consent versions from the user defaults.
class DefaultsPrivacyConsent final : public PrivacyConsent {
public:
    static constexpr const char* kCurrentConsentVersion = "2026-08-13-choices-v1";
    // The answer given to that version: "accepted", or "declined", which allows nothing.
    static constexpr const char* kDeclinedAnswer = "declined";
    static constexpr const char* kCurrentManagerConsentVersion = "2026-08-17-manager-inventory-v1";

    // nullptr reads the shared defaults at every call.
    explicit DefaultsPrivacyConsent(const Defaults* defaults = nullptr) : m_defaults(defaults) {}
    bool hasCurrentPrivacyConsent() const override;
    bool hasDeclinedPrivacyConsent() const override;
    bool hasCurrentManagerPrivacyConsent() const override;

private:
    const Defaults* m_defaults;
};

} // namespace sz
