#pragma once

#include "app/DebugManager.h"
#include "app/SorvanaZirezuvApp.h"
#include "platform/NotificationCenter.h"

#include <QMetaObject>
#include <QUrl>

namespace sz {

class AppDelegate;
class Defaults;
class NoticesManager;
class VelkoraAPIService;

// How the shell reaches the services of the running application: the maker's service, the
// machine's facts, the update manager. Each service that lands later (notices, battery,
// background monitor, machine information) adds its call here.
SorvanaZirezuvApp::Hooks makeSceneHooks();
DebugManager::Environment makeDebugEnvironment();
// The notices' hooks into the shell: the unread count drives the delegate's badges (status icon
// and launcher), and the service client's accepted-suggestion notices (NoticeName::acceptedSuggestionNotice,
// posted on the main thread) reach the manager. Both end with the returned handles.
struct NoticesShellLinks {
    QMetaObject::Connection badge;
    ObserverHandle acceptedSuggestions;
};
NoticesShellLinks linkNoticesToShell(NoticesManager& notices, AppDelegate& delegate, NotificationCenter& center);
// The edition and interval the main window polls with.
inline constexpr const char* kNoticesPollingTarget = "zirezuv";
inline constexpr double kNoticesPollingInterval = 900;

// The best saved benchmark of this machine's own drives, sent when the ranking gates are open and
// the service has not had its score yet. Blocking: on a worker.
bool syncSavedBenchmark(VelkoraAPIService& api, Defaults& defaults, const QString& model);
// The synchronisation with the maker's service that the window's start runs, each step awaited
// before the next: the telemetry (pending snapshots flushed at most every six hours) and the
// ranking snapshot (none when the counters give none), the saved benchmark, the ranking
// positions, then both editions' accepted suggestions. Blocking: on the service's ordered worker.
void runStartupServerSync(
    VelkoraAPIService& api, Defaults& defaults, const QString& model, const std::optional<ZirezuvRankingSnapshot>& snapshot);

// The maker's support page, as the About screen links it: "/support.html" on the HTTPS site stored
// under "velkoraWebsiteBaseURL"; none while no site is set (the installed default).
std::optional<QUrl> supportPageUrl(const Defaults& defaults);

} // namespace sz
