#pragma once

#include <QString>

namespace sz::desktop_entry {

// The program's desktop entry with its texts in every language of the interface: each line
// "Name=", "GenericName=" or "Comment=" of `entry` becomes the English text of its key ("title",
// "desktop_entry_generic_name", "desktop_entry_comment") followed by one localised line per other
// language ("Comment[de]=…"), each written as the desktop entry format escapes a string. Every
// other line stays as it is. The build writes the installed entry with it.
QString localized(const QString& entry);

// The locale an interface language has in a desktop entry's localised keys: "de", "pt", "zh_CN"
// for Simplified and "zh_TW" for Traditional Chinese; empty for English, the unlocalised value.
QString localeOf(const QString& languageCode);

// A text as a desktop entry's string value: backslash, newline, tab and carriage return escaped.
QString escaped(const QString& text);

} // namespace sz::desktop_entry
