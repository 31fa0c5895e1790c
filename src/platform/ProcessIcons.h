#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace sz {

// The icon that stands for a running program (a process of the top-process lists, an
// application that holds a cache): the icon of the desktop entry that starts the program.
//
// An entry starts a program when the first word of its Exec (after `env` and its VAR=value
// words) is that program: an absolute path, or a bare name found on the search path, compared
// with links resolved; else when the program's file name equals the process's executable file
// name or its command name (the kernel keeps 15 characters of it). Entries whose program is a
// shell, an interpreter or a launcher (sh, python3, flatpak, …) say nothing about the process
// that runs and are left out, so a shell never takes some script's icon. Hidden entries and
// entries of another type are left out too. When several entries start the same program, one
// shown in menus wins over a NoDisplay one, then the earlier folder, then the smaller id.
//
// The result is an icon theme name, or a "file://" URL when the entry names an existing file;
// empty when no entry fits (the screen then shows its fallback symbol).
class ProcessIconIndex {
public:
    // `applicationFolders`: the "applications" folders in precedence order (the user's first);
    // `searchPath`: the folders a bare program name is looked up in.
    ProcessIconIndex(QStringList applicationFolders, QStringList searchPath);

    // Over the session's folders (XDG data folders, PATH).
    static ProcessIconIndex& shared();

    // Any thread. The folders are read on the first call.
    QString iconFor(const QString& executablePath, const QString& commandName);

private:
    struct Candidate {
        QString icon;
        bool shown = true;
        int folder = 0;
        QString id;
        bool betterThan(const Candidate& other) const;
    };
    void loadLocked();
    void offer(QHash<QString, Candidate>& table, const QString& key, const Candidate& c);
    QString resolveProgram(const QString& program) const;

    QStringList m_folders;
    QStringList m_searchPath;
    std::mutex m_mutex;
    bool m_loaded = false;
    QHash<QString, Candidate> m_byPath; // resolved program path → entry
    QHash<QString, Candidate> m_byName; // program file name → entry
};

} // namespace sz
