#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace sz::ui {

// Reads the system's font configuration (with the process's own rules) on a thread of its own,
// beside the start of the application object, which reads no fonts. loadFonts() waits for it.
// Call before the application object exists; without it loadFonts() reads the configuration itself.
void startReadingFontConfiguration();

// Loads the icon font and makes the interface's text family the application's default font; in a
// Hindi interface also prefers the installed script faces (below). Call once after the application
// object exists and before the first QML is loaded.
void loadFonts();

// Devanagari, which the text family has no shaping rules for, falls back to the installed
// Devanagari face before any other. The window calls it once its first frame is drawn: before
// that it lays out only its own texts, in the interface's language. Calling it again changes nothing.
void preferInstalledScriptFaces();

// The installed face that draws `script` where the interface's text family cannot shape it;
// empty for the scripts the text family draws itself.
QString fallbackFamilyForScript(QChar::Script script);

// The families to draw `text` with: a face that shapes the text's complex script first when the
// text family cannot, then the text family. Text drawn in a family that lacks the script's
// shaping rules is first tried in that family, which the font system reports as a warning.
QStringList familiesForText(const QString& text);

} // namespace sz::ui
