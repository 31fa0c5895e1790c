#pragma once

#include "core/AppNotice.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {
class Clock;
}

namespace sz::notices {

// The body is there and holds more than white space and line breaks.
bool hasDescription(const AppNotice& notice);

// "createdAt": an internet date-time text (with fractional seconds, else without), else a number
// of seconds since 2001-01-01T00:00:00Z; any other text is no date; absent, null or any other
// JSON type is `now`.
std::optional<QDateTime> decodeCreatedAt(const QJsonValue& value, const QDateTime& now);

// One record. Nothing (with the reason in `why`) when "id" or "title" is missing or not a text,
// or "description", "targetApps" or "priority" is of the wrong type. "type" and "createdAt"
// never make it fail.
std::optional<AppNotice> decodeNotice(const QJsonValue& value, const QDateTime& now, QString* why = nullptr);

// A JSON array of records, decoded record by record: a record that fails is left out, with one
// line naming its position and why, and the others stay. Nothing when the bytes are not a JSON
// array at all. `skipped` (when given) counts the records left out.
std::optional<QList<AppNotice>> decodeNoticeList(const QByteArray& json, const Clock& clock, int* skipped = nullptr);

// The record's JSON object: "id", "title" and "type" always; the others only when present;
// "createdAt" as seconds since the reference date.
QByteArray encodeNotice(const AppNotice& notice);
QByteArray encodeNoticeList(const QList<AppNotice>& notices);

} // namespace sz::notices
