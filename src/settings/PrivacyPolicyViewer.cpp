/*
 * Shows the privacy policy in two stages: a local text at once, then the result of one HTTP fetch.
 * load() settles its inputs on the calling thread and hands the slow part to a background job,
 * which posts its results back through qApp's event queue. Members are changed in those posted
 * calls, so the html, status and remote-page properties change on one thread, each change
 * announced by the shared changed() signal.
 */
#include "settings/PrivacyPolicyViewer.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HttpClient.h"
#include "platform/SystemLocale.h"
#include "settings/PrivacyPolicy.h"
#include "strings/AppLanguage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QThreadPool>

namespace sz::settings {

PrivacyPolicyViewer::PrivacyPolicyViewer(QObject* parent) : PrivacyPolicyViewer(Services{}, parent) {}

PrivacyPolicyViewer::PrivacyPolicyViewer(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    if (!m_s.background)
        m_s.background = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
    if (!m_s.openUrl)
        m_s.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

Defaults& PrivacyPolicyViewer::defaults() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }

QString PrivacyPolicyViewer::languageCode() const { return language::code(language::current(defaults(), SystemLocale::shared())); }

QUrl PrivacyPolicyViewer::policyUrl() const
{
    // Without a usable address this yields an empty QUrl, whose isValid() is false;
    // canOpenOnline() and openOnlinePolicy() both rely on that.
    return policyPageAddress(sz::prefs::read(defaults(), sz::prefs::velkoraWebsiteBaseURL), languageCode()).value_or(QUrl());
}

void PrivacyPolicyViewer::load()
{
    const QString code = languageCode();
    // The job gets plain pointers and copies, so it needs nothing from the viewer, which may be
    // gone by then. The settings, client and clock themselves must outlive the job.
    Defaults* d = &defaults();
    HttpClient* http = m_s.http ? m_s.http : &HttpClient::shared();
    Clock* clock = m_s.clock ? m_s.clock : &Clock::system();
    const auto background = m_s.background;
    // Tested inside the posted calls, not in the job: there a closed sheet reads as null and the
    // result is dropped.
    QPointer<PrivacyPolicyViewer> self(this);
    const std::optional<QUrl> page = policyPageAddress(sz::prefs::read(*d, sz::prefs::velkoraWebsiteBaseURL), code);
    background([self, d, http, clock, code, page] {
        const std::optional<QString> stored = cachedPrivacyPolicy(*d, code);
        const bool hadStored = stored.has_value();
        const QString first = stored.value_or(builtInPrivacyPolicyHTML(code));
        QMetaObject::invokeMethod(
            qApp,
            [self, first] {
                // A reload that finds the same text emits nothing, so the view is not redrawn for
                // it.
                if (self && self->m_html != first) {
                    self->m_html = first;
                    emit self->changed();
                }
            },
            Qt::QueuedConnection);
        std::optional<QString> fetched;
        if (page) {
            HttpRequest request;
            request.url = *page;
            request.timeout = std::chrono::seconds(60);
            request.deadline = std::chrono::seconds(60);
            request.maxBodyBytes = 2 * 1024 * 1024;
            request.setHeader("Cache-Control", "no-cache");
            request.setHeader("Pragma", "no-cache");
            // An empty result covers a failed request and a refused answer alike; both end in
            // applyFetchFailure().
            fetched = acceptPolicyResponse(*page, http->perform(request));
        }
        if (fetched) {
            // Stored even when the sheet has closed meanwhile: the next appearance shows it.
            storePrivacyPolicy(*d, *fetched, code, clock->now());
            QMetaObject::invokeMethod(
                qApp,
                [self, html = *fetched] {
                    if (self)
                        self->applyFetchedPolicy(html);
                },
                Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                qApp,
                [self, hadStored] {
                    if (self)
                        self->applyFetchFailure(hadStored);
                },
                Qt::QueuedConnection);
        }
    });
}

void PrivacyPolicyViewer::applyFetchedPolicy(const QString& html)
{
    m_html = html;
    m_status = localized("privacy_policy_updated");
    emit changed();
}

void PrivacyPolicyViewer::applyFetchFailure(bool hadStoredCopy)
{
    // Without an address there is no page to show in its place either.
    const bool hasAddress = canOpenOnline();
    // The local text was queued before this call, so html is empty here only if that text was
    // empty too.
    if (m_html.isEmpty() && hasAddress)
        m_showRemotePage = true;
    // A missing address is reported first, even with a stored copy. With an address, a stored copy
    // clears the status, and only the built-in text is marked as unavailable online.
    m_status = !hasAddress ? localized("privacy_policy_no_address") : hadStoredCopy ? QString() : localized("privacy_policy_unavailable");
    emit changed();
}

void PrivacyPolicyViewer::openOnlinePolicy()
{
    const QUrl url = policyUrl();
    if (url.isValid())
        m_s.openUrl(url);
}

} // namespace sz::settings
