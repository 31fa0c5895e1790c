#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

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

// The rules above for the update card's QML: which subtitle a status message gets (the card looks
// the texts up itself, so they follow the language).
class UpdateCardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { ReadySubtitle, NoneAvailable, QuarantineError, FeedError, Message };
    Q_ENUM(Kind)
    using QObject::QObject;
    Q_INVOKABLE int subtitleKind(const QString& statusMessage) const { return int(updateSubtitleKind(statusMessage)); }
};

} // namespace sz::settings
