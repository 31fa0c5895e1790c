// Whether the window answers while a large Trash is listed and emptied: the program's own
// composition (the one `main` builds and the end-to-end suite drives), offscreen, over the
// end-to-end fixture home with ENTRIES more entries in its Trash, each with its record, put there a
// month ago. Trash & Downloads is opened (its scan starts on arrival), then everything it selected
// is removed with its Remove Selected, as a user does.
//
// All the while a probe thread asks the main thread to answer, as a window manager's _NET_WM_PING
// does: it posts a call to the main thread's event loop, waits for it to run, waits 20 ms and asks
// again. Printed per phase: the number of probes, the slowest answer and how many took longer
// than 200 ms; with --trace each answer slower than that, with when it was asked.
//
//   build/test/bench/trash-window [--entries 100000] [--trace]
//
// Each phase ends a second after the tool says it is done, so what the window does with the
// result (the list, the figures, Home's cards) is in it.
#include "common/TableOutput.h"
#include "e2e/Program.h"

#include "app/ToolManagers.h"
#include "core/SidebarItem.h"
#include "platform/Allocator.h"
#include "platform/Defaults.h"
#include "support/TestEnvironment.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Steady = std::chrono::steady_clock;

namespace {

FILE* g_out = stdout;

// One answer of the main thread: when it was asked (ms since the start) and how long it took.
struct Answer {
    double askedMs = 0;
    double tookMs = 0;
};

class Probe {
public:
    explicit Probe(QObject* mainThreadObject) : m_target(mainThreadObject), m_start(Steady::now())
    {
        m_thread = std::thread([this] { run(); });
    }
    ~Probe()
    {
        {
            std::lock_guard g(m_s->mutex);
            m_s->stopping = true;
        }
        m_s->wake.notify_all();
        m_thread.join();
    }
    // The answers since the last call.
    std::vector<Answer> take()
    {
        std::lock_guard g(m_s->mutex);
        return std::exchange(m_s->answers, {});
    }

private:
    // Shared with the calls posted, which may run after the probe is gone.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<Answer> answers;
        quint64 answered = 0;
        bool stopping = false;
    };

    void run()
    {
        const std::shared_ptr<State> s = m_s;
        std::unique_lock lock(s->mutex);
        for (quint64 n = 1; !s->stopping; ++n) {
            const auto asked = Steady::now();
            lock.unlock();
            QMetaObject::invokeMethod(
                m_target,
                [s, n] {
                    std::lock_guard g(s->mutex);
                    s->answered = n;
                    s->wake.notify_all();
                },
                Qt::QueuedConnection);
            lock.lock();
            s->wake.wait(lock, [&] { return s->answered >= n || s->stopping; });
            if (s->answered < n)
                return;
            s->answers.push_back({std::chrono::duration<double, std::milli>(asked - m_start).count(),
                std::chrono::duration<double, std::milli>(Steady::now() - asked).count()});
            s->wake.wait_for(lock, std::chrono::milliseconds(20), [&] { return s->stopping; });
        }
    }

    QObject* m_target;
    Steady::time_point m_start;
    std::shared_ptr<State> m_s = std::make_shared<State>();
    std::thread m_thread;
};

// ENTRIES small files in the fixture's Trash, each with its record, deleted a month ago.
bool fillTrash(const QString& home, int entries)
{
    const QByteArray files = QFile::encodeName(home + QStringLiteral("/.local/share/Trash/files"));
    const QByteArray info = QFile::encodeName(home + QStringLiteral("/.local/share/Trash/info"));
    QDir().mkpath(QFile::decodeName(files));
    QDir().mkpath(QFile::decodeName(info));
    const QByteArray date = QDateTime::currentDateTime().addDays(-30).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1();
    const std::string content(700, 'x');
    for (int i = 0; i < entries; ++i) {
        const std::string name = "entry-" + std::to_string(i) + ".txt";
        const std::string path = files.toStdString() + "/" + name;
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, content.data(), content.size() - size_t(i % 300)) < 0)
            return false;
        ::close(fd);
        const std::string record = "[Trash Info]\nPath=/home/u/Documents/" + name + "\nDeletionDate=" + date.toStdString() + "\n";
        fd = ::open((info.toStdString() + "/" + name + ".trashinfo").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, record.data(), record.size()) < 0)
            return false;
        ::close(fd);
    }
    return true;
}

// Runs the event loop until `done` holds, then one second more.
void runUntil(const std::function<bool()>& done)
{
    sz::e2e::waitFor(done, 30 * 60 * 1000);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void report(const char* phase, double seconds, const std::vector<Answer>& answers, bool trace)
{
    double slowest = 0;
    int over = 0;
    for (const Answer& a : answers) {
        slowest = std::max(slowest, a.tookMs);
        over += a.tookMs > 200 ? 1 : 0;
    }
    std::fprintf(g_out, "%-8s %8.1f s %7zu probes   slowest %8.1f ms   over 200 ms: %d\n", phase, seconds, answers.size(), slowest, over);
    if (trace)
        for (const Answer& a : answers)
            if (a.tookMs > 200)
                std::fprintf(g_out, "           asked at %9.1f ms, answered after %8.1f ms\n", a.askedMs, a.tookMs);
    std::fflush(g_out);
}

int run(int entries, bool trace)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_trashdownloads"), true); });
    if (!fillTrash(p.fixture().home(), entries)) {
        std::fprintf(stderr, "the Trash could not be filled\n");
        return 1;
    }
    // On disk before anything is timed, as a Trash that has been there a while is: a file whose
    // blocks are not written yet goes without the file system freeing any, and a file system that
    // discards what it frees makes each removal of one that is wait for the device.
    ::sync();
    // The window settles before anything is timed.
    runUntil([] { return true; });
    Probe probe(qApp);
    probe.take();

    QElapsedTimer phase;
    phase.start();
    if (!p.routeTo(ZirezuvSidebarItem::trashDownloads)) {
        std::fprintf(stderr, "Trash & Downloads did not open\n");
        return 1;
    }
    trash::TrashDownloadsManager* m = p.tools().madeTrashDownloads();
    runUntil([&] { return m && m->hasScanned() && !m->isScanning(); });
    const double listedSeconds = phase.elapsed() / 1000.0;
    report("listing", listedSeconds, probe.take(), trace);
    if (!m || m->allTrashItems().size() < entries) {
        std::fprintf(stderr, "the Trash lists %lld entries\n", m ? qint64(m->allTrashItems().size()) : 0LL);
        return 1;
    }
    std::fprintf(g_out, "         %lld entries listed, %d selected\n", qint64(m->allTrashItems().size()), m->selectedItemCount());

    phase.restart();
    bool cleaned = false;
    QObject::connect(m, &trash::TrashDownloadsManager::cleanFinished, m, [&cleaned] { cleaned = true; });
    m->removeSelected();
    runUntil([&] { return cleaned; });
    report("emptying", phase.elapsed() / 1000.0, probe.take(), trace);
    std::fprintf(g_out, "         %lld entries left\n", qint64(m->allTrashItems().size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    sz::keepAllocatorFootprintFlat();
    int entries = 100000;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--entries" && i + 1 < argc)
            entries = std::atoi(argv[++i]);
        else if (a == "--trace")
            trace = true;
        else {
            std::fprintf(stderr, "usage: %s [--entries N] [--trace]\n", argv[0]);
            return 2;
        }
    }
    // The table alone on standard output; the program's own log lines go nowhere.
    g_out = sz::bench::tableOutputAlone();
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/sz-trash-window-XXXXXX"));
    if (!home.isValid())
        return 2;
    sz::test::useHome(home.path());
    QApplication app(argc, argv);
    return run(entries, trace);
}
