#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// A freedesktop desktop entry (an application's ".desktop" file, an autostart entry): the one
// reader of the format in the program. Every tool that looks at an entry reads it here.
//
// The keys are those of the "[Desktop Entry]" group (its first occurrence; other groups, such
// as the actions', are not read). Blanks around "=" are ignored, a key given twice keeps its
// first value, and a localized key is kept under its full name ("Name[de]").
struct DesktopEntry {
    QString id;                   // the file name without ".desktop"
    QString path;                 // the entry file
    QHash<QString, QString> keys; // the values as written, escapes and all

    // The value as written.
    QString value(const QString& key) const { return keys.value(key); }
    // A string value: its escapes (\s \n \t \r \\) read, blanks around it dropped.
    QString string(const QString& key) const;
    // A localized string for `locale` (as LC_MESSAGES gives it: lang_COUNTRY.ENCODING@MODIFIER):
    // "key[lang_COUNTRY@MODIFIER]", then "key[lang_COUNTRY]", "key[lang@MODIFIER]", "key[lang]",
    // then "key" itself; the encoding is never part of the match.
    QString localizedString(const QString& key, const QString& locale) const;
    // A boolean: only "true" is true (the format knows "true" and "false"); `fallback` when absent.
    bool boolean(const QString& key, bool fallback) const;
    // A list of strings separated by ";" ("\;" is a semicolon within an item), empty items dropped.
    QStringList list(const QString& key) const;

    // Hidden=true: the entry counts as removed (a user's copy that deletes a system one).
    bool hidden() const { return boolean(QStringLiteral("Hidden"), false); }
    // NoDisplay=true: the application exists but is not shown in menus.
    bool noDisplay() const { return boolean(QStringLiteral("NoDisplay"), false); }
    // Whether the entry is for one of `desktops` (XDG_CURRENT_DESKTOP's names, compared in any
    // case): named by OnlyShowIn when it has one, and not named by NotShowIn.
    bool shownIn(const QStringList& desktops) const;
    // Whether the session starts it from an autostart folder: not hidden, not switched off
    // ("X-GNOME-Autostart-enabled"), shown on one of `desktops`, and its TryExec found
    // (`tryExecFound`: the program TryExec names, as found; empty when not found).
    bool inEffect(const QStringList& desktops, const QString& tryExecFound) const;
    // The icon: an absolute path to an existing file, or an icon theme name (an image file's
    // extension dropped, as themes name icons without one); empty when the value can stand for
    // nothing (none, a relative path, a missing file).
    QString icon() const;
};

std::optional<DesktopEntry> parseDesktopEntry(const QString& text, const QString& path);
// Reads at most 256 KiB of the file.
std::optional<DesktopEntry> readDesktopEntry(const QString& path);

// The general escapes of a desktop entry value (\s \n \t \r \\).
QString unescapeValue(const QString& value);
// The arguments of an Exec value: its escapes read, then quoted words (within quotes "\"", "\`",
// "\$" and "\\" stand for the character), the field codes (%f, %U, …) dropped, "%%" a percent
// sign. A word that was a field code only is no argument.
QStringList splitDesktopExec(const QString& exec);
// The program an Exec value starts: its first word, after `env` and its VAR=value words.
QString desktopExecProgram(const QString& exec);
// Where the program of an Exec or TryExec value is: an absolute path as it stands (cleaned),
// a bare name the first regular file of that name in `searchPath` that this user may execute;
// empty for a relative path or a name not found.
QString findDesktopProgram(const QString& program, const QStringList& searchPath);

// The entry text with `key` set to `value` in its "[Desktop Entry]" group (the first line of the
// key replaced, a new line added after the group's header when it has none), or with the key's
// lines removed when `value` is empty. Every other line stays as it was. Nothing when the text
// has no such group.
std::optional<QByteArray> withDesktopKey(const QByteArray& text, const QString& key, const QString& value);

// The entry files of "applications" folders, by desktop file id: the path below the folder with
// "/" as "-" ("kde/konsole.desktop" is "kde-konsole"). An id of an earlier folder hides the same
// id further on; within a folder in order of path.
struct DesktopEntryFile {
    QString id;
    QString path;
    int folder = 0; // the index in the folders given
};
QList<DesktopEntryFile> desktopEntryFiles(const QStringList& applicationFolders);

} // namespace sz
