/*
 * Decides which privacy policy page may be fetched, accepted, stored and shown again. An answer
 * passes from the HTTPS and header tests through strict decoding to the content test, and a stored
 * copy is returned only while its digest still matches. Each refusal yields an empty optional, so
 * the caller needs one test and no error codes.
 */
#include "platform/SettingsKeys.h"
#include "settings/PrivacyPolicy.h"

#include "platform/Defaults.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <openssl/evp.h>

namespace sz::settings {

std::optional<QUrl> policyPageAddress(const QString& site, const QString& code)
{
    QString base = site.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/privacy.html?lang=") + code, QUrl::StrictMode);
    // A relative address fails on the scheme, and one with a user name before the host is refused
    // too.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

QString hexDigest(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    QString out;
    out.reserve(int(length) * 2);
    for (unsigned int i = 0; i < length; ++i)
        out += QString::asprintf("%02x", digest[i]);
    return out;
}

std::optional<QString> cachedPrivacyPolicy(const Defaults& defaults, const QString& code)
{
    const std::optional<QString> html = defaults.getString(sz::prefs::key(sz::prefs::privacyPolicyHTML, code));
    if (!html || html->isEmpty())
        return std::nullopt;
    // A copy that is not what was stored (changed on disk, half of another) is not shown.
    if (defaults.getString(sz::prefs::key(sz::prefs::privacyPolicyHash, code)) != hexDigest(html->toUtf8()))
        return std::nullopt;
    return html;
}

void storePrivacyPolicy(Defaults& defaults, const QString& html, const QString& code, const QDateTime& now)
{
    // These are separate writes. If only the new text gets stored, the old digest does not match
    // it and cachedPrivacyPolicy returns nothing.
    defaults.setString(sz::prefs::key(sz::prefs::privacyPolicyHTML, code), html);
    defaults.setDate(sz::prefs::key(sz::prefs::privacyPolicyFetchedAt, code), now);
    defaults.setString(sz::prefs::key(sz::prefs::privacyPolicyHash, code), hexDigest(html.toUtf8()));
}

bool isPolicyDocument(const QString& html)
{
    // The word boundary keeps longer names out: "<form" matches, "<formula" does not.
    static const QRegularExpression forbidden(
        QStringLiteral("<\\s*(script|iframe|frame|frameset|form|object|embed)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (forbidden.match(html).hasMatch())
        return false;
    static const QRegularExpression heading(QStringLiteral("<h1\\b[^>]*>(.*?)</h1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        // Inner tags go and white space is collapsed before the comparison, so "<h1><b>Privacy
        // Policy</b></h1>" counts as "Privacy Policy". Letter case must still match.
        QString text = it.next().captured(1);
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        text.remove(tags);
        if (policyTitles().contains(text.simplified()))
            return true;
    }
    return false;
}

std::optional<QString> acceptPolicyResponse(const QUrl& requested, const HttpResponse& response)
{
    if (requested.scheme().toLower() != QLatin1String("https") || !response.hasStatus(200))
        return std::nullopt;
    const QByteArray type = response.header("Content-Type").value_or(QByteArray()).toLower();
    const QList<QByteArray> parts = type.split(';');
    if (parts.value(0).trimmed() != "text/html")
        return std::nullopt;
    // A missing charset is accepted. With charset="UTF-8" the value, already in lower case, loses
    // its quotes and passes as utf-8.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        if (p.startsWith("charset=")) {
            QByteArray charset = p.mid(8);
            charset.replace('"', "");
            if (charset != "utf-8" && charset != "utf8")
                return std::nullopt;
        }
    }
    if (response.body.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString does the decoding, so hasError means something only after this
    // line.
    const QString text = decoder.decode(response.body);
    if (decoder.hasError() || text.isEmpty() || !isPolicyDocument(text))
        return std::nullopt;
    return text;
}

} // namespace sz::settings
