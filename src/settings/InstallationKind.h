#pragma once

#include <QString>
#include <QStringList>

namespace sz {
class ProcessRunner;
}

namespace sz::settings {

// How the running program came onto the machine, which decides how it is updated and removed.
struct Installation {
    enum class Kind {
        Package,       // installed by its Debian package: updated and removed through apt-get as root
        SystemInstall, // `cmake --install` into a root-owned prefix (scripts/run): its manifest is
                       // root's, and the helper removes the files it lists
        Manifest,      // a per-user install: the files of its install manifest are its own
        BuildTree      // anything else (a build tree): never changed by the program itself
    };
    Kind kind = Kind::BuildTree;
    QString executable;
    QString manifestPath;      // Manifest, SystemInstall: the manifest file
    QStringList manifestFiles; // Manifest, SystemInstall: the files it lists, the manifest itself included
};

inline constexpr const char* kPackageName = "sorvana-dazovur";

// The manifest a per-user install writes: "<prefix>/share/sorvana-dazovur/install-manifest.txt",
// one absolute path a line. It counts only when it lists the executable itself.
QString manifestPathFor(const QString& executable);

// dpkg-query's one place on Debian. Never looked for on PATH: a program of the user's that comes
// first there could make any install pass for the package, whose update and removal run as root.
inline constexpr const char* kSystemDpkgQuery = "/usr/bin/dpkg-query";

// Asks dpkg which package owns the executable ("dpkg-query -S", run from `dpkgQuery`), else reads
// the manifest: one that root owns is a SystemInstall's, any other a per-user install's.
// Blocking (runs a process): call off the main thread.
Installation detectInstallation(const QString& executable, ProcessRunner& runner, const QString& dpkgQuery = QString::fromLatin1(kSystemDpkgQuery));

// Whether dpkg-query's answer names our package as the owner of `executable`.
bool dpkgOwnsExecutable(const QByteArray& dpkgQueryOutput, const QString& executable);

} // namespace sz::settings
