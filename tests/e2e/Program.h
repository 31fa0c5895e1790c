#pragma once

// The assembled program over the fixture home: the same composition `main` builds (the scene with
// its tool managers and window state, the QML engine, the delegate, the main window), offscreen
// and launched, with stand-ins only for the network and the steps that need root (the privileged
// helper and the authentication prompt).

#include "FixtureHome.h"

#include "core/SidebarItem.h"
#include "platform/HttpClient.h"
#include "scan/ScanTimer.h"
#include "support/FakeAdminShell.h"
#include "support/FakeAuthenticator.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QQuickWindow;

namespace sz {
class ApplicationComposition;
class CleanupReport;
class Defaults;
class SingleInstance;
class ToolManagers;
namespace window {
class ZirezuvWindowState;
}
namespace ui {
class ToolIntroController;
}
} // namespace sz

namespace sz::e2e {

// The network as a machine without one sees it: every request fails at once, on a thread of its
// own as the real client answers. The addresses asked for are kept, and each request as its
// method and address ("POST https://…").
// Holding, it is a service that takes every request and never answers: each waits until the case
// lets it time out, as the real client ends it once nothing moved for its time-out.
class OfflineHttpClient final : public HttpClient {
public:
    OfflineHttpClient();
    ~OfflineHttpClient() override;
    void start(HttpRequest request, Completion done) override;
    QStringList requestedUrls() const;
    QStringList requests() const;

    void setHolding(bool holding);
    int heldCount() const;
    // The requests held now fail as timed out; the ones that come later are held again.
    void timeOutHeld();
    // Holds no more, and what it held ends as when the client shuts down.
    void releaseHeld();

private:
    void answer(std::deque<Completion> requests, HttpResponse::Outcome outcome, const QString& description);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    QStringList m_urls;
    bool m_holding = false;
    std::deque<Completion> m_held;
    QStringList m_requests;
    bool m_stopping = false;
    std::thread m_thread;
};

// How long the cases wait for the program at most (a loaded machine is slow; nothing asserts on
// how long anything took).
inline constexpr int kWaitMs = 90000;

// Runs the event loop until `done` holds, at most kWaitMs; whether it held.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs);
// Runs the event loop for `ms` milliseconds, for what must have had its time to happen (or not).
void pause(int ms);

class Program;
// Picks a language from the window's language menu, as a user does, and waits until it holds.
void selectLanguage(Program& p, const QString& code);
// Clicks the application's menu in the window's menu bar, then its entry of that text.
void chooseFromApplicationMenu(Program& p, const QString& entry);

// The global scan's timer with its fixed pauses (the start's two seconds, the second between
// steps) run ten times faster. Its polls keep their interval, since the scan counts its waits for
// a tool in polls and a shorter one would give a slow machine less time for each tool.
// Holding, it keeps what is scheduled until released: a run stands where it is (at its start's
// pause, say) for as long as a case needs to look at it.
class QuickPauseScanTimer final : public scan::ScanTimer {
public:
    std::chrono::milliseconds elapsed() const override { return m_steady.elapsed(); }
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        const Id id = ++m_lastId;
        if (m_holding) {
            m_held.push_back({id, delay, std::move(fn)});
            return id;
        }
        m_running[id] = forward(id, delay, std::move(fn));
        return id;
    }
    void cancel(Id id) override
    {
        std::erase_if(m_held, [id](const Held& h) { return h.id == id; });
        if (const auto it = m_running.find(id); it != m_running.end()) {
            m_steady.cancel(it->second);
            m_running.erase(it);
        }
    }
    void hold() { m_holding = true; }
    void release()
    {
        m_holding = false;
        for (Held& h : std::exchange(m_held, {}))
            m_running[h.id] = forward(h.id, h.delay, std::move(h.fn));
    }

private:
    struct Held {
        Id id;
        std::chrono::milliseconds delay;
        std::function<void()> fn;
    };
    Id forward(Id id, std::chrono::milliseconds delay, std::function<void()> fn)
    {
        return m_steady.schedule(delay >= std::chrono::milliseconds(1000) ? delay / 10 : delay, [this, id, fn = std::move(fn)] {
            m_running.erase(id);
            fn();
        });
    }

    scan::SteadyScanTimer m_steady;
    bool m_holding = false;
    Id m_lastId = 0;
    std::vector<Held> m_held;
    std::map<Id, Id> m_running; // our id to the steady timer's
};

// What the desktop the program starts on offers.
struct Desktop {
    // A system tray: the status item, and the program's keeping running with its window closed.
    bool systemTray = false;
};

class Program {
public:
    enum class Network {
        offline, // every request fails at once
        stalled, // every request is taken and held (OfflineHttpClient's holding)
    };
    // Lays the fixture out in the process's home, writes the settings a returning user has (the
    // consent answered, the permission set-up done) and then `settings`, installs the stand-ins,
    // builds the composition and launches it on `desktop`, with the network as `network` has it.
    explicit Program(const std::function<void(Defaults&)>& settings = {}, Network network = Network::offline, Desktop desktop = {});
    Program(const std::function<void(Defaults&)>& settings, Desktop desktop) : Program(settings, Network::offline, desktop) {}
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    FixtureHome& fixture() { return *m_fixture; }
    ApplicationComposition& composition() { return *m_composition; }
    ToolManagers& tools();
    window::ZirezuvWindowState& window();
    QQuickWindow* quickWindow() const;
    Defaults& defaults();
    test::FakeAdminShell& admin() { return m_admin; }
    test::FakeAuthenticator& authenticator() { return m_authenticator; }
    // The run's claim on its settings file, as `main` makes it.
    SingleInstance& instance() { return *m_instance; }
    OfflineHttpClient& http() { return m_http; }
    QuickPauseScanTimer& scanTimer() { return m_scanTimer; }

    // The window's content, and an item of it by object name.
    QQuickItem* root() const;
    QQuickItem* find(const QString& objectName) const;
    // The detail pane's loader and the screen it shows now (null while none is loaded).
    QQuickItem* detailLoader() const;
    QQuickItem* screen() const;
    // Selects the row and waits until the detail pane shows a loaded screen for it; the screen.
    QQuickItem* routeTo(ZirezuvSidebarItem item);
    // The document a screen was made from ("qrc:/…/LargeFilesView.qml"); the not-available
    // screen and the maintenance notice are made inside the detail pane's own document.
    static QString documentOf(QObject* item);
    // The intro cards of the screen that show now.
    QList<ui::ToolIntroController*> shownIntros(QQuickItem* screen) const;

    // The report the window's sheet shows now, if any, and whether the sheet is on screen.
    const CleanupReport* shownReport() const;
    bool reportSheetShown() const;
    // The titles of the sheet's cards ("Items Removed", "Space Freed", …), left to right.
    QStringList reportCardTitles() const;
    // The cleanup history's newest record of the tool made after `since` records were there.
    const CleanupReport* historyRecord(ZirezuvSidebarItem tool, int since) const;
    int historyCount() const;

    // The tools the window can run or follow that are at work now (scanning, cleaning, loading).
    QStringList busyTools();

    // The window as a picture, rendered now.
    QImage grab() const;

private:
    std::unique_ptr<FixtureHome> m_fixture;
    OfflineHttpClient m_http;
    test::FakeAdminShell m_admin;
    test::FakeAuthenticator m_authenticator;
    QuickPauseScanTimer m_scanTimer;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<ApplicationComposition> m_composition;
};

} // namespace sz::e2e
