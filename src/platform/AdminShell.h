#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace sz {

// Steps that need root. Root runs only our own helper program, installed root-owned with the
// application, through pkexec, with one of a few fixed verbs and an argument list: no shell line
// is ever built from data. The helper re-checks every path it is given itself (absolute, inside
// the places it serves, no symbolic link on the way, no other mount entered) and answers with one
// record per argument, so each item can be booked on its own.
//
// A helper that is not root-owned in a root-owned folder is refused: a program run from the build
// tree has no installed helper and says that privileged steps need the installed program.
// Blocking (waits for the authentication dialog and the helper): call off the main thread.
class AdminShell {
public:
    enum class Verb {
        Cleanup,            // "cleanup" STEP…: every privileged step of one clean-up in one run (one
                            // password), in order, one record per path (see cleanupArguments):
                            //   remove PATH…: removes each file or folder whole
                            //   purge-older-than DAYS PATH…: removes the regular files of each folder
                            //     whose modification time is at least DAYS days ago; folders stay
                            //   flush-dns: flushes the resolver cache (resolvectl); its record's path
                            //     is "flush-dns"
        DropCaches,         // "drop-caches": writes the dirty pages back, drops the clean caches and
                            // compacts memory (sysctl vm.drop_caches=3 vm.compact_memory=1); no arguments
        MaintenanceBatch,   // "maintenance" TASK…: the fixed commands of each maintenance task, one
                            // status line per task on standard output (see Outcome::output)
        UnitEnable,         // "unit-enable" UNIT: enables and starts a unit of the system's manager
        UnitDisable,        // "unit-disable" UNIT: disables and stops it
        UnitRemove,         // "unit-remove" UNIT PATH: disables UNIT, deletes its file PATH (under
                            // /etc/systemd/system or /etc/systemd/user) and reloads the manager
        VerifyFileSystem,   // "fsck-verify" DEVICE: the file system's read-only check; detail "<exit>\n<output>"
        RepairFileSystem,   // "fsck-repair" DEVICE: the file system's repair; detail as above
        SmartRead,          // "smart-read" DEVICE: smartctl's JSON report as the detail (needs no password)
        InstallUpdate,      // "install-update" FILE SIGNATURE: copies the package into a folder only root
                            // writes, checks its Ed25519 signature there with the helper's own key, then
                            // "apt-get install" of that copy
        RemovePackage,      // "remove-package": "apt-get remove" of the program's own package; no arguments
        RemoveInstall,      // "remove-install": removes the install in the helper's own prefix from its
                            // root-owned manifest, one record a listed path and a folder; no arguments
        RemoveSystemModels, // "remove-system-models": empties the model store of the system's Ollama
                            // service (/usr/share/ollama/.ollama/models); no arguments
        // (allVerbs counts up to the last one: a new verb goes before it or moves the bound.)
    };
    static QString verbName(Verb verb);

    enum class Availability {
        Available,
        NeedsInstalledProgram, // no helper at the installed place (a build-tree run)
        HelperNotTrusted,      // the helper or its folder is not root-owned, or others may write them
        NoPkexec,              // pkexec is not installed
    };

    // The helper's answer about one argument.
    struct Record {
        enum class Status { Ok, Failed, Unavailable };
        Status status = Status::Failed;
        QString path;   // the argument as given (for flush-dns: "flush-dns")
        QString detail; // why it failed; for a purge "<files removed> <bytes freed>"
    };

    struct Outcome {
        enum class Status {
            Completed,     // the helper ran; see the records
            NotAvailable,  // refused before anything ran (see availability)
            NotAuthorized, // the authentication was dismissed or failed
            Failed,        // pkexec or the helper failed as a whole
            TimedOut,      // the time limit ended the helper
        };
        Status status = Status::Failed;
        QString message; // why, when not Completed
        QList<Record> records;
        QByteArray output; // the helper's standard output as it came (the verbs that print text)
    };

    virtual ~AdminShell() = default;
    virtual Availability availability() const = 0;
    // Runs the helper with the verb and its arguments, at most `timeout` long.
    virtual Outcome run(Verb verb, const QStringList& arguments, std::chrono::milliseconds timeout) = 0;

    // The helper's arguments for a verb: the verb's name followed by `arguments` unchanged.
    static QStringList helperArguments(Verb verb, const QStringList& arguments);
    // Every verb, in declaration order.
    static QList<Verb> allVerbs();

    // The arguments of Verb::Cleanup: the removals, then each age's purge, then the DNS flush;
    // a step with no paths is left out. Every path must be absolute (the helper reads a word
    // that does not begin with "/" as the next step). The helper answers one record per path
    // in this order, then one for the flush.
    struct PurgeStep {
        int days = 0;
        QStringList folders;
    };
    static QStringList cleanupArguments(const QStringList& remove, const QList<PurgeStep>& purges, bool flushDns);
    // Reads the helper's standard output: records of three fields (status, path, detail), each
    // field ended by a NUL byte, so any file name survives. A truncated last record is dropped.
    static QList<Record> parseRecords(const QByteArray& output);
    // The English explanation of an availability that is not Available.
    static QString availabilityText(Availability availability);

    // The one quoting function for the few places where a shell line is the only form: the text
    // in single quotes, each single quote written as '\'' so no character is interpreted.
    static QString shellQuote(const QString& text);

    static AdminShell& shared();
    static void setShared(AdminShell* shell); // nullptr restores the machine's
};

// pkexec and the installed helper.
class PkexecAdminShell final : public AdminShell {
public:
    // `helperPath` is where the installed program keeps its helper; `pkexecPath` empty is
    // /usr/bin/pkexec (never one found on PATH).
    explicit PkexecAdminShell(QString helperPath = installedHelperPath(), QString pkexecPath = {});
    Availability availability() const override;
    Outcome run(Verb verb, const QStringList& arguments, std::chrono::milliseconds timeout) override;

    // The helper's place under the install prefix that the build was configured with.
    static QString installedHelperPath();
    // Whether `path` is a regular file owned by root that neither its group nor others may write,
    // in a folder chain that is the same up to "/" (every folder root-owned, not writable by
    // others). Symbolic links are not followed.
    static bool isTrustedRootFile(const QString& path);

private:
    QString m_helper;
    QString m_pkexec;
};

} // namespace sz
