#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace sz {
class AppUpdateManager;
}

namespace sz::settings {

// Whether the text is one of the up-to-date sentences (English or Portuguese), compared whole
// after folding case and diacritics and trimming white space at both ends.
bool isUpToDateStatus(const QString& text);

// Which subtitle the update card shows for a status message, by the first rule that matches.
enum class UpdateSubtitle {
    ReadySubtitle,   // empty: "updates_ready_subtitle"
    NoneAvailable,   // an up-to-date sentence: "updates_none_available"
    QuarantineError, // running from its download location or a read-only volume: "updates_quarantine_error"
    FeedError,       // the feed could not be parsed: "updates_feed_error"
    Message,         // anything else: the message itself
};
UpdateSubtitle updateSubtitleKind(const QString& statusMessage);
// The text shown (looked up in the current language).
QString updateCardSubtitle(const QString& statusMessage);
// "updates_available_title" with the version (empty when absent) while an update is available,
// else "updates_ready_title".
QString updateCardTitle(bool updateAvailable, const QString& availableVersion);

// What the update card shows for the service's published state. Texts are given as keys (and
// the one argument of the title), so the card looks them up and they follow the language.
struct UpdateCardState {
    bool updateAvailable = false;
    // "arrow.down.circle.fill" (orange) while an update is available; "exclamationmark.circle.fill"
    // (orange) while nothing is known of updates (no check could run, or none answered); else
    // "checkmark.seal.fill" (green).
    QString statusSymbol;
    bool statusOrange = false;
    QString titleKey;      // "updates_available_title" (with titleArgument) or "updates_ready_title"
    QString titleArgument; // the version, empty when absent
    QString subtitleKey;   // empty: subtitleMessage is shown unchanged
    QString subtitleMessage;
    bool showsDownload = false;
    bool checkBusy = false; // the spinner instead of the arrow; the check button ignores clicks
};
UpdateCardState updateCardState(
    bool isChecking, bool updateAvailable, const QString& availableVersion, const QString& statusMessage, bool checkFailed = false);
// The same for the update service's published state; nullptr: never checked.
UpdateCardState updateCardState(const AppUpdateManager* manager);

// The frequency row's symbol pulses when this changes: off against any other frequency, so a
// change between daily, weekly and monthly gives no pulse.
bool frequencyRowTrigger(const QString& frequency);
// The picker's label key of an option; a text that names no frequency is shown unchanged.
QString frequencyLabelKey(const QString& option);
// Stacking of the card's two rows and its group border while a dropdown of the screen is open:
// the check row stands above its neighbours only while no dropdown is open, the frequency row
// while its own ("updates") is open, and the group's border hides only for its own.
inline constexpr const char* kUpdatesDropdown = "updates";
int checkRowZ(bool anyDropdownOpen);
int frequencyRowZ(const QString& openDropdown);
bool updateGroupBorderShown(const QString& openDropdown);
// "Download and install": only when the updater can check now, it starts the user's check with
// the updater's own window; otherwise nothing. Whether it started.
bool startDownloadAndInstall(AppUpdateManager& manager);

// The note under the uninstall card's description: while the uninstaller runs, the running text;
// after a run that left the program in place, its outcome (cancelled, failed, what stayed);
// nothing before the first run or for a complete removal (the program ends).
QString uninstallNoticeKey(bool running);

// The rules above for the cards' QML.
class UpdateCardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { ReadySubtitle, NoneAvailable, QuarantineError, FeedError, Message };
    Q_ENUM(Kind)
    using QObject::QObject;
    Q_INVOKABLE int subtitleKind(const QString& statusMessage) const { return int(updateSubtitleKind(statusMessage)); }
    // The update card's state for the service, read through the update manager's own class
    // (nullptr, or an object that is no update manager: never checked).
    // Keys: updateAvailable, statusSymbol, statusOrange, titleKey, titleArgument, subtitleKey,
    // subtitleMessage, showsDownload, checkBusy.
    Q_INVOKABLE QVariantMap cardState(QObject* manager) const;
    Q_INVOKABLE bool frequencyTrigger(const QString& frequency) const { return frequencyRowTrigger(frequency); }
    Q_INVOKABLE QString frequencyLabel(const QString& option) const { return frequencyLabelKey(option); }
    Q_INVOKABLE int checkRowZ(bool anyDropdownOpen) const { return settings::checkRowZ(anyDropdownOpen); }
    Q_INVOKABLE int frequencyRowZ(const QVariant& openDropdown) const;
    Q_INVOKABLE bool groupBorderShown(const QVariant& openDropdown) const;
    Q_INVOKABLE bool downloadAndInstall(QObject* manager) const;
    // The picker's choice: the frequency named (daily for a text that names none), stored and
    // applied by the service.
    Q_INVOKABLE void chooseFrequency(QObject* manager, const QString& text) const;
    Q_INVOKABLE QString uninstallNotice(bool running, const QString& resultText) const;
};

} // namespace sz::settings
