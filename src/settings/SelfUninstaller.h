#pragma once

#include "settings/InstallationKind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace sz {
class AdminShell;
class Defaults;
class Locations;
class SecretStore;
class VelkoraAPIService;
} // namespace sz

namespace sz::settings {

// The program's own places, all from the location map: everything it writes for the user.
struct OwnLocations {
    QString settingsFile;   // the settings of "com.velkora.SorvanaZirezuv" (its side folder,
                            // set-aside copies and half-written temporaries go with it)
    QStringList folders;    // data folders (debug log, thinning backups), the cache folder
                            // (update downloads), the state folder (updater log)
    QString autostartEntry; // the login item
};
OwnLocations ownLocations(const Locations& locations, const QString& settingsFile);

// The attribute under which the program's secrets are kept.
inline constexpr const char* kSecretApplication = "com.velkora.SorvanaZirezuv";

// One thing that stayed after an uninstall, and why.
struct Leftover {
    enum class Place { Program, Settings, Files, LoginItem, Secrets };
    enum class Why {
        NotOwned, // not root's, so not what the install put there
        Outside,  // outside the install (and not one of the system files it puts in place)
        NotAFile, // a folder or a device where a file was listed, or a link on the way
        NotEmpty, // a folder that holds what the install did not put there
        Error,    // see `error`
    };
    Place place = Place::Program;
    QString path; // what stayed (Secrets: none)
    Why why = Why::Error;
    QString error;       // Error: the system's text
    bool system = false; // outside the user's home folder: only an administrator may remove it
    friend bool operator==(const Leftover&, const Leftover&) = default;
};

struct UninstallOutcome {
    enum class Status {
        Completed, // the program's files and settings are gone (see programKept and leftovers)
        Cancelled, // the authentication was dismissed: nothing was removed, nothing was sent
        Failed,    // the program could not be removed: nothing else was touched
    };
    Status status = Status::Failed;
    QStringList removed;       // what went, as places
    QList<Leftover> leftovers; // what stayed, each path once
    bool programKept = false;  // a build tree: its files stay
    // apt-get removed the package and said that packages installed with it are no longer needed
    // (what "apt autoremove" would remove); their names where it listed them.
    bool aptLeftPackages = false;
    QStringList aptUnneededPackages;
    bool reportSent = false;
    QString message; // Failed: why
};

// Removes the program's own files and settings and nothing else: first the program (apt-get
// remove through the helper for the package; the helper's removal from the root-owned manifest
// for a scripts/run install; the manifest's files inside the home folder for a per-user install;
// a build tree stays), then, as the user and through the guarded removal, every own location and
// the secrets; then the uninstall report, only with the current consent, carrying no serial
// number and no path. A dismissed authentication stops before anything is removed or sent.
// Blocking: call off the main thread.
class SelfUninstaller {
public:
    struct Services {
        const Locations* locations = nullptr;       // nullptr: the current user's
        AdminShell* admin = nullptr;                // nullptr: AdminShell::shared()
        SecretStore* secrets = nullptr;             // nullptr: SecretStore::shared()
        Defaults* settings = nullptr;               // nullptr: Defaults::standard(); stops writing before its file goes
        VelkoraAPIService* api = nullptr;           // nullptr: VelkoraAPIService::shared()
        std::function<Installation()> installation; // required
    };

    explicit SelfUninstaller(Services services) : m_s(std::move(services)) {}
    UninstallOutcome uninstall();

    // Removes the settings (with their side folder, set-aside copies and temporaries), the own
    // folders and the login item, through the guarded removal; adds to the two lists.
    static void removeOwnFiles(const OwnLocations& own, QStringList& removed, QList<Leftover>& leftovers);
    // After the program's last write at exit (the settings' final flush, the debug log): when an
    // uninstall completed in this run, removes the program's own files once more, so nothing
    // written after the removal stays behind, and the run's lock (`runLock`, held until now).
    static void removeOwnFilesAgainAtExit(Defaults& settings, const Locations& locations, const QString& runLock = {});

    // What apt-get's output says of packages that were installed with the removed one and are no
    // longer needed: whether it says so, and the names where it lists them.
    static bool aptLeftUnneededPackages(const QString& aptOutput, QStringList* names);

    // The report's error text: the places that stayed, without a path.
    static std::optional<QString> reportErrorLog(const UninstallOutcome& outcome);

private:
    Services m_s;
};

// The uninstall card's service: runs the uninstaller on a worker, publishes its state and ends
// the program when everything went and nothing is left to say (apt-get's unneeded packages are
// such a thing: the card then says how to remove them). Main thread.
class SelfUninstallManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(QStringList failures READ failures NOTIFY changed)
    Q_PROPERTY(QStringList advice READ advice NOTIFY changed)
    // The program is installed for every user of the machine (its package, or a scripts/run
    // install into a root-owned prefix): the confirmation says that it goes for all of them.
    // False until the installation was read (readInstallation).
    Q_PROPERTY(bool removesForEveryUser READ removesForEveryUser NOTIFY changed)
public:
    // `makeServices` runs on the worker; `quit` ends the program (QCoreApplication::quit when empty).
    explicit SelfUninstallManager(
        std::function<SelfUninstaller::Services()> makeServices, std::function<void()> quit = {}, QObject* parent = nullptr);
    ~SelfUninstallManager() override;

    bool running() const { return m_running; }
    QString resultText() const { return m_resultText; }
    QStringList failures() const { return m_failures; }
    QStringList advice() const { return m_advice; }
    bool removesForEveryUser() const { return m_forEveryUser; }
    std::optional<UninstallOutcome> lastOutcome() const { return m_last; }

    // The uninstall card's button, before its confirmation.
    Q_INVOKABLE void confirmationRequested();
    // Reads how the program was installed, on the worker (the card asks as it is made, so the
    // confirmation knows it when it opens).
    Q_INVOKABLE void readInstallation();
    // The confirm button: one run at a time.
    Q_INVOKABLE void uninstall();

    // The instance QML sees: the running program's (UpdateServices), or one a scene installed.
    static SelfUninstallManager* create(QQmlEngine*, QJSEngine*);
    static void setQmlInstance(SelfUninstallManager* manager);
    void waitForRun() { m_pool.waitForDone(); }

    // The text the screen shows for an outcome (none for a complete removal: the program ends).
    static QString outcomeText(const UninstallOutcome& outcome);
    // One line for each thing that stayed: where it is and why it stayed.
    static QStringList leftoverLines(const UninstallOutcome& outcome);
    // What the user can do about what stayed, each piece of advice once.
    static QStringList adviceLines(const UninstallOutcome& outcome);

signals:
    void changed();
    void finished();

private:
    void finish(const UninstallOutcome& outcome);

    std::function<SelfUninstaller::Services()> m_makeServices;
    std::function<void()> m_quit;
    bool m_running = false;
    QString m_resultText;
    QStringList m_failures;
    QStringList m_advice;
    bool m_forEveryUser = false;
    bool m_installationAsked = false;
    std::optional<UninstallOutcome> m_last;
    QThreadPool m_pool;
};

} // namespace sz::settings
