#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace sz {

class Defaults;

namespace defaults {

// The settings store's Boolean reading of a stored value: a Boolean as it is, a number when it
// is not 0, a text when it starts (after spaces, a sign and leading zeros) with Y, y, T, t or a
// digit 1-9; everything else reads as false.
bool booleanReading(const QVariant& value);
// A switch whose absent key means on: off only when a value is stored and reads as false.
bool isSwitchedOn(const Defaults& defaults, const QString& key);

// A stored number read as an integer: an integer as it is, a finite double truncated toward
// zero; nothing for an absent key, any other type, or a double beyond the 64-bit range.
std::optional<qint64> integerReading(const Defaults& defaults, const QString& key);

} // namespace defaults
} // namespace sz
