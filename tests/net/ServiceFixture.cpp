/*
 * Wires a service client to the fixture's fakes and gathers what the client hands out. The fixture
 * stores the loopback server's address before it builds the client, and on teardown it lets both
 * executors finish and then runs queued events while the fakes still exist. Hook registrations and
 * captured log entries are each guarded by a mutex of their own object.
 */
#include "ServiceFixture.h"

#include "platform/MainThread.h"

namespace sz::test {

bool FakeHooks::registerIn(QStringList& list, const QString& id)
{
    if (!MainThread::isCurrent())
        registeredOffMainThread = true;
    std::lock_guard g(m_mutex);
    // A repeated id returns false and leaves the list unchanged, so registering "a" twice leaves
    // one element.
    if (list.contains(id))
        return false;
    list.append(id);
    return true;
}

CapturedEntries::CapturedEntries()
{
    Log::setEntrySink([this](const Log::Entry& e) {
        std::lock_guard g(m_mutex);
        m_entries.append(e);
    });
}

// The sink captures this, so it must be cleared before the members go.
CapturedEntries::~CapturedEntries() { Log::setEntrySink({}); }

QList<Log::Entry> CapturedEntries::entries() const
{
    std::lock_guard g(m_mutex);
    return m_entries;
}

QStringList CapturedEntries::messages(Log::Level level) const
{
    QStringList out;
    // Loops over a copy taken under the lock, so the mutex is free meanwhile.
    for (const Log::Entry& e : entries())
        if (e.level == level)
            out << e.message;
    return out;
}

QStringList CapturedEntries::allMessages() const
{
    QStringList out;
    for (const Log::Entry& e : entries())
        out << e.message;
    return out;
}

ServiceTest::ServiceTest()
{
    setOnline();
    ServiceAppInfo app;
    app.shortVersion = QStringLiteral("2.4.1");
    app.buildVersion = QStringLiteral("187");
    m_api = makeService(app);
}

ServiceTest::~ServiceTest()
{
    // Work started on the executors may still use the client; let it end first.
    VelkoraAPIService::executor().waitForDone();
    VelkoraAPIService::orderedExecutor().waitForDone();
    QCoreApplication::processEvents();
}

std::unique_ptr<VelkoraAPIService> ServiceTest::makeService(ServiceAppInfo app, std::chrono::milliseconds timeout)
{
    VelkoraAPIService::Services s;
    s.http = &http;
    s.defaults = &*defaults;
    s.clock = &clock;
    s.consent = &consent;
    s.host = &host;
    s.locale = &locale;
    s.hooks = &hooks;
    s.app = std::move(app);
    s.requestTimeout = timeout;
    return std::make_unique<VelkoraAPIService>(std::move(s));
}

} // namespace sz::test
