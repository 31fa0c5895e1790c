#pragma once

namespace sz::ui {

// Loads the icon font and makes the interface's text family the application's default font.
// Call once after the application object exists and before the first QML is loaded.
void loadFonts();

} // namespace sz::ui
