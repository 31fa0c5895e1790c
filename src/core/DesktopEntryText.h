#pragma once

#include <QString>

namespace sz::desktop_entry {

// The program's desktop entry with its texts in every language of the interface: each line
// "Name=", "GenericName=", "Comment=" or "Keywords=" of `entry` becomes the English text of its key
// ("title", "desktop_entry_generic_name", "desktop_entry_comment", "desktop_entry_keywords")
// followed by one localised line per other language ("Comment[de]=…"), each written as the desktop
// entry format escapes a string (a list of keywords ends with ";"). With `installPrefix` (an install
// outside the package's /usr) the name says where the install lies ("desktop_entry_name_in_prefix"),
// so the menu tells it from the package's. Every other line stays as it is. The build writes the
// installed entry with it.
QString localized(const QString& entry, const QString& installPrefix = {});

// The locale an interface language has in the desktop's files, the entry's localised keys and the
// AppStream metainfo's xml:lang alike: "de", "pt" (the program shows its Portuguese for every
// Portuguese locale, so the menu and the software centre do too), "zh_CN" for Simplified and
// "zh_TW" for Traditional Chinese; empty for English, the unlocalised value.
QString localeOf(const QString& languageCode);

// A text as a desktop entry's string value: backslash, newline, tab and carriage return escaped.
QString escaped(const QString& text);

} // namespace sz::desktop_entry
