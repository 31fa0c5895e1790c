#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace sz::shredder {

// The wording rules of the shredder's screen, kept here so that tests reach them.
namespace text {

// A byte count of the screen, in megabytes and gigabytes only ("0.8 MB", "12.3 MB", "1.53 GB").
QString byteText(qint64 bytes);
// The name of a level: 1 "shredder_level_fast", 3 "shredder_level_dod", any other
// "shredder_level_gutmann", looked up.
QString levelName(int passes);
// The estimate line's argument: "calculating_size" for a duration that is not finite or not
// above 0; else whole seconds (halves away from zero) as "seconds_format" up to 59, and
// "minutes_seconds_format" beyond.
QString estimatedTimeText(double seconds);
// The integer percentage of a progress fraction, not clamped ("99%"); 0 for no number.
QString percentText(double progress);
// The ring's trimmed share: the fraction clamped to [0, 1] (0 for no number).
double ringFraction(double progress);
// The report card's lines.
QString reportSummary(int itemCount, qint64 bytesDestroyed);
QString reportFailureHeadline(int failures);
// The card's line on the files left because they have other names; empty for none.
QString reportHardLinksLine(int count);
// The entries the card lists: the first five.
QStringList listedFailures(const QStringList& failures);

} // namespace text

// The rules above for the screen.
class ShredderText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString byteText(qint64 bytes) const { return text::byteText(bytes); }
    Q_INVOKABLE QString levelName(int passes) const { return text::levelName(passes); }
    Q_INVOKABLE QString estimatedTimeText(double seconds) const { return text::estimatedTimeText(seconds); }
    Q_INVOKABLE QString percentText(double progress) const { return text::percentText(progress); }
    Q_INVOKABLE double ringFraction(double progress) const { return text::ringFraction(progress); }
    Q_INVOKABLE QString reportSummary(int itemCount, qint64 bytesDestroyed) const { return text::reportSummary(itemCount, bytesDestroyed); }
    Q_INVOKABLE QString reportFailureHeadline(int failures) const { return text::reportFailureHeadline(failures); }
    Q_INVOKABLE QStringList listedFailures(const QStringList& failures) const { return text::listedFailures(failures); }
    Q_INVOKABLE QString reportHardLinksLine(int count) const { return text::reportHardLinksLine(count); }
    Q_INVOKABLE QString destroyLabel(qint64 totalBytes) const;
    Q_INVOKABLE QString passLine(int selectedPasses, int currentPass) const;
    Q_INVOKABLE QString queueLine(int processed, int total) const;
    Q_INVOKABLE QString estimateLine(double seconds) const;
};

} // namespace sz::shredder
