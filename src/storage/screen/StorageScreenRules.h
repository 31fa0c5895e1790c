#pragma once

#include "storage/BenchmarkResult.h"
#include "storage/StorageVolume.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace sz::storage::screen {

// The rules that decide what the storage screen shows. Plain functions of their inputs, so each
// can be tested without a window.

struct FilterSettings {
    bool removableOnly = false;
    qint64 minimumGB = 0;
    bool showUnknown = false;
    bool showAuxiliary = false;
};
QList<StorageVolume> filteredVolumes(const QList<StorageVolume>& volumes, const FilterSettings& settings);
// The selected volume when it is listed, else the first listed one.
std::optional<StorageVolume> displayedVolume(const QList<StorageVolume>& filtered, const std::optional<QString>& selectedID);

// The result sheet after a verification or an automatic analysis.
struct ResultSheet {
    bool success = false;
    bool decided = true;  // false: the check gave no verdict either way (nothing could be checked)
    bool analysed = true; // false: nothing was verified (no volume at the requested mount point)
    QString message;
};
// `verifiedThisRun` false: the analysis found no volume to verify, so earlier verdicts and output
// are not shown as its result.
ResultSheet resultSheet(const std::optional<bool>& lastOperationSuccess, const std::optional<bool>& scanResult,
    const QString& commandOutput, bool verifiedThisRun);

enum class Tone { Green, Orange, Red, Secondary, Blue, Purple };
QString toneName(Tone tone); // "green", "orange", "red", "secondary", "blue", "purple"

struct SmartBadge {
    QString text;
    QString symbol;
    Tone tone = Tone::Orange;
    QString tooltip;
};
SmartBadge smartBadge(const QString& status, const std::optional<SmartFinding>& reason);

std::optional<QString> longevityText(const StorageVolume& v);
bool isNearlyFull(const StorageVolume& v);

struct CapacitySegment {
    QString kind; // "data", "purgeable", "reserved", "free"
    double fraction = 0;
    QString tooltip;
};
QList<CapacitySegment> capacitySegments(const StorageVolume& v);

Tone healthTone(int healthRemaining);
Tone spareTone(int availableSpare);
Tone unsafeShutdownTone(int count);

struct TelemetryCell {
    QString symbol;
    QString titleKey;
    QString value;
    Tone tone = Tone::Green;
    QString tooltip;
};
QList<TelemetryCell> telemetryCells(const StorageVolume& v);
bool showsTelemetry(const StorageVolume& v);

bool showsBottleneckWarning(const StorageBenchmarkResult& r);
// "—" without a speed; the speed, and the operations per second when known.
QString randomTileText(const std::optional<double>& speed, const std::optional<double>& iops);
// The band's symbol of the suitability verdict.
QString suitabilitySymbol(const StorageBenchmarkResult& r);

// Whether the benchmark button may start a run on the volume: not while another action or run is
// going on, not on an auxiliary volume while those are blocked, never on an unmounted volume.
bool benchmarkEnabled(const StorageVolume& v, bool isWorking, bool isBenchmarking, bool blockAuxiliaryActions);
// The volume card's benchmark button while a run goes on: the write text while the phase is a
// write pass or its pause, else the read text.
QString benchmarkTestingText(const QString& phase);

// ---- The volume picker ----
// A chip's kind: an auxiliary volume is compact with the secondary accent; an internal volume, a
// disk image or an unmounted one green with the drive symbol; a mounted external one blue with
// the connector.
struct ChipLook {
    bool compact = false;
    Tone accent = Tone::Green;
    QString symbol;
};
ChipLook chipLook(const StorageVolume& v);
// The used share of the chip's bar (0 without a size; free space beyond the size counts none
// used), and whether it is drawn orange (90 % and more of a known size).
double usedFraction(const StorageVolume& v);
bool usedBarWarns(const StorageVolume& v);
// The two figures under a chip's bar: the used and the free bytes; for a volume whose free space
// is unknown (not mounted), its capacity and the words that say so, never a free space of zero.
struct ChipSpaceTexts {
    QString left;
    QString right;
};
ChipSpaceTexts chipSpaceTexts(const StorageVolume& v);
// The volume card's line beside the legend: the free space of the total, or the words that say the
// free space is unknown.
QString freeOfTotalText(const StorageVolume& v);
// The temperature of a selected chip: "%.0f°C", orange from 55 °C, with the tooltip; nothing when
// the chip is not selected or the drive reports no positive temperature.
struct ChipTemperature {
    QString text;
    Tone tone = Tone::Green;
    QString tooltip;
};
std::optional<ChipTemperature> chipTemperature(const StorageVolume& v, bool selected);
// The hovered chip after the pointer enters or leaves one: entering a chip that is not selected
// takes its id; leaving a chip, or entering the selected one, clears the id only while it is still
// this chip's (a newer hover of another chip stays).
std::optional<QString> hoverAfter(const std::optional<QString>& current, const QString& id, bool entering, bool selected);

// ---- The settings panel ----
QList<int> minimumVolumeSizeOptions(); // 0, 1, 4, 8, 16, 32, 64 (gigabytes)
QString minimumVolumeSizeLabel(int gigabytes);

// ---- The volume card ----
struct Badge {
    QString text;
    QString symbol;
    bool accent = false; // drawn in the accent green (the encryption badge)
};
// The badge row under the title: location, connection (when known), file system, "SSD" or the
// disk text, and the encryption state.
QList<Badge> badgeRow(const StorageVolume& v);
// The S.M.A.R.T. warning under the card: the failing text, else the needs-attention text with the
// finding (worded in the language shown); nothing for a healthy drive.
std::optional<QString> smartWarning(const StorageVolume& v);

// ---- First Aid and the external-drive cards ----
struct FirstAid {
    bool systemVolumeWarning = false; // mounted at "/"
    bool auxiliaryLock = false;       // an auxiliary volume while its actions are blocked
    bool verifyEnabled = false;
    bool repairEnabled = false;
    bool mountEnabled = false;
    bool mounted = false; // the button unmounts (else it mounts)
    QString mountTitleKey;
    QString mountHelpKey;
};
// `canRepair`: the manager can repair this volume at all (not the running root, a file system
// with a repairing checker).
FirstAid firstAid(const StorageVolume& v, bool isWorking, bool blockAuxiliaryActions, bool canRepair);
// The trash card shows its count row only while both the count and the size are known to be
// above zero; otherwise its "all clean" badge.
bool trashShowsCount(const StorageVolume& v);
bool cleanEnabled(const StorageVolume& v, bool isWorking);
// The result card's text: the command output and, when asked for, the volume's technical details,
// each trimmed, the empty ones left out, joined by a blank line.
QString visibleCommandOutput(const QString& commandOutput, const std::optional<QString>& technicalDetails, bool showDetails);

// ---- Confirmations ----
enum class Confirmation { Repair, Clean, Trash, Prepare, Benchmark };
std::optional<Confirmation> confirmationFromValue(const QString& v); // "repair", "clean", "trash", "prepare", "benchmark"
struct ConfirmationTexts {
    QString titleKey;
    QString messageKey;
    QString confirmKey;
    bool panel = false; // the in-window panel of the premium look (else the plain dialog)
};
// `target`: the volume the confirmation acts on.
ConfirmationTexts confirmationTexts(Confirmation kind, const std::optional<StorageVolume>& target, bool premium);
bool isExternalBenchmarkTarget(const std::optional<StorageVolume>& target);

// ---- The benchmark panel ----
struct StepPill {
    bool active = false;
    QString symbol; // "checkmark.circle.fill" or "circle.fill"
    Tone symbolTone = Tone::Secondary;
    bool faintSymbol = false; // the secondary colour at reduced opacity
};
struct BenchmarkPanel {
    bool writeSide = false;
    Tone accent = Tone::Blue;
    QString arrowSymbol;
    QString title;
    QString subtitle;
    QString speedText;   // "%.1f"
    double progress = 0; // 0…1
    StepPill write, read;
};
BenchmarkPanel benchmarkPanel(
    const QString& phase, double speedMBs, double progress, const QString& volumeName, const std::optional<StorageVolume>& selected);

// ---- The saved result ----
// "Benchmark on <short date> at <short time>" in the current locale.
QString performedAtText(const QDateTime& date);

// The chip of the volume picker: its symbol.
QString chipSymbol(const StorageVolume& v);

} // namespace sz::storage::screen
