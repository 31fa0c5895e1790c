#pragma once

#include "net/ServiceRecords.h"
#include "storage/StorageVolume.h"

#include <QList>
#include <QString>

#include <optional>

namespace sz::storage::leaderboard {

enum class SortTab { Overall, Read, Write };
enum class SortColumn { Rank, Model, Read, Write, Overall };
std::optional<SortTab> tabFromValue(const QString& v);       // "overall", "read", "write"
std::optional<SortColumn> columnFromValue(const QString& v); // "rank", "model", "read", "write", "overall"
QString tabValue(SortTab t);
QString columnValue(SortColumn c);

// The table's sort state: a header click toggles the direction of the current column or picks a
// new one (names ascending, figures descending) and moves the tab along; a tab click resets its
// column to descending.
struct SortState {
    SortTab tab = SortTab::Overall;
    SortColumn column = SortColumn::Overall;
    bool ascending = false;
    void selectColumn(SortColumn c);
    void selectTab(SortTab t);
};

// A stable sort: entries equal under the column keep the fetched order. Names compare as the file
// manager orders them (case not deciding first, digit runs by value: 2 before 10).
QList<SSDBenchmarkLeaderboardEntry> sorted(const QList<SSDBenchmarkLeaderboardEntry>& entries, const SortState& state);

// The row of the user's own model: by identifier, else by marketing name, case ignored.
bool isUserEntry(const SSDBenchmarkLeaderboardEntry& e, const QString& userModel, const QString& userName);

// Which drive the modal speaks for, decided once by one external test (a mounted external volume
// that is neither a disk image nor auxiliary) for the model, the list, the badge and the
// correction button alike.
struct ModelChoice {
    bool external = false;
    QString modelIdentifier;
    QString marketingName;
    bool offersCorrection = true;
};
ModelChoice resolveModel(const std::optional<StorageVolume>& selected, const QString& machineModel, const QString& machineName);

// The symbol of a device family's row: "macbook" a laptop, "imac" a desktop, "macmini" the mini;
// any other family the laptop (case ignored).
QString modelFamilySymbol(const QString& family);
// The row's test count: the number, a blank and the singular or the plural word.
QString testsCountText(int count);
// The symbol of the drive assessment by read speed (the suitability bands).
QString diagnosisSymbol(double readSpeedMBs);
// The speed and score texts of the your-result card and the speed section: one decimal and
// "MB/s", the score rounded and "pts"; the units read the same in every language, the decimal
// mark is the language's ("3411.9 MB/s", "3411,9 MB/s").
QString speedText(double mbs);
// A 4K tile's text: the speed and, where measured, " (N IOPS)"; "—" when the speed is absent.
QString randomSpeedText(const std::optional<double>& mbs, const std::optional<double>& iops);
QString pointsText(double score); // "%.0f pts"
// The ranking's figures, cut to whole numbers ("2980 MB/s", "6710"); "—" for a figure no whole
// number holds.
QString rowSpeedText(double mbs);
QString wholeText(double value);

// The correction form.
struct CorrectionForm {
    QString commercialName;
    QString submitterInfo;
    bool isSubmitting = false;
    bool isSuccess = false;
    std::optional<QString> errorMessage;
    bool canSend() const { return !commercialName.trimmed().isEmpty() && !isSubmitting; }
    // The submitter as sent: nothing for a blank one, else the text as typed.
    std::optional<QString> submitter() const;
    // Starts a send; false when there is nothing to send.
    bool begin();
    void finish(bool success);
};

} // namespace sz::storage::leaderboard
