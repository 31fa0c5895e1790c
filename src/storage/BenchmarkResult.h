#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QString>

#include <optional>

namespace sz::storage {

// The outcome of one benchmark run on one volume. Every MB is 1,048,576 bytes. The score and
// tier are computed once, when the record is built, and kept as stored afterwards.
struct StorageBenchmarkResult {
    QString volumeID; // the key it is saved under: the volume's file-system UUID
    QString volumeName;
    double writeSpeedMBs = 0;
    double readSpeedMBs = 0;
    std::optional<double> random4KWriteMBs;
    std::optional<double> random4KReadMBs;
    std::optional<double> random4KWriteIOPS;
    std::optional<double> random4KReadIOPS;
    double overallScore = 0;
    QString tier; // "hyper", "ultra", "fast", "standard"
    QDateTime date;

    static StorageBenchmarkResult make(QString volumeID, QString volumeName, double write, double read, std::optional<double> rWriteMBs,
        std::optional<double> rReadMBs, std::optional<double> rWriteIOPS, std::optional<double> rReadIOPS, QDateTime date);
    static double score(double write, double read, std::optional<double> randomWriteIOPS);
    static QString tierFor(double score);

    // The suitability verdict's text keys, by read speed.
    QString suitabilityTitleKey() const;
    QString suitabilityDescriptionKey() const { return suitabilityTitleKey() + QStringLiteral("_desc"); }
    QString suitabilityTitle() const;
    QString suitabilityDescription() const;

    friend bool operator==(const StorageBenchmarkResult&, const StorageBenchmarkResult&) = default;
};

using SavedResults = QHash<QString, StorageBenchmarkResult>;

// The stored document: one JSON object of key -> result, dates as seconds since 2001-01-01 UTC.
// A missing or mistyped required field anywhere fails the whole document.
std::optional<SavedResults> decodeSavedResults(const QByteArray& json);
QByteArray encodeSavedResults(const SavedResults& results);

} // namespace sz::storage

Q_DECLARE_METATYPE(sz::storage::StorageBenchmarkResult)
