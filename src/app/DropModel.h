#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace sz {

// What a drop is, decided once per drop.
enum class ZirezuvDropKind { appToTrash, permanentDelete, volume };
// What the user confirmed.
enum class ZirezuvDropAction { moveAppToTrash, deletePermanently, cleanAndEject, ejectOnly };

// One drop: the dropped items in drop order (never empty), its kind and what it holds.
struct ZirezuvDropRequest {
    QList<QUrl> urls;
    ZirezuvDropKind kind = ZirezuvDropKind::permanentDelete;
    qint64 totalFileCount = 0; // 0 for a volume
    qint64 totalBytes = 0;     // 0 for a volume

    // One item: its last path component without its extension; several: "%d items".
    QString displayName() const;
};

struct DropTotals {
    qint64 files = 0;
    qint64 bytes = 0;
    friend bool operator==(const DropTotals&, const DropTotals&) = default;
};

// The confirmation window's words and look for a request.
struct DropConfirmationTexts {
    QString symbol; // the symbol name of the icon
    QString title;
    QString message;
    QString sizeLine; // only for a permanent deletion: the size on a line of its own
};

struct DropActionOutcome {
    bool ok = true;
    QString error; // the failure's description
};

namespace drop {

// The last path component without its extension ("Safari.app" gives "Safari"; a name that
// only starts with a dot keeps it).
QString nameWithoutExtension(const QString& path);

// Whether a path names an application that a drop moves to the Trash: an ".app" bundle, or an
// AppImage, Linux's one-file application (extension compared in any letter case).
bool isApplicationPath(const QString& path);

// Several items: permanent deletion whatever they are. One: a volume when it is the mount point
// of a mounted volume inside the volumes folders, else an application to trash by its
// extension, else a permanent deletion.
ZirezuvDropKind kindOf(const QList<QUrl>& urls, const QStringList& mountedVolumePaths);

// Files and bytes a drop holds: a folder counts its regular files at any depth (hidden ones
// included; links and the folders themselves count nothing, and no link is followed); anything
// else counts as one file of its size (a link as itself). At least one file per item.
DropTotals totals(const QList<QUrl>& urls);

QList<ZirezuvDropAction> offeredActions(ZirezuvDropKind kind);
QString actionTitleKey(ZirezuvDropAction action);
DropConfirmationTexts confirmationTexts(const ZirezuvDropRequest& request);
QSize confirmationSize(ZirezuvDropKind kind);

// Junk that other systems leave on a volume: these exact names, and every name beginning
// with "._".
bool isJunkName(const QString& name);
bool isListedJunkName(const QString& name);
// The junk under a volume, deepest paths first. A listed name is taken whole (its content is
// not walked); a "._" folder is taken and still walked. Links are never followed.
QStringList collectVolumeJunk(const QString& volumePath);
// Removes the junk of a volume inside the volumes folders, passing over what cannot go.
void removeVolumeJunk(const QString& volumePath);

// Runs one confirmed action (blocking; off the main thread). A deletion stops at the first
// item that cannot be removed and reports it; the items before it stay removed.
DropActionOutcome perform(ZirezuvDropAction action, const ZirezuvDropRequest& request);

} // namespace drop
} // namespace sz
