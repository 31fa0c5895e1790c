#pragma once

// The walk of one chosen folder as the share-walk program reports it to the cleaner: the walk's
// result and the folder's record (its mount and device), in CBOR, so that 64-bit sizes and
// times arrive exact.

#include "tools/shares/NetworkTypes.h"
#include "tools/shares/ShareRemoval.h"
#include "tools/shares/ShareWalk.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace sz::shares {

struct WalkReport {
    NetworkRootScanResult result;
    ScanRootRecord record;
};

QByteArray encodeWalkReport(const WalkReport& report);
// None for bytes that are not a whole report.
std::optional<WalkReport> decodeWalkReport(const QByteArray& bytes);

// Sets where the folder's mount is and whether it is reached over the network.
void placeWalk(const QString& root, const QList<MountEntry>& table, WalkOptions& options);

// The share-walk program's arguments for one folder (the options' three switches; the program
// places the walk itself), and back. None for arguments it does not know (the program then says
// how it is called).
QStringList walkArguments(const QString& root, const WalkOptions& options, const QString& mountInfoPath);
struct WalkRequest {
    QString root;
    WalkOptions options;
    QString mountInfoPath; // empty: the process's own mount table
};
std::optional<WalkRequest> parseWalkArguments(const QStringList& arguments);

// Walks as the program does: reads the mount table, places the walk, records the folder, and
// walks it when its own device is that of a network mount holding it (isNetworkFolder); else
// the result says it could not be reached.
WalkReport walkFolder(const WalkRequest& request);

} // namespace sz::shares
