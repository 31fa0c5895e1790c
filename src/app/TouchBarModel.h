#pragma once

#include "platform/NoticeName.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

class Defaults;

// The Touch Bar's items, as a model: which items the bar holds in each state, their titles,
// colours and actions. No Linux machine has a Touch Bar, so nothing shows them; the model is
// kept so the buttons' behaviour (and what they post) stays defined in one tested place.
namespace touchbar {

inline constexpr const char* kAutoIdentifier = "com.dravelle.zirezuv.touchbar.auto";
inline constexpr const char* kCustomIdentifier = "com.dravelle.zirezuv.touchbar.custom";
inline constexpr const char* kAbortIdentifier = "com.dravelle.zirezuv.touchbar.abort";

enum class Action { StartAutomaticScan, StartCustomScan, AbortScan };

// The system colours the items use.
QColor systemGreen();
QColor systemOrange();
QColor systemRed();
QColor systemGray();

struct Item {
    QString identifier;
    QString title; // the button's text
    QColor bezelColor;
    QColor contentTint;                   // white
    std::optional<QString> progressLabel; // shown before the button, in green
    Action action = Action::AbortScan;
};

struct Bar {
    QStringList defaultItemIdentifiers;
    QString principalItemIdentifier;
};

// Keeps the last values the window gave it and builds the bar from them.
class Coordinator {
public:
    bool isScanning = false;
    std::optional<QString> progressText;

    Bar makeTouchBar() const;
    // Nothing for an unknown identifier.
    std::optional<Item> makeItem(const QString& identifier, const Defaults& defaults) const;
    // The depth of the automatic scan picks the colour: "complete" orange, "deep" red, else green.
    static QColor automaticScanButtonColor(const Defaults& defaults);
    // Posts the action's notification on the default centre, with no object.
    static void perform(Action action);
    static NoticeName notificationName(Action action);
};

} // namespace touchbar
} // namespace sz
