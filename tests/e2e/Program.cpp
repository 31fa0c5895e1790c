#include "Program.h"

#include "app/Application.h"
#include "app/LanguageMenu.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/CleanupHistoryManager.h"
#include "core/Localized.h"
#include "net/PrivacyConsent.h"
#include "platform/AdminShell.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/SingleInstance.h"
#include "support/FakeSound.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "ui/ToolIntro.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

namespace sz::e2e {

// ---- the network ----

OfflineHttpClient::OfflineHttpClient()
    : m_thread([this] {
          // The lock is held for the whole loop except while a completion runs, so the queue and
          // flags are only touched under it.
          std::unique_lock lock(m_mutex);
          for (;;) {
              m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
              // An empty queue gets past the wait only when stopping. With stopping set and three
              // answers queued, the three are still delivered before the thread returns.
              if (m_queue.empty())
                  return;
              std::function<void()> next = std::move(m_queue.front());
              m_queue.pop_front();
              // The completion runs unlocked because it may call back into this client, for
              // instance start() for a follow-up request, and the mutex is not recursive.
              lock.unlock();
              next();
              lock.lock();
          }
      })
{
}

OfflineHttpClient::~OfflineHttpClient()
{
    // Has to come before m_stopping is set: it moves the held completions into the queue, which
    // the worker empties before it leaves. Otherwise their callers would never get an answer.
    releaseHeld();
    {
        std::lock_guard g(m_mutex);
        // Set under the mutex so that the worker cannot miss the change between testing its
        // condition and going to sleep, which would make the join wait forever.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void OfflineHttpClient::start(HttpRequest request, Completion done)
{
    std::lock_guard g(m_mutex);
    // Recorded before the holding test, so a request that is held is listed as well as one that
    // fails at once.
    m_urls << request.url.toString();
    m_requests << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.toString();
    // A request that arrives once stopping has begun is not held, since nothing would release it
    // any more.
    if (m_holding && !m_stopping) {
        m_held.push_back(std::move(done));
        return;
    }
    // The failure is queued and not delivered here, so the caller never has its completion run
    // inside its own call to start().
    m_queue.push_back([done = std::move(done)] {
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::TransportError;
        r.errorDescription = QStringLiteral("The network is unreachable.");
        done(std::move(r));
    });
    m_wake.notify_all();
}

QStringList OfflineHttpClient::requestedUrls() const
{
    std::lock_guard g(m_mutex);
    return m_urls;
}

void OfflineHttpClient::setHolding(bool holding)
{
    // Affects later requests only. Turning holding off here leaves those already held where they
    // are, until timeOutHeld() or releaseHeld() takes them.
    std::lock_guard g(m_mutex);
    m_holding = holding;
}

int OfflineHttpClient::heldCount() const
{
    std::lock_guard g(m_mutex);
    return int(m_held.size());
}

void OfflineHttpClient::timeOutHeld()
{
    // The list is swapped out under the lock and answered after it is dropped, since answer()
    // takes the same mutex. m_holding stays as it is.
    std::deque<Completion> held;
    {
        std::lock_guard g(m_mutex);
        held.swap(m_held);
    }
    answer(std::move(held), HttpResponse::Outcome::TimedOut, QStringLiteral("The request timed out."));
}

void OfflineHttpClient::releaseHeld()
{
    std::deque<Completion> held;
    {
        std::lock_guard g(m_mutex);
        // Cleared in the same locked step as the swap. Between two separate steps a new request
        // could enter the held list and be left there.
        m_holding = false;
        held.swap(m_held);
    }
    // What still waits ends as the real client's requests end when it shuts down.
    answer(std::move(held), HttpResponse::Outcome::Cancelled, QStringLiteral("The client shut down."));
}

// Queues one answer for each completion, in the order the requests came, for the worker to
// deliver. Call it without holding m_mutex.
void OfflineHttpClient::answer(std::deque<Completion> requests, HttpResponse::Outcome outcome, const QString& description)
{
    if (requests.empty())
        return;
    {
        std::lock_guard g(m_mutex);
        for (Completion& done : requests)
            m_queue.push_back([done = std::move(done), outcome, description] {
                HttpResponse r;
                r.outcome = outcome;
                r.errorDescription = description;
                done(std::move(r));
            });
    }
    m_wake.notify_all();
}

QStringList OfflineHttpClient::requests() const
{
    std::lock_guard g(m_mutex);
    return m_requests;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) { return sz::test::waitUntil(done, timeoutMs); }

// The condition never holds, so the wait lasts its full time while events go on being handled.
void pause(int ms) { sz::test::waitUntil([] { return false; }, ms); }

void selectLanguage(Program& p, const QString& code)
{
    // A failed ASSERT leaves this function only. The calling case carries on unless it checks for
    // a fatal failure itself.
    auto* menu = qobject_cast<LanguageMenu*>(p.composition().scene().languageMenuObject());
    ASSERT_NE(menu, nullptr);
    menu->selectLanguage(code);
    ASSERT_TRUE(waitFor([&] { return p.window().appLanguage() == code; }));
}

namespace {

QRectF sceneRectOf(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The item of the window of Qt Quick's type `type` with the text, shown whole, once it stays where
// it is: a menu that is still opening, or whose rows are still being laid out, moves them.
QQuickItem* settledControl(QQuickWindow* window, const char* type, const QString& text)
{
    // Starts one level above the content item where it has a parent, so that items beside the
    // content are searched too.
    QQuickItem* root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    const auto find = [&]() -> QQuickItem* {
        for (QQuickItem* i : sz::test::visualDescendants(root)) {
            if (!i->inherits(type) || i->property("text").toString() != text || !i->isEnabled() || i->width() <= 0)
                continue;
            // Opacity and visibility are checked up through the ancestors, because a child of a
            // menu that is fading in reports its own opacity as 1 while the menu's is still lower.
            bool shown = true;
            for (const QQuickItem* a = i; a && shown; a = a->parentItem())
                shown = a->isVisible() && a->opacity() > 0.99;
            if (shown)
                return i;
        }
        return nullptr;
    };
    QQuickItem* item = nullptr;
    QRectF place;
    // Needs two looks in a row, 150 ms apart, that find the same item in the same rectangle. An
    // item first seen at y 40 and then at y 52 is noted again at 52 and needs a further look. The
    // earlier pointer is only compared here, since the item may have been replaced meanwhile.
    waitFor([&] {
        QQuickItem* now = find();
        if (now && now == item && sceneRectOf(now) == place)
            return true;
        item = now;
        place = item ? sceneRectOf(item) : QRectF();
        sz::test::waitUntil([] { return false; }, 150);
        return false;
    });
    // Measured once more after the wait. If time ran out, the item of the last look is still
    // returned when it has not moved since; with no match at that look the result is null.
    return item && sceneRectOf(item) == place ? item : nullptr;
}

void clickOn(QQuickWindow* window, QQuickItem* item)
{
    // The mouse event takes window coordinates, which the scene's coordinates are, so the centre
    // is mapped to the scene and not to the item's parent.
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRectOf(item).center().toPoint());
}

} // namespace

void chooseFromApplicationMenu(Program& p, const QString& entry)
{
    QQuickWindow* window = p.quickWindow();
    // The title is looked up in the current language and must match exactly. The entry is compared
    // as passed, so the caller gives it in the language shown.
    QQuickItem* menu = settledControl(window, "QQuickMenuBarItem", localized("title"));
    ASSERT_NE(menu, nullptr) << "the menu bar shows no application menu";
    clickOn(window, menu);
    // Searched for only after the click, since an entry does not count as shown until its menu is
    // open and opaque.
    QQuickItem* item = settledControl(window, "QQuickMenuItem", entry);
    ASSERT_NE(item, nullptr) << "the application menu shows no entry " << entry.toStdString();
    clickOn(window, item);
}

// ---- QML warnings ----

namespace {

// A message of the QML engine or of a screen's own script: the engine's categories, or a text
// or origin that names one of the program's documents.
bool isQmlWarning(const QMessageLogContext& context, const QString& message)
{
    // The category and the file may be null in a message's context, hence the empty fallbacks.
    const QLatin1String category(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js") || category.startsWith(QLatin1String("qt.qml")))
        return true;
    const QLatin1String file(context.file ? context.file : "");
    if (file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js")))
        return true;
    // Anchored at the start: "qrc:/a/View.qml:12: TypeError" matches, while a message that merely
    // mentions a QML file further on does not.
    static const QRegularExpression document(QStringLiteral("^(qrc:|file:)\\S*\\.(qml|js)\\b|^QQml(Component|Expression)\\b|^<Unknown File>"));
    return document.match(message).hasMatch();
}

// A message handler is a plain function and carries no state, so the one to hand on to is kept in
// this static.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Fails the running case on every QML warning, wherever it was given, and hands every message
// on to the handler that was in place.
void failOnQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages pass without failing, so a script's console.log does no harm to a
    // case; warnings and anything graver count.
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(context, message))
        ADD_FAILURE() << "QML warning: " << message.toStdString();
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, message);
}

} // namespace

// ---- the program ----

Program::Program(const std::function<void(Defaults&)>& settings, Network network, Desktop desktop)
{
    // Installed before anything else, so that warnings given while the scene is being built fail
    // the case too.
    previousHandler() = qInstallMessageHandler(&failOnQmlWarning);
    m_http.setHolding(network == Network::stalled);
    m_fixture = std::make_unique<FixtureHome>(sz::test::homeDir());

    // A user who has run the program before: the consent notice answered (declined, so nothing
    // identifies the machine) and the permission set-up done.
    Defaults& d = Defaults::standard();
    d.setString(QStringLiteral("velkoraPrivacyConsentVersion"), QString::fromLatin1(SorvanaZirezuvApp::kCurrentPrivacyConsentVersion));
    sz::prefs::write(d, sz::prefs::appStoreTelemetryConsent, QString::fromLatin1(DefaultsPrivacyConsent::kDeclinedAnswer));
    d.setBool(QStringLiteral("permissionSetupCompleted"), true);
    // Runs after the defaults above, so a case can override them, for example by setting
    // permissionSetupCompleted back to false.
    if (settings)
        settings(d);
    d.flush();

    // The completion sound stands in too: the machine's one outlives the application in the
    // process-wide feedback and ends the process in its destructor after the last case.
    static test::FakeSoundLibrary sounds(true, true);
    // The library is static because this pointer is not reset by the destructor and has to stay
    // valid after this Program is gone.
    SoundLibrary::setShared(&sounds);
    HttpClient::setShared(&m_http);
    AdminShell::setShared(&m_admin);
    Authenticator::setShared(&m_authenticator);

    // The cast is unchecked: the process must already have made its application object, and as a
    // QApplication.
    auto& app = static_cast<QApplication&>(*QCoreApplication::instance());
    // As `main` names the program to the desktop.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
    // Made before the composition, which gets a plain pointer to it, and therefore released after
    // it.
    m_instance = std::make_unique<SingleInstance>(Defaults::standardFilePath());
    m_composition = std::make_unique<ApplicationComposition>(
        app, ApplicationComposition::Options{
                 .systemTrayAvailable = desktop.systemTray, .scanTimer = &m_scanTimer, .instance = m_instance.get()});
    if (!m_composition->window())
        throw std::runtime_error("the main window could not be made");
    m_composition->launch();
    // Clicks and routing need an exposed window and a detail loader, so the constructor waits for
    // both, up to kWaitMs.
    waitFor([this] { return quickWindow()->isExposed() && detailLoader() != nullptr; });
}

Program::~Program()
{
    // The program's workers waiting on a held request are free to end with it.
    m_http.releaseHeld();
    m_composition->finish();
    m_composition.reset();
    m_instance.reset();
    Authenticator::setShared(nullptr);
    AdminShell::setShared(nullptr);
    HttpClient::setShared(nullptr);
    // Restored last, so QML warnings given during shutdown still fail the case.
    qInstallMessageHandler(previousHandler());
}

ToolManagers& Program::tools() { return m_composition->scene().toolManagers(); }
window::ZirezuvWindowState& Program::window() { return m_composition->scene().windowState(); }
QQuickWindow* Program::quickWindow() const { return m_composition->window(); }
Defaults& Program::defaults() { return Defaults::standard(); }

QQuickItem* Program::root() const { return quickWindow()->contentItem(); }
QQuickItem* Program::find(const QString& objectName) const { return sz::test::findItem(root(), objectName); }
// Looked up by name on each call and not kept, so the result reflects the tree as it is now.
QQuickItem* Program::detailLoader() const { return find(QStringLiteral("detailLoader")); }

QQuickItem* Program::screen() const
{
    QQuickItem* loader = detailLoader();
    if (!loader)
        return nullptr;
    return qvariant_cast<QQuickItem*>(loader->property("item"));
}

QQuickItem* Program::routeTo(ZirezuvSidebarItem item)
{
    // Loader.Ready is 1. Routing to another row makes a new screen: wait for one that is not the
    // screen shown before (a row already shown keeps its screen).
    auto ready = [this]() -> QQuickItem* {
        QQuickItem* loader = detailLoader();
        return loader && loader->property("status").toInt() == 1 ? screen() : nullptr;
    };
    // Read before the selection changes; afterwards it would always be equal, and the wait could
    // not tell the old screen from the new one.
    const bool same = window().selection() == item;
    // The QPointer turns null when the old screen is destroyed. A plain pointer could equal a new
    // screen made at the same address, which would then be rejected until the wait ran out.
    QPointer<QQuickItem> before = same ? nullptr : ready();
    window().selectItem(sidebar::rawValue(item));
    QQuickItem* shown = nullptr;
    waitFor([&] {
        shown = ready();
        // Just after the row changes, the loader may still report the old screen as ready, so that
        // one is refused.
        if (shown && !same && before && shown == before.data())
            shown = nullptr;
        return shown != nullptr;
    });
    return shown;
}

QString Program::documentOf(QObject* item)
{
    if (!item)
        return {};
    // An object that QML did not make has no context and gives an empty string, as null does.
    QQmlContext* context = qmlContext(item);
    return context ? context->baseUrl().toString() : QString();
}

QList<ui::ToolIntroController*> Program::shownIntros(QQuickItem* screen) const
{
    QList<ui::ToolIntroController*> out;
    if (!screen)
        return out;
    for (ui::ToolIntroController* c : screen->findChildren<ui::ToolIntroController*>()) {
        // The controller is not an item itself; its parent is the card. A card still fading out,
        // at opacity 0.2 say, counts as shown.
        auto* card = qobject_cast<QQuickItem*>(c->parent());
        if (card && card->isVisible() && card->opacity() > 0)
            out << c;
    }
    return out;
}

const CleanupReport* Program::shownReport() const
{
    const auto& r = m_composition->scene().windowState().activeCleanupReport();
    // Points into the window state's own optional, so it holds only as long as that report stays
    // the active one. Fetch it again after running the event loop.
    return r ? &*r : nullptr;
}

bool Program::reportSheetShown() const
{
    QQuickItem* sheet = find(QStringLiteral("cleanupReportSheet"));
    // The sheet can exist with nothing loaded in it, so its item is checked as well as its
    // visibility.
    return sheet && sheet->property("item").value<QObject*>() != nullptr && sheet->isVisible();
}

QStringList Program::reportCardTitles() const
{
    QStringList out;
    // Walks the tree depth first, parent before children, so the titles come in the order of the
    // child items. A std::function is used because the lambda calls itself.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* in) {
        for (QQuickItem* c : in->childItems()) {
            if (c->objectName() == QLatin1String("reportStatTitle"))
                out << c->property("text").toString();
            collect(c);
        }
    };
    if (QQuickItem* sheet = find(QStringLiteral("cleanupReportSheet")))
        collect(sheet);
    return out;
}

const CleanupReport* Program::historyRecord(ZirezuvSidebarItem tool, int since) const
{
    // With since 5 and 7 records now, only indexes 0 and 1 are looked at. If no record was added
    // the loop does not run and the result is null. The pointer refers into the shared list, so
    // use it before the history changes.
    const QList<CleanupReport>& reports = CleanupHistoryManager::shared().reports();
    // Newest first: the records made since are the first ones.
    for (int i = 0; i < reports.size() - since; ++i)
        if (reports[i].tool() == tool)
            return &reports[i];
    return nullptr;
}

// Take this before an action and pass it to historyRecord() as since, to find what the action
// added.
int Program::historyCount() const { return int(CleanupHistoryManager::shared().reports().size()); }

QImage Program::grab() const { return quickWindow()->grabWindow(); }

QStringList Program::busyTools()
{
    // An accessor that gives null leaves its tool out, so a tool without a manager counts as idle.
    // An empty list means that none of the checks below found work under way.
    ToolManagers& t = tools();
    QStringList busy;
    auto check = [&](const char* name, bool b) {
        if (b)
            busy << QString::fromLatin1(name);
    };
    if (auto* m = t.madeCaches())
        check("caches", m->isScanning());
    if (auto* m = t.madeTrashDownloads())
        check("trash", m->isScanning());
    if (auto* m = t.madeLargeFiles())
        check("largeFiles", m->isScanning());
    if (auto* m = t.madeDuplicateFiles())
        check("duplicates", m->isScanning());
    if (auto* m = t.madeOldFiles())
        check("oldFiles", m->isScanning());
    if (auto* m = t.madePrivacy())
        check("privacy", m->isScanning());
    if (auto* m = t.madeLipo())
        check("thinning", m->isScanning());
    if (auto* m = t.madeBgServices())
        check("services", m->isLoading());
    // Two kinds of work count here, as for maintenance below: either one alone makes the tool
    // busy.
    if (auto* m = t.madeStorage())
        check("storage", m->isWorking() || m->isLoading());
    if (auto* m = t.madeRam())
        check("ram", m->isOptimizing());
    if (auto* m = t.madeMaintenance())
        check("maintenance", m->isScanning() || m->isExecuting());
    if (auto* m = t.madeCloudOptimizer())
        check("cloud", m->isScanning());
    if (auto* m = t.madeNetworkScanner())
        check("shares", m->isScanning());
    return busy;
}

} // namespace sz::e2e
