#pragma once

#include "tools/thinning/LipoRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {
class Locations;
}

// The applications of this system that the thinning tool looks at besides application bundles:
// self-contained application folders that no package manager installed (an Electron or Qt
// program unpacked under /opt, ~/Applications or ~/.local/opt), and, listed but never changed,
// the applications whose files a package manager or a read-only image holds.
namespace sz::thinning {

// Where this system keeps application folders, desktop entries and the package managers' records.
struct AppFolderPlaces {
    QStringList roots;                // "/opt", "~/Applications", "~/.local/opt"
    QStringList desktopEntryFolders;  // the user's first
    QStringList searchPath;           // where a desktop entry's bare program name is looked up
    QString packageFileLists;         // dpkg's <package>.list files
    QStringList flatpakInstallations; // the user's, then the machine's
    QString snapMount;                // "/snap"
    QString snapDesktopEntries;       // snapd's desktop entries
    static AppFolderPlaces from(const Locations& locations);
};

// One application found in those places.
struct AppFolder {
    QString path;       // the application folder, or the AppImage file
    QString name;       // the desktop entry's name, else the folder's
    QString executable; // its main program; empty when none is known (Flatpak, Snap)
    QString icon;       // an image file that stands for it, or empty
    LipoLock lock = LipoLock::none;
};

// Every application of those places, in the order found: the desktop entries' (an entry whose
// program lies inside a root's direct subfolder names that folder; an entry of a flatpak
// installation or of snapd, or one whose program is an AppImage, names a locked application),
// then each root's direct entries that no entry named: AppImage files, and folders with an
// executable program at their top level and its resources beside it. Folders named "*.app",
// hidden entries and links are left to others or out. A folder whose files the package manager
// owns is locked. Blocking: reads the entries, the roots and the package lists.
QList<AppFolder> discoverAppFolders(const AppFolderPlaces& places);

// The paths among `paths` (absolute, clean) that dpkg's lists name, themselves or with a file
// below them. Reads the lists line by line; a list that cannot be read names nothing.
QSet<QString> packageOwned(const QString& listsFolder, const QStringList& paths);

// The program at the top level of a folder that stands for the application: an executable ELF
// file whose name is the folder's (letters and digits compared, in any case), else the largest
// executable ELF file; empty when there is none or when nothing beside it looks like its
// resources (a "locales", "resources", "translations", "lib" or "share" folder, or a ".pak" file).
QString topLevelProgram(const QString& folder);

// ---- Program files ----

enum class ProgramFormat { none, elf, machO, script };
struct ProgramFile {
    ProgramFormat format = ProgramFormat::none;
    QSet<QString> architectures; // "x86_64", "arm64", … (an ELF file carries one; a script none)
};
// Reads at most the first 648 bytes of the file.
ProgramFile readProgramFile(const QString& path);
// Whether the file begins as an AppImage does (an ELF file with "AI" and the image type at
// bytes 8 to 10), or its name ends in ".AppImage" in any case.
bool isAppImage(const QString& path);

// ---- Language packs ----

// What a language entry of an application is.
enum class LanguageEntryKind { lproj, pak, qm };
struct LanguageEntry {
    LanguageEntryKind kind = LanguageEntryKind::lproj;
    QString code; // the pack's language with hyphens ("pt-BR"); for a ".lproj" folder its name
};
// A ".lproj" entry (any kind of entry, its name exact); a Chromium or Electron pack, a file
// "locales/<code>.pak"; a Qt translation, a file "translations/<name>_<code>.qm". The code must
// read as a language ("de", "pt-BR", "es-419", "zh_Hant_TW"); anything else is no language entry.
std::optional<LanguageEntry> languageEntry(const QString& name, const QString& parentName, bool isFile);

// The languages of packs a user keeps: each preferred tag (underscores as hyphens), its
// language alone, its language with its region, the Chinese scripts as Chromium names them
// (zh-Hant: zh-TW, zh-Hans: zh-CN), the fallbacks "en-US" and "en", and "pt", "pt-BR" and "es".
QSet<QString> keptPackLanguages(const QStringList& preferredLanguages);

// The fallback pack that a Chromium "locales" folder must keep: without it the program does not
// start, so a folder that lacks it is left as it is.
inline constexpr const char* kFallbackPack = "en-US.pak";

} // namespace sz::thinning
