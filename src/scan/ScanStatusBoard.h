#pragma once

#include "scan/ScanModules.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace sz::scan {

// The per-module progress of the current run: a status per status key and, for every complete
// key, the depth in force when it completed. Every marking names the run it belongs to; a
// marking of any other run, or of a run that was stopped, changes nothing. Main thread.
class ScanStatusBoard {
public:
    using RunId = quint64;

    // Starts the records of a new run: every listed key pending, no confidence. Returns the new
    // run's identity; from now on only its markings count.
    RunId reset(const QStringList& ordered, ScanDepth confidence);
    // Stops the current run: its running keys go back to pending, and none of its later
    // markings is applied.
    void stop(RunId run);
    // Empties both records and ends the current run.
    void clear();

    // Moves the listed keys of `run` on; keys the records do not hold are skipped. Returns the
    // keys that changed.
    QStringList setScanStatus(RunId run, ScanStatus status, const QStringList& keys);

    RunId currentRun() const { return m_run; }
    bool isLive(RunId run) const { return run == m_run && !m_stopped; }
    ScanDepth activeScanConfidence() const { return m_confidence; }
    std::optional<ScanStatus> status(const QString& key) const;
    std::optional<ScanDepth> confidence(const QString& key) const;
    const std::vector<std::pair<QString, ScanStatus>>& statuses() const { return m_statuses; }
    QStringList keys() const;

    // Text forms: key to "pending"/"running"/"complete", and key to the depth text.
    QVariantMap statusesValue() const;
    QVariantMap confidenceValue() const;

private:
    RunId m_run = 0;
    bool m_stopped = true;
    ScanDepth m_confidence = ScanDepth::safe;
    std::vector<std::pair<QString, ScanStatus>> m_statuses;
    QHash<QString, ScanDepth> m_confidences;
};

} // namespace sz::scan
