#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace sz {
class Defaults;
}

namespace sz::settings {

// The user default that holds the maker's web site ("https://host"); empty: no page is fetched.
// The address written in the built-in documents.
inline constexpr const char* kPrivacyContactAddress = "privacy@velkora.com";

// The policy page of a language: the site, "/privacy.html?lang=" and the code; none when the
// site is not an absolute HTTPS address.
std::optional<QUrl> policyPageAddress(const QString& site, const QString& code);

// One of the nine built-in documents (the English one for every language that has none).
QString builtInPrivacyPolicyHTML(const QString& code);
// The titles of the nine documents, the headings a policy page carries.
const QStringList& policyTitles();

// SHA-256 of the bytes, as 64 lowercase hexadecimal digits.
QString hexDigest(const QByteArray& bytes);

// The copy stored for the language, only while its stored digest matches its text.
std::optional<QString> cachedPrivacyPolicy(const Defaults& defaults, const QString& code);
// Stores the text, the time and the digest of its UTF-8 bytes for the language.
void storePrivacyPolicy(Defaults& defaults, const QString& html, const QString& code, const QDateTime& now);

// Whether the text is a policy page: a level-1 heading that is one of the policy titles, and no
// script, frame or form.
bool isPolicyDocument(const QString& html);
// The page the answer carries, or nothing: only a 200 answer to an HTTPS request, typed
// text/html (UTF-8 or no charset), whose body decodes as UTF-8 and is a policy page.
std::optional<QString> acceptPolicyResponse(const QUrl& requested, const HttpResponse& response);

} // namespace sz::settings
