#pragma once

#include "core/ScanDepth.h"
#include "core/ToolStatus.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace sz {

// What every tool's manager is to the program around it. The scan queue, the window's abort of a
// scan and Home read a tool through these calls, so "the scan ended" means one thing everywhere:
// the tool called the `done` it was handed when the scan began. What its sidebar row and scan
// panel entry show, it publishes as its status.
class Tool : public StatusSource {
public:
    enum class State { idle, scanning, scanned, cleaning };

    // Starts a scan at `depth` (a tool without depths ignores it). `done` is called once, on the
    // main thread, when this scan is no longer running, however it ended: its result published,
    // cancelled, replaced by a newer scan that has ended too, or at once when none could start.
    virtual void beginScan(ScanDepth depth, std::function<void()> done) = 0;
    // Ends the running scan without a result, as the screen's stop does; nothing when none runs.
    virtual void cancelScan() = 0;
    virtual bool isScanning() const = 0;
    virtual bool hasScanned() const = 0;
    virtual bool isCleaning() const { return false; }
    // What the tool's own clean-up would remove now, in bytes (0 for a tool that removes nothing).
    virtual qint64 selectedBytes() const = 0;
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go. Nothing for a tool the global scan does not mark.
    virtual void clearScanMarkers() {}
    // The abort of everything stops its scan; a tool that runs more than a scan stops that too. A
    // tool that is not scanning keeps what it shows: the abort comes with every close of the
    // window too, and the window opened again from the tray shows the results it had.
    void abortWork() override
    {
        if (isScanning())
            cancelScan();
    }
    // The program came back to the front: a tool that reads places closed to it without Full Disk
    // Access checks that access again.
    virtual void checkAccessAgain() {}

    State state() const
    {
        if (isCleaning())
            return State::cleaning;
        if (isScanning())
            return State::scanning;
        return hasScanned() ? State::scanned : State::idle;
    }

protected:
    ~Tool() = default;
};

// Calls `done` once when `manager` no longer scans: at once when it does not scan now, else on the
// first `changed` after which it does not (or when the manager goes). For the tools whose scan
// ends only as their busy flag falls.
template <class Manager, class Signal>
void callWhenScanEnds(Manager* manager, Signal changed, std::function<void()> done)
{
    if (!done)
        return;
    if (!manager->isScanning()) {
        done();
        return;
    }
    auto conns = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    auto end = [conns, done] {
        QObject::disconnect(conns->first);
        QObject::disconnect(conns->second);
        done();
    };
    conns->first = QObject::connect(manager, changed, manager, [manager, end] {
        if (!manager->isScanning())
            end();
    });
    conns->second = QObject::connect(manager, &QObject::destroyed, end);
}

} // namespace sz
