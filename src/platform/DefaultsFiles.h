#pragma once

// The file steps of the settings store (Defaults), shared by its reading, writing and side
// files; not for use elsewhere.

#include <QByteArray>
#include <QString>

namespace sz::defaultsfiles {

QString errnoText(int e);

void makeMissingFolders(const QString& folder);

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readWholeFile(const QString& path, QByteArray& out, QString& error);

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, const QString& modeFrom = {}, bool syncFolder = true);

// The suffix of a file moved aside because it could not be used.
QString asideStamp();

} // namespace sz::defaultsfiles
