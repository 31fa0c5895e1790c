/*
 * Turns volume data, drive readings, benchmark results and settings into what the storage screen
 * displays: filtered lists, colour tones, symbol names, wording and enabled flags. The functions
 * keep no state between calls, so a result depends on the arguments and, for worded text, on the
 * language and locale in force. Some return finished text while others return a localization key
 * that the caller has to look up. StorageScreenState gathers the inputs from the manager and the
 * settings, calls these functions and packs their results for the view.
 */
#include "storage/screen/StorageScreenRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "storage/leaderboard/LeaderboardRules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace sz::storage::screen {

// Keeps the order of the input, which matters because displayedVolume() falls back to the first
// entry. The removable and size filters come first and apply to unknown and auxiliary volumes as
// well.
QList<StorageVolume> filteredVolumes(const QList<StorageVolume>& volumes, const FilterSettings& s)
{
    QList<StorageVolume> out;
    for (const StorageVolume& v : volumes) {
        if (s.removableOnly && !v.isMountedExternal())
            continue;
        // Gigabytes are decimal here: a minimum of 8 means 8,000,000,000 bytes, and a volume of
        // exactly that size stays. A minimum of 0 turns the test off, so volumes reporting no size
        // are kept too.
        if (s.minimumGB > 0 && v.totalSize < s.minimumGB * 1000000000LL)
            continue;
        // An unknown volume is settled entirely by showUnknown. The continue keeps it from
        // reaching the auxiliary test below, and from being added a second time.
        if (v.isUnknownVolume) {
            if (s.showUnknown)
                out << v;
            continue;
        }
        if (v.isAuxiliaryVolume && !s.showAuxiliary)
            continue;
        out << v;
    }
    return out;
}

// A selection that the filter has hidden does not count, so the volume returned can differ from
// the one selected in the manager. Callers that go on to act on the result must therefore select
// it first. The result is empty only when the filtered list is.
std::optional<StorageVolume> displayedVolume(const QList<StorageVolume>& filtered, const std::optional<QString>& selectedID)
{
    if (selectedID)
        for (const StorageVolume& v : filtered)
            if (v.id == *selectedID)
                return v;
    if (!filtered.isEmpty())
        return filtered.first();
    return std::nullopt;
}

// The verdict of the last operation outranks the one from the scan. With no last verdict and a
// scan of false, the sheet reads decided but not successful; with neither, success is false as
// well, and only decided tells the two apart.
ResultSheet resultSheet(const std::optional<bool>& last, const std::optional<bool>& scan, const QString& output, bool verifiedThisRun)
{
    ResultSheet r;
    if (!verifiedThisRun) {
        r.analysed = false;
        r.success = false;
        r.message = localized("storage_not_analysed");
        return r;
    }
    r.success = last ? *last : scan ? *scan : false;
    // A volume that could not be checked at all (the running system's own, where the file system
    // keeps no error count) has not failed its check.
    r.decided = last.has_value() || scan.has_value();
    r.message = output;
    return r;
}

// StorageScreenState publishes these names in its maps, so they form a contract with whatever
// draws the colours. The switch has no default, which lets a compiler warn when a new tone is left
// out; a value outside the enum gives an empty string.
QString toneName(Tone t)
{
    switch (t) {
    case Tone::Green: return QStringLiteral("green");
    case Tone::Orange: return QStringLiteral("orange");
    case Tone::Red: return QStringLiteral("red");
    case Tone::Secondary: return QStringLiteral("secondary");
    case Tone::Blue: return QStringLiteral("blue");
    case Tone::Purple: return QStringLiteral("purple");
    }
    return {};
}

namespace {

// The needs-attention text of a finding, worded now in the language shown and wrapped once.
QString attentionText(const SmartFinding& f)
{
    // Only a finding with its own words goes into the warning format. The text of any other
    // finding is used unchanged.
    return f.hasOwnWords() ? sz::format(localized("storage_smart_suspicious_warning_format"), f.text()) : f.text();
}

} // namespace

// Text, symbol, tone and tooltip are chosen separately, but in each a finding outranks the drive's
// status. A status of "Verified" with a finding therefore gives the suspicious text, the triangle
// and orange, where without one it gives the seal and green. An empty status reads as unknown, in
// orange with the triangle and no tooltip.
SmartBadge smartBadge(const QString& status, const std::optional<SmartFinding>& reason)
{
    SmartBadge b;
    const QString lower = status.toLower();
    // The status is the drive's own word, never a text of the interface: the badge words it in the
    // language shown now.
    const bool notSupported = status.contains(QLatin1String("not supported"), Qt::CaseInsensitive)
        || status.toLower().contains(QStringLiteral("nao suportado")) || status.toLower().contains(QStringLiteral("não suportado"));
    // The order of the cases decides the text when several would match. An unrecognised status
    // falls through to the end and is shown exactly as the drive gave it.
    if (reason)
        b.text = localized("storage_smart_suspicious");
    else if (notSupported)
        b.text = localized("storage_smart_status_not_supported");
    else if (status.isEmpty())
        b.text = localized("storage_unknown");
    else if (lower.contains(QLatin1String("verified")))
        b.text = localized("storage_smart_verified");
    else if (lower.contains(QLatin1String("failing")))
        b.text = localized("storage_smart_failing");
    else
        b.text = status;
    b.symbol = lower.contains(QLatin1String("verified")) && !reason ? QStringLiteral("checkmark.seal.fill")
                                                                    : QStringLiteral("exclamationmark.triangle.fill");
    b.tone = reason                                 ? Tone::Orange
        : lower.contains(QLatin1String("verified")) ? Tone::Green
        : lower.contains(QLatin1String("failing"))  ? Tone::Red
                                                    : Tone::Orange;
    b.tooltip = reason ? attentionText(*reason) : notSupported ? localized("storage_smart_not_supported_tooltip") : QString();
    return b;
}

// Projects the remaining life from the wear so far: the hours spent per percent used, times the
// percent left. With 8766 hours and 10 % used, that is 90 * 876.6 / 8766, or 9 years. There is no
// estimate without both readings, for a drive that is not solid state, or within the first 24
// hours.
std::optional<QString> longevityText(const StorageVolume& v)
{
    if (!v.isSolidState || !v.percentageUsed || !v.powerOnHours)
        return std::nullopt;
    const double hours = *v.powerOnHours;
    const double used = *v.percentageUsed;
    if (hours <= 24)
        return std::nullopt;
    // No wear yet means there is no rate to project from, and the division below would be by zero,
    // so a separate text is returned.
    if (used <= 0)
        return localized("storage_health_estimated_longevity_new");
    // Reported wear can go past 100 %. Keeping at least one percent left stops the estimate from
    // becoming zero or negative; at 120 % used, the sum goes on with 1 instead of -20.
    const double years = std::max(100.0 - used, 1.0) * (hours / used) / 8766.0;
    const QString text = years >= 1 ? formatDecimal(years, 1) : QStringLiteral("< 1");
    return sz::format(localized("storage_health_estimated_longevity"), text);
}

bool isNearlyFull(const StorageVolume& v)
{
    // An unmounted volume's free space is unknown (reported as none), not used up.
    if (v.usableSpace() <= 0 || !v.mountPoint)
        return false;
    // The limit is inclusive: 90 used of 100 usable already counts. The guard above has ruled out
    // a zero divisor.
    return double(v.usedSpace()) / double(v.usableSpace()) >= 0.9;
}

// Segments come out in drawing order: data, purgeable, reserved, free. With 60 used of 95 usable,
// 10 of it purgeable and 5 reserved, the total is 100, giving data 0.5, purgeable 0.1 and reserved
// 0.05.
QList<CapacitySegment> capacitySegments(const StorageVolume& v)
{
    // The bar is the whole file system: what df counts as Used (the data, and what of it can be
    // purged), the reserve only root may write, which df counts in neither Used nor Avail, and
    // what the user may still write. The three make the total the card names.
    const double data = double(std::max<qint64>(v.usedSpace() - v.purgeableSpace, 0));
    // The floor of 1 keeps the division in add() defined for a volume that reports no size.
    const double total = double(std::max<qint64>(v.usableSpace() + std::max<qint64>(v.reservedSpace, 0), 1));
    QList<CapacitySegment> out;
    const auto add = [&](const char* kind, double bytes, const QString& tooltip) {
        const double f = bytes / total;
        // An empty part yields no segment at all, so callers cannot rely on four entries or on
        // fixed positions and must go by kind.
        if (f > 0)
            out << CapacitySegment{QLatin1String(kind), f, tooltip};
    };
    // The data part's tool tip is the one fixed text of the card: it reads the same in every
    // language.
    add("data", data, QStringLiteral("Arquivos e Sistema: ") + formatByteCount(qint64(data), false));
    add("purgeable", double(v.purgeableSpace),
        localized("storage_purgeable") + QStringLiteral(": ") + formatByteCount(v.purgeableSpace, false) + QLatin1Char('\n')
            + localized("storage_purgeable_hint"));
    add("reserved", double(std::max<qint64>(v.reservedSpace, 0)),
        localized("storage_reserved") + QStringLiteral(": ") + formatByteCount(v.reservedSpace, false) + QLatin1Char('\n')
            + localized("storage_reserved_hint"));
    add("free", double(v.freeSpace), localized("free") + QStringLiteral(": ") + formatByteCount(v.freeSpace, false));
    return out;
}

// The lower bounds are inclusive: 90 is green, 89 and 70 are orange, 69 is red.
Tone healthTone(int h) { return h >= 90 ? Tone::Green : h >= 70 ? Tone::Orange : Tone::Red; }
// A spare of 90 is still green and 89 turns orange; there is no red level.
Tone spareTone(int s) { return s < 90 ? Tone::Orange : Tone::Green; }
// Exactly 500 stays neutral; the orange starts at 501.
Tone unsafeShutdownTone(int u) { return u > 500 ? Tone::Orange : Tone::Secondary; }

// Tests whether a reading is present, not its value, so a reported 0 counts. The other readings do
// not open the section by themselves, although telemetryCells() would still build their cells.
bool showsTelemetry(const StorageVolume& v) { return v.healthRemaining || v.totalBytesWritten || v.powerOnHours; }

// Adds a cell only for a reading the drive reported, in a fixed order. The title stays a
// localization key for the caller to translate, while value and tooltip are finished text.
QList<TelemetryCell> telemetryCells(const StorageVolume& v)
{
    QList<TelemetryCell> out;
    // A cell's tooltip is its title and value unless it says more.
    const auto add = [&](const char* symbol, const char* titleKey, const QString& value, Tone tone, const QString& tooltip = {}) {
        out << TelemetryCell{QLatin1String(symbol), QLatin1String(titleKey), value, tone,
            tooltip.isEmpty() ? localized(titleKey) + QStringLiteral(": ") + value : tooltip};
    };
    if (v.healthRemaining)
        add("heart.fill", "storage_health_wear_level", QString::number(*v.healthRemaining) + QLatin1Char('%'),
            healthTone(*v.healthRemaining), sz::format(localized("storage_hardware_health_status_format"), *v.healthRemaining));
    if (v.totalBytesWritten)
        add("square.and.arrow.down.fill", "storage_health_tbw", formatByteCount(*v.totalBytesWritten, false), Tone::Blue);
    if (v.totalBytesRead)
        add("square.and.arrow.up.fill", "storage_health_total_read", formatByteCount(*v.totalBytesRead, false), Tone::Green);
    if (v.powerOnHours) {
        const QString hours = QString::number(*v.powerOnHours) + QStringLiteral(" h");
        // From 24 hours on the tooltip also gives the time in days, 24 hours being 1 day. Below
        // that an empty string is passed, which makes add() use its title and value tooltip.
        add("clock.fill", "storage_hardware_power_on", hours, Tone::Purple,
            *v.powerOnHours >= 24 ? countText("storage_hardware_days_format", *v.powerOnHours / 24, hours, *v.powerOnHours / 24) : QString());
    }
    if (v.powerCycles)
        add("power.circle.fill", "storage_hardware_power_cycles", QLocale().toString(*v.powerCycles), Tone::Orange);
    if (v.availableSpare)
        add("square.stack.3d.up.fill", "storage_hardware_spare_blocks", QString::number(*v.availableSpare) + QLatin1Char('%'),
            spareTone(*v.availableSpare));
    // Unlike the other readings, a reported count of 0 gets no cell.
    if (v.unsafeShutdowns && *v.unsafeShutdowns >= 1)
        add("bolt.trianglebadge.exclamationmark.fill", "storage_hardware_unsafe_shutdowns", QString::number(*v.unsafeShutdowns),
            unsafeShutdownTone(*v.unsafeShutdowns));
    return out;
}

// Both speeds must be low, and both limits are inclusive: reading at 40 and writing at 30 warns,
// reading at 40 and writing at 36 does not. A read speed of 0 is treated as no measurement.
bool showsBottleneckWarning(const StorageBenchmarkResult& r)
{
    return r.readSpeedMBs > 0 && r.readSpeedMBs <= 43.5 && r.writeSpeedMBs <= 35.0;
}

QString randomTileText(const std::optional<double>& speed, const std::optional<double>& iops)
{
    return leaderboard::randomSpeedText(speed, iops);
}

QString suitabilitySymbol(const StorageBenchmarkResult& r) { return leaderboard::diagnosisSymbol(r.readSpeedMBs); }

bool benchmarkEnabled(const StorageVolume& v, bool isWorking, bool isBenchmarking, bool blockAux)
{
    if (isWorking || isBenchmarking)
        return false;
    if (blockAux && v.isAuxiliaryVolume)
        return false;
    return v.mountPoint.has_value();
}

QString benchmarkTestingText(const QString& phase)
{
    return localized(phase.contains(QLatin1String("write")) ? "storage_benchmark_testing_write" : "storage_benchmark_testing_read");
}

ChipLook chipLook(const StorageVolume& v)
{
    // Tested first so that an auxiliary volume keeps its compact look even when it is also
    // internal, a disk image or unmounted.
    if (v.isAuxiliaryVolume)
        return {true, Tone::Secondary, QStringLiteral("puzzlepiece.extension.fill")};
    if (v.isInternal || v.isDiskImage || !v.mountPoint)
        return {false, Tone::Green, QStringLiteral("internaldrive.fill")};
    return {false, Tone::Blue, QStringLiteral("cable.connector")};
}

QString chipSymbol(const StorageVolume& v) { return chipLook(v).symbol; }

// Sizes below 1 byte return early to avoid dividing by zero. The clamp keeps the bar within its
// frame when the used figure is negative or exceeds the usable space.
double usedFraction(const StorageVolume& v)
{
    if (v.usableSpace() < 1)
        return 0;
    return std::clamp(double(v.usedSpace()) / double(v.usableSpace()), 0.0, 1.0);
}

bool usedBarWarns(const StorageVolume& v) { return v.usableSpace() > 0 && usedFraction(v) >= 0.9; }

ChipSpaceTexts chipSpaceTexts(const StorageVolume& v)
{
    // Without a total size either, the left text is empty rather than a capacity of zero.
    if (!v.freeSpaceKnown)
        return {v.totalSize > 0 ? v.capacityText() : QString(), localized("storage_free_space_unknown")};
    return {formatByteCount(v.usedSpace(), false), formatByteCount(v.freeSpace, false)};
}

QString freeOfTotalText(const StorageVolume& v)
{
    if (!v.freeSpaceKnown)
        return localized("storage_free_space_unknown");
    return sz::format(localized("storage_free_of_total_format"), formatByteCount(v.freeSpace, false), formatByteCount(v.totalSize, false));
}

std::optional<ChipTemperature> chipTemperature(const StorageVolume& v, bool selected)
{
    // A reading of zero or below is treated as no reading. The caller gets an empty optional and
    // publishes empty texts for the chip.
    if (!selected || !v.temperature || *v.temperature <= 0)
        return std::nullopt;
    const double t = *v.temperature;
    return ChipTemperature{QString::asprintf("%.0f°C", t), t >= 55 ? Tone::Orange : Tone::Green,
        sz::format(localized("storage_temperature_tooltip"), formatShown(QStringLiteral("%.1f°C"), t))};
}

// Enter and leave events can overlap. If chip B is entered before the leave of chip A arrives,
// current is already B, so the late leave of A changes nothing.
std::optional<QString> hoverAfter(const std::optional<QString>& current, const QString& id, bool entering, bool selected)
{
    if (entering && !selected)
        return id;
    return current == id ? std::nullopt : current;
}

QList<int> minimumVolumeSizeOptions() { return {0, 1, 4, 8, 16, 32, 64}; }

// Zero gets its own wording because filteredVolumes() treats it as no lower limit.
QString minimumVolumeSizeLabel(int gb)
{
    return gb == 0 ? localized("storage_minimum_volume_any") : sz::format(localized("storage_gb_format"), gb);
}

// The location symbol follows the first match, so an auxiliary volume shows the puzzle piece even
// when it is internal. The connection and encryption badges are optional, which shifts the
// positions of those after them.
QList<Badge> badgeRow(const StorageVolume& v)
{
    QList<Badge> out;
    out << Badge{v.locationLabel(),
        v.isAuxiliaryVolume ? QStringLiteral("puzzlepiece.extension")
            : v.isInternal  ? QStringLiteral("desktopcomputer")
            : v.isDiskImage ? QStringLiteral("opticaldiscdrive")
                            : QStringLiteral("externaldrive")};
    const QString connection = v.connectionDescription();
    if (!connection.isEmpty())
        out << Badge{connection, QStringLiteral("cable.connector")};
    out << Badge{v.fileSystem, QStringLiteral("doc.richtext")};
    out << Badge{v.isSolidState ? QStringLiteral("SSD") : localized("storage_disk"), QStringLiteral("internaldrive")};
    if (v.isEncrypted)
        out << Badge{localized("storage_encryption_encrypted"), QStringLiteral("lock.fill"), true};
    return out;
}

// A failing status comes before a finding here, whereas smartBadge() lets the finding decide its
// text.
std::optional<QString> smartWarning(const StorageVolume& v)
{
    if (v.smartStatus.contains(QLatin1String("failing"), Qt::CaseInsensitive))
        return localized("storage_smart_failing_warning");
    if (v.smartSuspiciousReason)
        return attentionText(*v.smartSuspiciousReason);
    return std::nullopt;
}

FirstAid firstAid(const StorageVolume& v, bool isWorking, bool blockAux, bool canRepair)
{
    FirstAid f;
    // An unmounted volume has an empty mountPoint, which compares unequal to "/" and so is never
    // taken for the root.
    const bool root = v.mountPoint == QStringLiteral("/");
    f.systemVolumeWarning = root;
    f.auxiliaryLock = blockAux && v.isAuxiliaryVolume;
    // Running work and the auxiliary lock switch off all three actions together. Repair then also
    // needs canRepair, and mounting also needs a volume other than the root; verifying has no
    // further condition, so it stays available on the running system.
    const bool free = !isWorking && !f.auxiliaryLock;
    f.verifyEnabled = free;
    // The running system's own file system is never repaired or unmounted under it.
    f.repairEnabled = free && canRepair;
    f.mounted = v.mountPoint.has_value();
    f.mountEnabled = free && !root;
    f.mountTitleKey = QLatin1String(f.mounted ? "storage_unmount_safely" : "storage_mount");
    f.mountHelpKey = QLatin1String(f.mounted ? "storage_unmount_help" : "storage_mount_help");
    return f;
}

bool trashShowsCount(const StorageVolume& v) { return v.externalTrashCount != 0 && v.externalTrashSize != 0; }

bool cleanEnabled(const StorageVolume& v, bool isWorking) { return !isWorking && v.hiddenJunkCount != 0; }

// Emptiness is tested after trimming, so output made only of line breaks leaves no stray blank
// lines around the details.
QString visibleCommandOutput(const QString& output, const std::optional<QString>& details, bool showDetails)
{
    QStringList parts;
    if (const QString o = output.trimmed(); !o.isEmpty())
        parts << o;
    if (showDetails && details)
        if (const QString d = details->trimmed(); !d.isEmpty())
            parts << d;
    return parts.join(QStringLiteral("\n\n"));
}

// The match is exact and case-sensitive. Any other string, including the empty one left after a
// dialog closes, gives no value, which StorageScreenState reads as no confirmation being open.
std::optional<Confirmation> confirmationFromValue(const QString& v)
{
    if (v == QLatin1String("repair"))
        return Confirmation::Repair;
    if (v == QLatin1String("clean"))
        return Confirmation::Clean;
    if (v == QLatin1String("trash"))
        return Confirmation::Trash;
    if (v == QLatin1String("prepare"))
        return Confirmation::Prepare;
    if (v == QLatin1String("benchmark"))
        return Confirmation::Benchmark;
    return std::nullopt;
}

bool isExternalBenchmarkTarget(const std::optional<StorageVolume>& t) { return t && t->isMountedExternal(); }

// Returns localization keys, not text. Only cleaning and the benchmark follow the premium setting
// for their panel; repair, trash and prepare use the plain dialog in either look.
ConfirmationTexts confirmationTexts(Confirmation kind, const std::optional<StorageVolume>& target, bool premium)
{
    switch (kind) {
    case Confirmation::Repair:
        return {QStringLiteral("storage_repair_dialog_title"),
            QLatin1String(
                target && target->mountPoint == QStringLiteral("/") ? "storage_repair_system_warning" : "storage_repair_external_warning"),
            QStringLiteral("storage_repair_volume"), false};
    case Confirmation::Clean:
        return {QStringLiteral("storage_clean_hidden_dialog_title"), QStringLiteral("storage_clean_hidden_dialog_message"),
            QStringLiteral("storage_clean_hidden_files"), premium};
    case Confirmation::Trash:
        return {QStringLiteral("storage_empty_external_trash_dialog_title"), QStringLiteral("storage_empty_external_trash_dialog_message"),
            QStringLiteral("storage_empty_trash"), false};
    case Confirmation::Prepare:
        return {QStringLiteral("storage_prepare_windows_dialog_title"), QStringLiteral("storage_prepare_windows_dialog_message"),
            QStringLiteral("storage_clean_and_eject"), false};
    case Confirmation::Benchmark: {
        const bool external = isExternalBenchmarkTarget(target);
        return {QLatin1String(external ? "storage_benchmark_confirm_title_external" : "storage_benchmark_confirm_title"),
            QLatin1String(external ? "storage_benchmark_confirm_message_external" : "storage_benchmark_confirm_message"),
            QStringLiteral("storage_benchmark_start_button"), premium};
    }
    }
    // Reached only for a value outside the enum; the keys are then empty.
    return {};
}

// Derives the whole panel from the phase name by looking for "write" and "read" in it. In
// "pause_read" the write pill has its checkmark and the read pill is active, checked and green.
// While the phase contains "write" alone, the read pill is faint and inactive. A phase with
// neither word takes the read title and the blue accent, with both pills inactive.
BenchmarkPanel benchmarkPanel(
    const QString& phase, double speed, double progress, const QString& volumeName, const std::optional<StorageVolume>& selected)
{
    BenchmarkPanel p;
    p.writeSide = phase.contains(QLatin1String("write"));
    const bool readSide = phase.contains(QLatin1String("read"));
    p.accent = p.writeSide ? Tone::Orange : Tone::Blue;
    p.arrowSymbol = QLatin1String(p.writeSide ? "arrow.up.circle.fill" : "arrow.down.circle.fill");
    p.title = localized(p.writeSide ? "storage_benchmark_testing_write_title" : "storage_benchmark_testing_read_title");
    const QString kind = selected && selected->isMountedExternal() ? localized("storage_location_external") : QStringLiteral("SSD");
    // The name handed in with the run comes first, and the selected volume's name only fills in
    // when that is empty. With neither, the subtitle is the kind followed by a space.
    const QString name = !volumeName.isEmpty() ? volumeName : selected ? selected->name : QString();
    p.subtitle = kind + QLatin1Char(' ') + name;
    p.speedText = formatDecimal(speed, 1);
    // Progress is a fraction: 0.4 stays, 1.2 becomes 1. The finite test is needed because
    // std::clamp would let a NaN through.
    p.progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    p.write.active = p.writeSide;
    p.write.symbol = QLatin1String(readSide ? "checkmark.circle.fill" : "circle.fill");
    p.write.symbolTone = readSide ? Tone::Green : Tone::Orange;
    p.read.active = readSide;
    const bool readDone = phase == QLatin1String("pause_read");
    // The read checkmark waits for the pause after reading, whereas the write one appears as soon
    // as the phase names reading.
    p.read.symbol = QLatin1String(readDone ? "checkmark.circle.fill" : "circle.fill");
    p.read.symbolTone = readDone ? Tone::Green : readSide ? Tone::Blue : Tone::Secondary;
    p.read.faintSymbol = !readDone && !readSide;
    return p;
}

QString performedAtText(const QDateTime& date)
{
    return sz::format(localized("storage_benchmark_performed_at"), formatDate(date, DateStyle::Short),
        formatDate(date, DateStyle::None, TimeStyle::Short));
}

} // namespace sz::storage::screen
