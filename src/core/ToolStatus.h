#pragma once

#include "core/SidebarItem.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace sz {

// The colours a status may ask for, by what they mean; the window gives each its colour.
enum class StatusTone { success, waiting, warning, muted };

// What a manager shows of itself outside its own screen: its row in the sidebar and, while it
// works, its entry in the scan panel. Each manager builds it from its own state, so the window
// shows every tool the same way and reads no tool's own fields.
struct ToolStatus {
    // ---- The sidebar row ----
    bool isLoading = false; // the row's spinner
    std::optional<double> loadingProgress;
    int badgeCount = 0; // shown when above 0
    std::optional<QString> badgeText;
    std::optional<StatusTone> badgeTone; // where the badge is not in the row's usual colour
    std::optional<QString> statusIcon;
    std::optional<StatusTone> statusTone;
    std::optional<QString> statusHelp;
    // The symbol of the row and of the screen where it is not the item's own (the storage check
    // shows its verdict in it).
    std::optional<QString> symbol;
    // False hides the row whatever its setting says (the battery tool on a machine without one).
    bool isListed = true;

    // ---- The scan panel ----
    struct Activity {
        QString detail; // what it does now
        std::optional<double> progress;
        bool canAbort = true;
        // A manager behind two rows lists one entry under its own key, title and symbol; each
        // is the row's own when not set.
        std::optional<QString> key;
        std::optional<QString> title;
        std::optional<QString> icon;
    };
    // Set while it scans (or runs what its entry stands for); nothing while idle.
    std::optional<Activity> activity;
    // It works now: the Dock tile's "..." counts it, whether or not the panel lists it.
    bool isWorking = false;
};

// A manager that shows itself in the sidebar: every tool, and the rows whose manager is no tool.
class StatusSource {
public:
    // The status of `item`'s row (a manager behind two rows is asked for each).
    virtual ToolStatus status(ZirezuvSidebarItem item) const = 0;
    // The window's abort of everything: stops what runs (a scan, a clean-up, an optimisation) as
    // its own stop does; nothing when nothing runs.
    virtual void abortWork() {}

protected:
    ~StatusSource() = default;
};

// ---- The badges the tools share ----

// True for the texts that mean nothing is left to clean ("All Clean", zero bytes, "OK").
bool isAllCleanText(const QString& text);
// A scanned tool's size badge: the size, or "All Clean" for none; no badge before a scan.
std::optional<QString> sizeBadgeText(bool hasScanned, const std::optional<QString>& sizeText);
// A scanned tool's size badge of a byte count, "All Clean" for 0.
std::optional<QString> bytesBadgeText(bool hasScanned, qint64 bytes);
// A tool whose last scan could not read a place: its row never says "All Clean", and a warning
// says which place it could not read.
void markUnreadPlaces(ToolStatus& status, const QStringList& places);
// The warning a tool shows while a place it needs is closed to it.
void markWarning(ToolStatus& status, const QString& help);

} // namespace sz
