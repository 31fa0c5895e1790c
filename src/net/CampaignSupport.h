#pragma once

#include "net/ServiceRecords.h"

#include <QObject>
#include <QStringList>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace sz {

// What the campaign popup asks of C++: which pages may load inside the application (https pages
// of the service's own host; nothing else), opening everything else in the user's browser, and
// whether a web view is available at all.
class CampaignSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool webViewAvailable READ webViewAvailable CONSTANT)
public:
    explicit CampaignSupport(QObject* parent = nullptr);
    static CampaignSupport* create(QQmlEngine*, QJSEngine*);

    // A web view can be made: the build has Qt WebEngine and it was prepared before the
    // application object (see prepareCampaignWebView).
    bool webViewAvailable() const;
    Q_INVOKABLE bool isInAppURL(const QUrl& url) const;
    // Opens a web or mail link in the user's browser; any other scheme is refused (false).
    Q_INVOKABLE bool openExternally(const QUrl& url) const;
    Q_INVOKABLE QVariantMap campaignValue(const QVariantMap& campaign) const { return campaign; }

    // Tests replace the browser.
    static void setExternalOpener(std::function<bool(const QUrl&)> opener);
};

// Makes the web view usable: call before the application object is created. Without Qt
// WebEngine in the build, or without its QML module among the system's (the package only
// recommends it), it does nothing and the popup offers the browser instead. When the process runs
// as root, Chromium's sandbox cannot start; it is switched off then (pages load with JavaScript
// off, and only from the service's own https host).
void prepareCampaignWebView();
// The same, with the module looked for under `qmlImportRoots`; whether the web view can be made.
bool prepareCampaignWebView(const QStringList& qmlImportRoots);

} // namespace sz
