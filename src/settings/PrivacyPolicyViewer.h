#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <functional>

namespace sz {
class Clock;
class Defaults;
class HttpClient;
} // namespace sz

namespace sz::settings {

// The privacy policy sheet's state: at every load the copy last fetched for the interface
// language (or its built-in document) at once, then one fetch of the page, which replaces the
// text and is stored when it is accepted. A failed fetch leaves the text as it is.
class PrivacyPolicyViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html NOTIFY changed)
    Q_PROPERTY(bool hasHtml READ hasHtml NOTIFY changed)
    Q_PROPERTY(bool showRemotePage READ showRemotePage NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QUrl policyUrl READ policyUrl NOTIFY changed)
    // The page has an address to open in the browser; without one the open-online button is not
    // offered and the status says why.
    Q_PROPERTY(bool canOpenOnline READ canOpenOnline NOTIFY changed)
public:
    struct Services {
        Defaults* defaults = nullptr; // nullptr: Defaults::standard()
        HttpClient* http = nullptr;   // nullptr: HttpClient::shared()
        Clock* clock = nullptr;       // nullptr: the system clock
        // Runs a job off the main thread (none: the shared thread pool).
        std::function<void(std::function<void()>)> background;
        // Opens an address in the user's browser (none: the desktop's).
        std::function<void(const QUrl&)> openUrl;
    };

    explicit PrivacyPolicyViewer(QObject* parent = nullptr);
    PrivacyPolicyViewer(Services services, QObject* parent = nullptr);

    QString html() const { return m_html; }
    bool hasHtml() const { return !m_html.isEmpty(); }
    bool showRemotePage() const { return m_showRemotePage; }
    QString status() const { return m_status; }
    QUrl policyUrl() const;
    bool canOpenOnline() const { return policyUrl().isValid(); }

    // The loading flow of one appearance.
    Q_INVOKABLE void load();
    // Opens the page in the browser; the sheet stays.
    Q_INVOKABLE void openOnlinePolicy();

    // The two ends of the fetch (main thread).
    void applyFetchedPolicy(const QString& html);
    void applyFetchFailure(bool hadStoredCopy);

signals:
    void changed();

private:
    Defaults& defaults() const;
    QString languageCode() const;

    Services m_s;
    QString m_html;
    bool m_showRemotePage = false;
    QString m_status;
};

} // namespace sz::settings
