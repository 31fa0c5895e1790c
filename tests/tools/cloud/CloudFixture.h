/*
 * Lets a test stage cloud files and bring a CloudOptimizerManager to a finished scan or run.
 * file() puts a file in the cloud folder and rewrites the states file, which the manager reaches
 * through CountingDrive and the provider inside it. services() gives the manager pointers and
 * callbacks into the fixture, so the fixture must outlive the manager. The waiting helpers run the
 * Qt event loop, because results arrive as signals and callbacks.
 */
#pragma once

#include "core/CleanupReport.h"
#include "platform/CloudDrive.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "tools/cloud/CloudOptimizerManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace sz::test {

// A cloud folder with its states file, the fixture provider over it, and the services a
// manager takes; reports posted and engine lines are collected.
struct CloudFixture {
    QTemporaryDir tmp;
    QString root = tmp.path() + QStringLiteral("/Cloud");
    QString states = tmp.path() + QStringLiteral("/states.json");
    QJsonArray files;
    Defaults defaults;
    NotificationCenter center;
    QList<CleanupReport> reports;
    QStringList lines;
    QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(12, 0));

    // Counts the client's listings; a listing can be held until released.
    struct CountingDrive final : CloudDrive {
        explicit CountingDrive(QString states) : inner(std::move(states)) {}
        QList<CloudRoot> roots() const override { return inner.roots(); }
        // Counts before it takes the lock, so a held listing is already in the number. The stop
        // token is not looked at while held; only release() lets the call go on.
        QList<CloudLocalCopy> localCopies(std::stop_token stop) const override
        {
            ++listings;
            std::unique_lock l(m);
            cv.wait(l, [this] { return !held; });
            return inner.localCopies(stop);
        }
        CloudEvictResult evict(const QString& path) override { return inner.evict(path); }
        void hold()
        {
            std::lock_guard l(m);
            held = true;
        }
        void release()
        {
            {
                // The lock ends before the notification, so a woken listing can take the mutex at
                // once.
                std::lock_guard l(m);
                held = false;
            }
            cv.notify_all();
        }
        FixtureCloudDrive inner;
        mutable std::atomic<int> listings{0};
        mutable std::mutex m;
        mutable std::condition_variable cv;
        bool held = false;
    } drive{states};

    CloudFixture()
    {
        QDir().mkpath(root);
        // Gives a test that adds no files a valid states file with an empty list.
        write();
        center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports << *r;
        });
    }
    // A listing still held here would otherwise wait for ever.
    ~CloudFixture() { drive.release(); }

    // A file of the cloud folder and its state.
    void file(const QString& rel, qint64 size, QJsonObject state = {})
    {
        const QString path = root + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.exists()) {
            f.open(QIODevice::WriteOnly);
            f.resize(size); // sparse: the logical size is what counts
            f.close();
        }
        state.insert(QStringLiteral("path"), rel);
        // Defaults fill only missing keys: a status given as null stays null.
        if (!state.contains(QLatin1String("status")))
            state.insert(QStringLiteral("status"), QStringLiteral("current"));
        if (!state.contains(QLatin1String("uploaded")))
            state.insert(QStringLiteral("uploaded"), true);
        files.append(state);
        write();
    }
    // Entries appended to files directly reach the states file only through this call.
    void write()
    {
        QFile f(states);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(QJsonObject{{"provider", "Fixture Cloud"}, {"root", "Cloud"}, {"files", files}}).toJson());
    }

    cloud::CloudOptimizerServices services(int publishDelayMs = 0)
    {
        cloud::CloudOptimizerServices s;
        s.drive = &drive;
        s.defaults = &defaults;
        s.center = &center;
        s.logLine = [this](const QString& l) { lines << l; };
        // Reads the member at every call, so a test can move the time after the manager is built.
        s.now = [this] { return now; };
        s.publishDelayMs = publishDelayMs;
        return s;
    }

    // Asks the predicate once more after the loop, so a condition met just at the time limit still
    // counts.
    template <class Pred>
    static bool waitFor(Pred pred, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return pred();
    }
    static void spin(int ms)
    {
        waitFor([] { return false; }, ms);
    }
    static bool scanned(cloud::CloudOptimizerManager& m)
    {
        bool done = false;
        // Connected before the scan starts, so an early publication is not missed, and
        // disconnected afterwards because the lambda refers to a local variable.
        auto c = QObject::connect(&m, &cloud::CloudOptimizerManager::scanPublished, [&] { done = true; });
        m.startScan();
        const bool ok = waitFor([&] { return done; });
        QObject::disconnect(c);
        return ok;
    }
    static bool optimized(cloud::CloudOptimizerManager& m)
    {
        bool done = false;
        m.optimizeSelected([&] { done = true; });
        return waitFor([&] { return done; });
    }
};

inline QStringList namesOf(const QList<cloud::CloudFileItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.name;
    return out;
}

} // namespace sz::test
