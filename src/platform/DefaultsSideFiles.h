#pragma once

// The side files of the settings store (Defaults): their stored form and names, shared by its
// reading and writing; not for use elsewhere.

#include "platform/Defaults.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace sz::defaultsfiles {

// The stored form of a value that is kept in a side file, with its tag; nothing when the value
// belongs in the settings file itself. Data and text are kept as their raw bytes, anything else as
// its tagged JSON form.
struct SidePayload {
    QByteArray bytes;
    QString type;
};

std::optional<SidePayload> largePayload(const QVariant& v, const QJsonValue& encoded);

std::optional<QVariant> sideValue(const QByteArray& bytes, const QString& type);

QString sideFileName(const QString& key);

bool isSideFileName(const QString& name);

bool knownType(const QString& type);

Defaults::Kind kindOfType(const QString& type);

QJsonObject sideReference(const QString& name, const QString& type, qint64 size);

} // namespace sz::defaultsfiles
