#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace sz {

// One entry of the status item's context menu, built afresh for every opening.
struct ContextMenuEntry {
    enum class Kind { Item, Separator, Submenu };
    Kind kind = Kind::Item;
    QString title;
    QString action;       // what the delegate runs ("openMainWindow", "changeLanguage", ...)
    QVariant represented; // the language code of a language item
    bool checked = false;
    QString shortcut; // e.g. "Ctrl+Q"
    QList<ContextMenuEntry> submenu;
};

// The status item in the system tray, with its popover. The application delegate drives it;
// the tray's clicks come back as signals.
class StatusItem : public QObject {
    Q_OBJECT
public:
    enum class Click { Primary, Secondary, PrimaryWithControl };
    Q_ENUM(Click)

    using QObject::QObject;

    virtual void setIcon(const QImage& image, const QString& description) = 0;
    virtual QString iconDescription() const = 0;
    virtual bool isPopoverShown() const = 0;
    virtual void showPopover() = 0;
    virtual void closePopover() = 0;
    virtual void showMenu(const QList<ContextMenuEntry>& entries) = 0;

signals:
    void clicked(sz::StatusItem::Click click);
    // The tray asks for its context menu (its own right-click handling).
    void menuRequested();
};

} // namespace sz
