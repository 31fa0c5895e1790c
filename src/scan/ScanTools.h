#pragma once

#include "scan/ScanModules.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace sz::scan {

// One tool as a scan run sees it. Implemented over the tool's manager; every call and the
// signal happen on the main thread.
class ScanTool : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A scan of the tool is under way, whoever started it.
    virtual bool isScanning() const = 0;
    // The tool holds the results of a scan that ran to its end.
    virtual bool hasScanned() const = 0;
    // The depth of the tool's last scan, for the tools that scan at a depth; none otherwise.
    virtual std::optional<ScanDepth> lastScanDepth() const { return std::nullopt; }
    // Whether the tool may read what it scans, as last probed (true for tools that need nothing).
    virtual bool hasFullDiskAccess() const { return true; }
    // Starts a scan (at `depth` where the tool has depths) and returns at once. A scan already
    // under way is not the caller's business: the run joins it instead of calling this.
    virtual void startScan(ScanDepth depth) = 0;
    // What the tool holds now that a clean-up could free, in bytes, for the health score.
    virtual qint64 resultBytes(ScanDepth depth) const
    {
        (void)depth;
        return 0;
    }

signals:
    // A scan of the tool has ended, however it ended (isScanning is false by now).
    void scanFinished();
};

enum class PrivacySelection { safe, balanced };

// The tools a run reaches, by run key, and the few other things it reads of them. A tool that
// has not landed here is absent: `tool` answers null and the run leaves its module out.
class ScanToolSet {
public:
    virtual ~ScanToolSet() = default;
    // Run keys, "bgservices" for login items and scheduled tasks together.
    virtual ScanTool* tool(const QString& runKey) = 0;
    // The maker's tool switches (availability key to on/off); empty makes every tool available.
    virtual QHash<QString, bool> availability() const = 0;
    // The privacy tool is shown but lacks access: it says so on its screen.
    virtual void setPrivacySkippedForAccess() = 0;
    virtual void applyPrivacySelection(PrivacySelection selection) = 0;
    // The inactive memory of the last memory reading in bytes; none before the first one.
    virtual std::optional<double> inactiveMemoryBytes() = 0;
    // Some maintenance task needs attention.
    virtual bool maintenanceNeedsAttention() = 0;
    // What a finished scan reports it found, in bytes: the figure Home's summary shows over its
    // cards, which is their sum.
    virtual qint64 foundBytes() = 0;
};

// The sound and the notice at the end of a scan, each as its setting allows.
class ScanFeedback {
public:
    virtual ~ScanFeedback() = default;
    virtual void playCompletionSound() = 0;
    virtual void notifyScanCompletion(const QString& durationText, const QString& sizeText) = 0;
    // Over the shared completion feedback (sound library and local notifications).
    static ScanFeedback& standard();
};

} // namespace sz::scan
