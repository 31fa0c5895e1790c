/*
 * Checks how a privacy policy page gets from the network to the screen: which responses are
 * accepted, how an accepted page is stored with a digest, what the built-in texts contain, and
 * which of these sources the viewer shows. The first tests call the free functions directly. The
 * viewer tests join them through ViewerCase, which gives the viewer its own defaults and an HTTP
 * client with one prepared response. The viewer keeps raw pointers to both, so they have to
 * outlive it. Its results may arrive through the event loop, so the tests wait or process events
 * before reading its state.
 */
#include "settings/PrivacyPolicy.h"
#include "settings/PrivacyPolicyViewer.h"

#include "platform/Defaults.h"
#include "platform/HttpClient.h"
#include "platform/SettingsKeys.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

using namespace sz;
using namespace sz::settings;

namespace {

// An empty type adds no Content-Type header at all, rather than a header with an empty value.
HttpResponse answer(int status, QByteArray type, QByteArray body)
{
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Response;
    r.status = status;
    if (!type.isEmpty())
        r.headers.append({"Content-Type", type});
    r.body = std::move(body);
    return r;
}

// The German text has an umlaut in its title, so these bytes are valid UTF-8 but not plain ASCII,
// and the charset cases have something to tell apart.
const QByteArray kPage = builtInPrivacyPolicyHTML(QStringLiteral("de")).toUtf8();

TEST(PrivacyPolicy, OnlyA200HtmlPolicyPageOverHttpsIsAccepted)
{
    const QUrl https(QStringLiteral("https://site.example/privacy.html?lang=de"));
    const QUrl http(QStringLiteral("http://site.example/privacy.html?lang=de"));
    HttpResponse transport;
    transport.outcome = HttpResponse::Outcome::TimedOut;
    struct Case {
        const char* name;
        QUrl url;
        HttpResponse response;
        bool accepted;
    };
    // The refused cases stay close to the accepted page, so a failure points at one rule. In "not
    // UTF-8" the byte E4 opens a three-byte sequence, but the letter r after it cannot continue
    // one. The form is written in capitals, so the tag has to be found whatever its case. A
    // refused status such as 304 or 201 carries the full valid page, so the status alone decides.
    const QList<Case> cases = {
        {"200 policy page", https, answer(200, "text/html; charset=UTF-8", kPage), true},
        {"no charset", https, answer(200, "text/html", kPage), true},
        {"304", https, answer(304, "text/html", kPage), false},
        {"201", https, answer(201, "text/html", kPage), false},
        {"500", https, answer(500, "text/html", kPage), false},
        {"empty body", https, answer(200, "text/html", {}), false},
        {"not UTF-8", https, answer(200, "text/html", QByteArray("<h1>Datenschutzerkl\xe4rung</h1>")), false},
        {"another charset", https, answer(200, "text/html; charset=iso-8859-1", kPage), false},
        {"not HTML", https, answer(200, "text/plain", kPage), false},
        {"an error page", https, answer(200, "text/html", "<html><body><h1>404 Not Found</h1><p>nginx</p></body></html>"), false},
        {"a script", https, answer(200, "text/html", kPage + "<script>alert(1)</script>"), false},
        {"a form", https, answer(200, "text/html", kPage + "<FORM action=x></form>"), false},
        {"a frame", https, answer(200, "text/html", kPage + "<iframe src=x>"), false},
        {"plain http", http, answer(200, "text/html", kPage), false},
        {"no answer", https, transport, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptPolicyResponse(c.url, c.response).has_value(), c.accepted) << c.name;
    // Acceptance returns the body decoded from UTF-8 and otherwise unchanged, with nothing
    // stripped or added.
    EXPECT_EQ(acceptPolicyResponse(https, answer(200, "text/html", kPage)), std::optional<QString>(QString::fromUtf8(kPage)));
}

TEST(PrivacyPolicy, TheStoredCopyIsShownOnlyWhileItsDigestMatches)
{
    EXPECT_EQ(hexDigest("abc"), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    Defaults d;
    const QString html = builtInPrivacyPolicyHTML(QStringLiteral("ja"));
    // A Japanese text is stored under zh-Hant on purpose: the language only picks the keys, and
    // the content is not compared with it.
    storePrivacyPolicy(d, html, QStringLiteral("zh-Hant"), QDateTime::fromSecsSinceEpoch(1'800'000'000));
    const QString hash = d.getString(QStringLiteral("privacyPolicyHash_zh-Hant")).value_or(QString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(hash).hasMatch());
    // The digest is taken over the UTF-8 bytes of the text, not over QString's UTF-16 units, so
    // reader and writer must convert the same way.
    EXPECT_EQ(hash, hexDigest(html.toUtf8()));
    EXPECT_TRUE(d.getDate(QStringLiteral("privacyPolicyFetchedAt_zh-Hant")).has_value());
    EXPECT_EQ(cachedPrivacyPolicy(d, QStringLiteral("zh-Hant")), std::optional<QString>(html));
    EXPECT_FALSE(cachedPrivacyPolicy(d, QStringLiteral("en")).has_value()); // other languages untouched

    // Only the text changes here and the digest stays that of the old text, so the copy is
    // refused. Removing the digest next must not switch the check off either.
    d.setString(QStringLiteral("privacyPolicyHTML_zh-Hant"), html + QStringLiteral("<p>changed</p>"));
    EXPECT_FALSE(cachedPrivacyPolicy(d, QStringLiteral("zh-Hant")).has_value());
    d.remove(QStringLiteral("privacyPolicyHash_zh-Hant"));
    EXPECT_FALSE(cachedPrivacyPolicy(d, QStringLiteral("zh-Hant")).has_value());
}

TEST(PrivacyPolicy, NineBuiltInDocuments)
{
    struct Case {
        const char* code;
        const char* title;
        const char* updated;
    };
    // Eleven codes share nine documents: zh-Hant and hi have no text of their own and get the
    // English one. In particular, zh-Hant must not fall back to the simplified Chinese text.
    for (const Case& c : {Case{"pt-BR", "Política de Privacidade", "Última atualização: 31 de agosto de 2026"},
             Case{"es", "Política de Privacidad", "Última actualización: 31 de agosto de 2026"},
             Case{"de", "Datenschutzerklärung", "Zuletzt aktualisiert: 31. August 2026"},
             Case{"fr", "Politique de confidentialité", "Dernière mise à jour : 31 août 2026"},
             Case{"it", "Informativa sulla privacy", "Ultimo aggiornamento: 31 agosto 2026"},
             Case{"zh", "隐私政策", "最后更新：2026年8月31日"}, Case{"ja", "プライバシーポリシー", "最終更新日：2026年8月31日"},
             Case{"ko", "개인정보 처리방침", "최종 업데이트: 2026년 8월 31일"}, Case{"en", "Privacy Policy", "Last updated: August 31, 2026"},
             Case{"zh-Hant", "Privacy Policy", "Last updated: August 31, 2026"},
             Case{"hi", "Privacy Policy", "Last updated: August 31, 2026"}}) {
        const QString html = builtInPrivacyPolicyHTML(QString::fromLatin1(c.code));
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>%1</h1><p>%2</p>").arg(QString::fromUtf8(c.title), QString::fromUtf8(c.updated))))
            << c.code;
        EXPECT_EQ(html.count(QStringLiteral("<h2>")), 4) << c.code;
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"mailto:"))) << c.code;
        EXPECT_TRUE(isPolicyDocument(html)) << c.code;
        // Both sides are booleans: the Portuguese text must contain line breaks and the other ones
        // must not.
        EXPECT_EQ(html.contains(QLatin1Char('\n')), QByteArray(c.code).startsWith("pt")) << c.code;
    }
    EXPECT_TRUE(builtInPrivacyPolicyHTML(QStringLiteral("en")).contains(QStringLiteral("<h2>Diagnostics & Compatibility</h2>")));
    // The base address ends in a slash here and the result still has a single one before
    // privacy.html. A plain http base or an empty one gives no address.
    EXPECT_EQ(policyPageAddress(QStringLiteral("https://site.example/"), QStringLiteral("zh-Hant")),
        std::optional<QUrl>(QUrl(QStringLiteral("https://site.example/privacy.html?lang=zh-Hant"))));
    EXPECT_FALSE(policyPageAddress(QStringLiteral("http://site.example"), QStringLiteral("en")).has_value());
    EXPECT_FALSE(policyPageAddress(QString(), QStringLiteral("en")).has_value());
}

// Answers every request with one response, and counts them.
class CannedHttp final : public HttpClient {
public:
    explicit CannedHttp(HttpResponse r) : m_response(std::move(r)) {}
    void start(HttpRequest request, Completion done) override
    {
        {
            // The lock covers just the list and is released before done runs. std::mutex is not
            // recursive, so a completion that started another request under it would deadlock.
            std::lock_guard g(m);
            urls << request.url;
        }
        done(m_response);
    }
    std::mutex m;
    QList<QUrl> urls;

private:
    HttpResponse m_response;
};

// Members are destroyed in reverse order, so the viewer goes before the HTTP client and the
// defaults it points to. Keep viewer declared last.
struct ViewerCase {
    Defaults defaults;
    std::unique_ptr<CannedHttp> http;
    std::unique_ptr<PrivacyPolicyViewer> viewer;
    ViewerCase(HttpResponse r, bool site = true)
    {
        defaults.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        if (site)
            sz::prefs::write(defaults, sz::prefs::velkoraWebsiteBaseURL, QStringLiteral("https://site.example"));
        http = std::make_unique<CannedHttp>(std::move(r));
        PrivacyPolicyViewer::Services s;
        s.defaults = &defaults;
        s.http = http.get();
        s.background = [](std::function<void()> job) { job(); };
        viewer = std::make_unique<PrivacyPolicyViewer>(s);
    }
    void load()
    {
        viewer->load();
        // The text alone is enough to end the wait. If the status is still empty at that point,
        // settled() first runs the event loop twice, so a result already queued can still set it.
        ASSERT_TRUE(test::waitUntil([&] { return viewer->hasHtml() && (viewer->status() != QString() || settled()); }));
    }
    bool settled()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }
};

TEST(PrivacyPolicyViewer, StatesOfOneAppearance)
{
    // The page is French while the app language is English, so the fetched or stored text cannot
    // be mistaken for the built-in one.
    const HttpResponse page = answer(200, "text/html; charset=utf-8", builtInPrivacyPolicyHTML(QStringLiteral("fr")).toUtf8());
    {
        // No stored copy and no answer: the built-in text, and the page is unavailable.
        ViewerCase c(answer(500, "text/html", "x"));
        c.load();
        EXPECT_EQ(c.viewer->html(), builtInPrivacyPolicyHTML(QStringLiteral("en")));
        EXPECT_EQ(c.viewer->status(), QStringLiteral("The online privacy policy is unavailable."));
        EXPECT_FALSE(c.defaults.contains(QStringLiteral("privacyPolicyHTML_en")));
        EXPECT_EQ(c.http->urls, QList<QUrl>{QUrl(QStringLiteral("https://site.example/privacy.html?lang=en"))});
    }
    {
        // A stored copy and a failed fetch: the copy, no status.
        ViewerCase c(answer(304, "text/html", {}));
        storePrivacyPolicy(c.defaults, QString::fromUtf8(page.body), QStringLiteral("en"), QDateTime::currentDateTimeUtc());
        c.viewer->load();
        ASSERT_TRUE(test::waitUntil([&] { return c.viewer->hasHtml(); }));
        // The status is expected to stay empty, so there is no change to wait for. Running the
        // events gives a late failure message its chance to appear before the check.
        c.settled();
        EXPECT_EQ(c.viewer->html(), QString::fromUtf8(page.body));
        EXPECT_EQ(c.viewer->status(), QString());
    }
    {
        // An accepted page is shown, stored, and the header says so.
        ViewerCase c(page);
        c.load();
        EXPECT_EQ(c.viewer->html(), QString::fromUtf8(page.body));
        EXPECT_EQ(c.viewer->status(), QStringLiteral("Updated"));
        EXPECT_EQ(cachedPrivacyPolicy(c.defaults, QStringLiteral("en")), std::optional<QString>(QString::fromUtf8(page.body)));
    }
    {
        // No site set: nothing is fetched, and the page cannot be opened either: the button that
        // would open it is not offered, and the status says why.
        ViewerCase c(page, false);
        c.load();
        EXPECT_TRUE(c.http->urls.isEmpty());
        EXPECT_FALSE(c.viewer->canOpenOnline());
        EXPECT_FALSE(c.viewer->showRemotePage());
        EXPECT_EQ(c.viewer->status(), QStringLiteral("No web address is set for the online policy."));
    }
    {
        // No load() here: the button depends on a usable address being set, not on whether the
        // page answered.
        ViewerCase c(answer(500, "text/html", "x"));
        EXPECT_TRUE(c.viewer->canOpenOnline());
    }
}

} // namespace
