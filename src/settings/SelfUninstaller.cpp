/*
 * Removes the program, its settings, data, login item and secrets, and reports to the user what
 * could not be removed. SelfUninstaller::uninstall() does the blocking work in a fixed order: the
 * privileged removal first, as it can be refused while nothing else is lost, then the user's own
 * files, then the report to the service. Failures along the way are gathered as leftovers in the
 * outcome. SelfUninstallManager runs this on its one-thread pool, turns the outcome into texts on
 * its own thread and quits when nothing is left to tell. A process-wide flag lets a last pass at
 * exit repeat the file removal.
 */
#include "settings/SelfUninstaller.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "helper/installer/UpdateInstallOps.h"
#include "net/ServicePayloads.h"
#include "net/VelkoraAPIService.h"
#include "platform/AdminShell.h"
#include "platform/Defaults.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <atomic>

namespace sz::settings {

namespace {

constexpr const char* kLogSubsystem = "com.velkora.SorvanaZirezuv";
// Why a report failed: the service's client turns every failure into a refusal.
constexpr const char* kReportRefused = "The server did not accept the request (bad server response).";

void say(const QString& message) { Log::diagnostic(QStringLiteral("SelfUninstall"), message); }
void record(Log::Level level, const QString& message)
{
    Log::entry(QStringLiteral("SelfUninstaller"), level, message, QLatin1String(kLogSubsystem));
}

bool existsAsEntry(const QString& path)
{
    // exists() follows links and is false for a link whose target is gone; isSymLink() makes such
    // a link count as present.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes one entry through a root opened on its folder: a link is removed as the link.
FileOpResult removeOne(const QString& path)
{
    // For /a/b/c the root is opened on /a/b and the item is c, so the last component is not
    // resolved before it is removed.
    const QFileInfo info(path);
    const FileOps::Root root(info.absolutePath());
    if (!root.isOpen())
        return root.openResult();
    return root.removeItem(info.fileName());
}

// Adds what stayed, unless the same path is listed already: each is named once.
void addLeftover(QList<Leftover>& leftovers, Leftover l)
{
    // The reason is not compared, so the first one recorded for a place and path is the one shown.
    for (const Leftover& known : leftovers)
        if (known.place == l.place && known.path == l.path)
            return;
    leftovers << std::move(l);
}

Leftover failedRemoval(Leftover::Place place, const QString& path, const FileOpResult& r)
{
    // Removing a folder can fail on something deep inside it; the path of that entry is preferred
    // to the folder's. The last value, false, marks the leftover as the user's own, which selects
    // the home advice in adviceLines().
    return Leftover{place, r.failedPath.isEmpty() ? path : r.failedPath, Leftover::Why::Error, r.error, false};
}

// The helper's word for why a file of the install stayed.
Leftover::Why whyFromHelper(const QString& detail)
{
    // These are whole-word matches. Other details fall through to Error, and uninstall() then
    // takes the readable part out of the detail.
    if (detail == QLatin1String("not-owned"))
        return Leftover::Why::NotOwned;
    if (detail == QLatin1String("outside"))
        return Leftover::Why::Outside;
    if (detail == QLatin1String("not-a-file") || detail == QLatin1String("link-on-the-way"))
        return Leftover::Why::NotAFile;
    if (detail == QLatin1String("not-empty"))
        return Leftover::Why::NotEmpty;
    return Leftover::Why::Error;
}

// Why the helper's removal of the program failed as a whole, or nothing when it ran: apt-get's
// one record for the package; the refusal of its manifest for an install.
QString programRemovalFailure(const AdminShell::Outcome& o, bool package)
{
    // uninstall() goes on when this returns an empty string, so a run that completed without
    // records needs a text of its own.
    if (o.status != AdminShell::Outcome::Status::Completed)
        return o.message;
    if (o.records.isEmpty())
        return QStringLiteral("the helper gave no answer");
    if (package) {
        const AdminShell::Record& r = o.records.first();
        if (r.status == AdminShell::Record::Status::Ok)
            return {};
        // The helper refused because other packages would have gone with the program: it says
        // which, and the user reads it in their language.
        const QString others = QString::fromLatin1(updateinstall::kRemovesOthersPrefix);
        // The text after the prefix is the list of packages: with a prefix "P:" and a detail "P:
        // foo bar", the message is filled with "foo bar".
        if (r.detail.startsWith(others))
            return sz::format(localized("self_uninstall_package_dependents_format"), r.detail.mid(others.size()).trimmed());
        if (r.detail == QLatin1String(updateinstall::kPackageManagerBusy))
            return localized("package_manager_busy");
        return r.detail.trimmed();
    }
    // Only a refused manifest stops the whole uninstall. Other failed records concern single
    // files, and uninstall() turns them into leftovers instead.
    for (const AdminShell::Record& r : o.records)
        if (r.status != AdminShell::Record::Status::Ok && r.detail.startsWith(QLatin1String("no-manifest")))
            return r.detail;
    return {};
}

QString whyName(Leftover::Why why)
{
    switch (why) {
    case Leftover::Why::NotOwned: return QStringLiteral("not root's");
    case Leftover::Why::Outside: return QStringLiteral("outside the install");
    case Leftover::Why::NotAFile: return QStringLiteral("not a file");
    case Leftover::Why::NotEmpty: return QStringLiteral("a folder with other files");
    case Leftover::Why::Error: return QStringLiteral("error");
    }
    return {};
}

QString placeName(Leftover::Place place)
{
    // These words go to the log and also into the report built by reportErrorLog(), so changing
    // one changes what the service receives.
    switch (place) {
    case Leftover::Place::Program: return QStringLiteral("program");
    case Leftover::Place::Settings: return QStringLiteral("settings");
    case Leftover::Place::Files: return QStringLiteral("files");
    case Leftover::Place::LoginItem: return QStringLiteral("login item");
    case Leftover::Place::Secrets: return QStringLiteral("secrets");
    }
    return {};
}

} // namespace

OwnLocations ownLocations(const Locations& l, const QString& settingsFile)
{
    OwnLocations o;
    o.settingsFile = settingsFile;
    // One of these paths can resolve to several folders, and two can resolve to the same one; the
    // check keeps each folder once, in order of first appearance.
    for (const char* classic : {"~/Library/Application Support/SorvanaZirezuv", "~/Library/Application Support/Sorvana Dazovur",
             "~/Library/Caches/com.velkora.SorvanaZirezuv", "~/Library/Logs/SorvanaZirezuv"})
        for (const QString& p : l.resolve(QString::fromLatin1(classic)))
            if (!o.folders.contains(p))
                o.folders << p;
    o.autostartEntry = l.configHome() + QStringLiteral("/autostart/sorvana-dazovur.desktop");
    return o;
}

std::optional<QString> SelfUninstaller::reportErrorLog(const UninstallOutcome& outcome)
{
    // No value, rather than an empty text, tells the report that nothing stayed behind.
    if (outcome.leftovers.isEmpty())
        return std::nullopt;
    // Only the kinds of place, never a path or a reason (both can hold the user's name).
    QStringList kinds;
    for (const Leftover& l : outcome.leftovers) {
        const QString kind = placeName(l.place);
        // Two settings files and one secret left behind give "not removed: settings, secrets".
        if (!kinds.contains(kind))
            kinds << kind;
    }
    return QStringLiteral("not removed: ") + kinds.join(QStringLiteral(", "));
}

void SelfUninstaller::removeOwnFiles(const OwnLocations& own, QStringList& removed, QList<Leftover>& leftovers)
{
    // Without this test an empty path could give an empty base name, which is a prefix of every
    // name, and the loop below would match the whole folder.
    if (!own.settingsFile.isEmpty()) {
        const QFileInfo file(own.settingsFile);
        const QString base = file.fileName();
        // Hidden is needed for the temporaries, whose names start with a dot, and System for
        // broken links, which QDir otherwise leaves out.
        const QStringList names = QDir(file.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // With a base of "a.conf", the names "a.conf", "a.conf.old" and ".a.conf.tmp-1" are
        // removed, while "b.conf" and ".a.conf" stay.
        for (const QString& name : names) {
            // The file, its side folder, the copies set aside and half-written temporaries.
            if (!name.startsWith(base) && !name.startsWith(QLatin1Char('.') + base + QStringLiteral(".tmp-")))
                continue;
            const QString path = file.absolutePath() + QLatin1Char('/') + name;
            const FileOpResult r = removeOne(path);
            if (!r.ok)
                addLeftover(leftovers, failedRemoval(Leftover::Place::Settings, path, r));
        }
        removed << QStringLiteral("settings");
    }
    for (const QString& folder : own.folders) {
        // A folder that was not there is neither listed as removed nor counted as a leftover.
        if (!existsAsEntry(folder))
            continue;
        const FileOpResult r = removeOne(folder);
        if (r.ok)
            removed << folder;
        else
            addLeftover(leftovers, failedRemoval(Leftover::Place::Files, folder, r));
    }
    if (existsAsEntry(own.autostartEntry)) {
        const FileOpResult r = removeOne(own.autostartEntry);
        if (r.ok)
            removed << QStringLiteral("login item");
        else
            addLeftover(leftovers, failedRemoval(Leftover::Place::LoginItem, own.autostartEntry, r));
    }
}

namespace {
// Set on the manager's worker thread and read at exit, hence atomic. It is set only at the end of
// a completed uninstall(), so a cancelled or failed one leaves it false.
std::atomic<bool> g_uninstalled{false};
}

// Catches files of its own that the running program wrote after uninstall() had passed over them.
// The results are discarded.
void SelfUninstaller::removeOwnFilesAgainAtExit(Defaults& settings, const Locations& locations, const QString& runLock)
{
    // In an ordinary run this return is what keeps the user's settings and data from being deleted
    // at every exit.
    if (!g_uninstalled.load())
        return;
    QStringList removed;
    QList<Leftover> leftovers;
    removeOwnFiles(ownLocations(locations, settings.filePath()), removed, leftovers);
    // The lock this run held: a file of the program's own, of no use once it is gone.
    if (!runLock.isEmpty() && QFileInfo(runLock).isFile() && !QFileInfo(runLock).isSymLink())
        removeOne(runLock);
}

// Returns whether apt-get mentioned unneeded packages at all and appends their names when names is
// not null. True with no names is a valid answer: apt-get gave only a number, or only the
// autoremove hint.
bool SelfUninstaller::aptLeftUnneededPackages(const QString& aptOutput, QStringList* names)
{
    // apt-get's own words (the helper runs it without a locale, so in English): a header, the
    // names indented on the lines after it, then "Use 'apt autoremove' to remove them."; or, for a
    // long list, only their number.
    bool said = false;
    bool listing = false;
    for (const QString& line : aptOutput.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("automatically installed and ")) && line.contains(QLatin1String("no longer required"))) {
            said = true;
            // The colon tells the two forms apart. "... no longer required:" opens a list, so a
            // following "  libfoo libbar" adds two names; "12 packages ... no longer required."
            // opens none.
            listing = line.trimmed().endsWith(QLatin1Char(':'));
            continue;
        }
        if (listing && line.startsWith(QLatin1Char(' '))) {
            if (names)
                *names << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            continue;
        }
        // The first line without an indent ends the list, so indented lines of later sections,
        // such as the packages to be removed, are not taken for names.
        listing = false;
        if (line.contains(QLatin1String("autoremove")))
            said = true;
    }
    return said;
}

// Blocks for as long as the helper, the password prompt and the network take, so it belongs on a
// worker thread. Null services fall back to the shared ones.
UninstallOutcome SelfUninstaller::uninstall()
{
    UninstallOutcome out;
    const Locations& loc = m_s.locations ? *m_s.locations : locations();
    AdminShell& admin = m_s.admin ? *m_s.admin : AdminShell::shared();
    SecretStore& secrets = m_s.secrets ? *m_s.secrets : SecretStore::shared();
    Defaults& settings = m_s.settings ? *m_s.settings : Defaults::standard();
    VelkoraAPIService& api = m_s.api ? *m_s.api : VelkoraAPIService::shared();

    say(QStringLiteral("=========================================="));
    say(QStringLiteral("Iniciando processo de auto-desinstalação..."));
    record(Log::Level::Info, QStringLiteral("Starting self-uninstallation process..."));

    // What goes, before anything does.
    const Installation in = m_s.installation ? m_s.installation() : Installation{};
    // The path is settled before anything is removed, and the same value is used for the log and
    // for the removal.
    const QString settingsFile = settings.filePath().isEmpty() ? Defaults::standardFilePath() : settings.filePath();
    // value(0) gives an empty string when a path resolves to nothing, where indexing an empty list
    // would be an error.
    const auto first = [&loc](const char* classic) { return loc.resolve(QString::fromLatin1(classic)).value(0); };
    say(QStringLiteral("[Passo 2/3] Configurando alvos de remoção:"));
    say(QStringLiteral("• PID atual: ") + QString::number(QCoreApplication::applicationPid()));
    say(QStringLiteral("• Bundle do app: ") + in.executable);
    say(QStringLiteral("• Caches: ") + first("~/Library/Caches/com.velkora.SorvanaZirezuv"));
    say(QStringLiteral("• Preferências: ") + settingsFile);
    say(QStringLiteral("• App Support: ") + first("~/Library/Application Support/Sorvana Dazovur"));

    // The program itself, which is the step that may ask for a password: apt-get for the package,
    // the helper's removal from its root-owned manifest for a scripts/run install.
    if (in.kind == Installation::Kind::Package || in.kind == Installation::Kind::SystemInstall) {
        const bool package = in.kind == Installation::Kind::Package;
        say(package ? QStringLiteral("Removing the package %1").arg(QLatin1String(kPackageName))
                    : QStringLiteral("Removing the install listed in ") + in.manifestPath);
        // The helper works out what to remove by itself: no package name or path is passed to it.
        // The time limits are 15 minutes for the package and 5 for an install.
        const AdminShell::Outcome o = package ? admin.run(AdminShell::Verb::RemovePackage, {}, std::chrono::minutes(15))
                                              : admin.run(AdminShell::Verb::RemoveInstall, {}, std::chrono::minutes(5));
        // Returning here, before the user's files are touched, leaves a program that still works
        // with its settings when the password prompt is dismissed.
        if (o.status == AdminShell::Outcome::Status::NotAuthorized) {
            say(QStringLiteral("Authentication dismissed: nothing removed"));
            out.status = UninstallOutcome::Status::Cancelled;
            return out;
        }
        // The same holds for a failed removal: the program is still installed, so its settings,
        // data and secrets must stay.
        if (const QString why = programRemovalFailure(o, package); !why.isEmpty()) {
            say((package ? QStringLiteral("The package could not be removed: ") : QStringLiteral("The install could not be removed: ")) + why);
            record(Log::Level::Error, package ? QStringLiteral("Package removal failed") : QStringLiteral("Install removal failed"));
            out.status = UninstallOutcome::Status::Failed;
            out.message = why;
            return out;
        }
        // The packages that came with the program's and are no longer needed stay (apt-get
        // removes only what it was asked to): the card says how to remove them.
        if (package && !o.records.isEmpty()) {
            out.aptLeftPackages = aptLeftUnneededPackages(o.records.first().detail, &out.aptUnneededPackages);
            if (out.aptLeftPackages)
                say(QStringLiteral("Packages no longer needed (apt autoremove): ")
                    + (out.aptUnneededPackages.isEmpty() ? QStringLiteral("not listed") : out.aptUnneededPackages.join(QLatin1Char(' '))));
        }
        // What the helper left of the install, each with its reason.
        for (const AdminShell::Record& r : package ? QList<AdminShell::Record>() : o.records) {
            if (r.status == AdminShell::Record::Status::Ok)
                continue;
            const Leftover::Why w = whyFromHelper(r.detail);
            // section() keeps what follows the first "error: ", so "error: Permission denied"
            // becomes "Permission denied"; a detail without that marker gives an empty text. The
            // final true marks a system file, which the user cannot simply delete.
            addLeftover(out.leftovers,
                Leftover{Leftover::Place::Program, r.path, w,
                    w == Leftover::Why::Error ? r.detail.section(QStringLiteral("error: "), 1) : QString(), true});
        }
        out.removed << QStringLiteral("program");
    }

    // Read before the settings go (the copy in memory stays, but not on purpose).
    const bool consent = api.hasCurrentPrivacyConsent();

    // As the user: settings, data, cache, log, login item, secrets.
    say(QStringLiteral("Removing the program's own files"));
    // Writes still pending should reach the file before it is deleted, not recreate it afterwards.
    settings.flush();
    const OwnLocations own = ownLocations(loc, settingsFile);
    removeOwnFiles(own, out.removed, out.leftovers);
    const SecretStore::Result s = secrets.removeItems({{QStringLiteral("application"), QLatin1String(kSecretApplication)}});
    // A secret has no path, so the empty one makes the log and leftoverLines() use a name for the
    // place instead.
    if (!s.ok)
        addLeftover(out.leftovers, Leftover{Leftover::Place::Secrets, {}, Leftover::Why::Error, s.error, false});

    // A per-user install: the files of its manifest, inside the home folder only.
    if (in.kind == Installation::Kind::Manifest) {
        // This branch runs with the user's own rights and without the helper. Each manifest path
        // goes through a root opened on the home folder, so an entry pointing elsewhere is
        // reported and not removed.
        const FileOps::Root home(loc.home());
        for (const QString& file : in.manifestFiles) {
            QString relative;
            FileOpResult r = home.relativePath(file, &relative);
            // Two conditions must hold: the path can be expressed relative to the home folder, and
            // the root accepts that relative path.
            const bool inside = r.ok && home.contains(relative);
            if (inside)
                r = home.removeItem(relative);
            // A listed file that is already gone makes the removal fail but leaves nothing behind,
            // so it is not a leftover.
            if (!r.ok && existsAsEntry(file))
                addLeftover(out.leftovers,
                    inside ? failedRemoval(Leftover::Place::Program, file, r)
                           : Leftover{Leftover::Place::Program, file, Leftover::Why::Outside, {}, true});
        }
        out.removed << QStringLiteral("program");
    } else if (in.kind == Installation::Kind::BuildTree) {
        // Keeps finish() from quitting and makes outcomeText() say that the program's files
        // remain, provided there are no leftovers to report first.
        out.programKept = true;
        say(QStringLiteral("This copy was not installed by its package or an install manifest: its files stay"));
    }
    for (const Leftover& l : out.leftovers)
        say(QStringLiteral("Not removed: %1 (%2)")
                .arg(l.path.isEmpty() ? placeName(l.place) : l.path, l.why == Leftover::Why::Error ? l.error : whyName(l.why)));

    // The report, after the removal, only with the consent of this version.
    if (consent) {
        say(QStringLiteral("[Passo 1/3] Notificando API sobre desinstalação..."));
        UninstallPayload p;
        // Built here because the leftover list is complete only now. A refused report affects
        // reportSent and the log, but not the status.
        p.errorLog = reportErrorLog(out);
        out.reportSent = api.postJSON(QStringLiteral("/v1/zirezuv/uninstall"), p);
        if (out.reportSent) {
            say(QStringLiteral("[Passo 1/3] Sucesso ao notificar API."));
            record(Log::Level::Info, QStringLiteral("Successfully notified backend about uninstallation."));
        } else {
            const QString why = QLatin1String(kReportRefused);
            say(QStringLiteral("[Passo 1/3] Falha na notificação à API (prosseguindo mesmo assim): ") + why);
            record(Log::Level::Error, QStringLiteral("Failed to notify backend about uninstallation: %1").arg(why));
        }
    } else {
        say(QStringLiteral("No consent: nothing reported"));
    }
    // Completed means that the steps ran to the end, not that everything went; callers must also
    // look at leftovers and programKept.
    out.status = UninstallOutcome::Status::Completed;
    g_uninstalled.store(true);
    record(Log::Level::Info, QStringLiteral("Self-uninstallation finished"));
    return out;
}

SelfUninstallManager::SelfUninstallManager(
    std::function<SelfUninstaller::Services()> makeServices, std::function<void()> quit, QObject* parent)
    : QObject(parent),
      m_makeServices(std::move(makeServices)),
      m_quit(std::move(quit))
{
    // One thread makes the jobs run one after another, so a removal waits for a pending look at
    // the installation.
    m_pool.setMaxThreadCount(1);
}

// Lets a job already started finish instead of abandoning a half-done removal, so destruction can
// block for minutes.
SelfUninstallManager::~SelfUninstallManager() { m_pool.waitForDone(); }

void SelfUninstallManager::confirmationRequested()
{
    say(QStringLiteral("Botão 'Desinstalar' clicado. Exibindo modal premium..."));
    readInstallation();
}

void SelfUninstallManager::readInstallation()
{
    // The installation is looked up once per manager. Opening the confirmation again reuses the
    // first answer.
    if (m_installationAsked)
        return;
    m_installationAsked = true;
    QPointer<SelfUninstallManager> self(this);
    auto make = m_makeServices;
    // The services are built and used on the worker. Members are written only in the queued call,
    // which runs on the manager's thread.
    m_pool.start([self, make] {
        const SelfUninstaller::Services s = make();
        const Installation in = s.installation ? s.installation() : Installation{};
        const bool everyone = in.kind == Installation::Kind::Package || in.kind == Installation::Kind::SystemInstall;
        QMetaObject::invokeMethod(
            self,
            [self, everyone] {
                // Nothing is emitted when the answer equals the current value, so listeners hear
                // only of a real change.
                if (!self || self->m_forEveryUser == everyone)
                    return;
                self->m_forEveryUser = everyone;
                emit self->changed();
            },
            Qt::QueuedConnection);
    });
}

void SelfUninstallManager::uninstall()
{
    // Ignores a second request while one is under way. finish() clears the flag, so a new attempt
    // is possible after a cancelled, failed or partial one.
    if (m_running)
        return;
    m_running = true;
    // The texts of the previous attempt go before the new one starts, so old failures are not
    // shown beside a running removal.
    m_resultText.clear();
    m_failures.clear();
    m_advice.clear();
    emit changed();
    QPointer<SelfUninstallManager> self(this);
    auto make = m_makeServices;
    m_pool.start([self, make] {
        SelfUninstaller u(make());
        const UninstallOutcome outcome = u.uninstall();
        QMetaObject::invokeMethod(
            self,
            [self, outcome] {
                if (self)
                    self->finish(outcome);
            },
            Qt::QueuedConnection);
    });
}

// For a completed run the first matching case wins: leftovers, then a kept program, then unneeded
// packages. With two leftovers and unneeded packages the text is the partial one, and
// adviceLines() still adds the autoremove hint. An empty text means a full removal, after which
// finish() ends the program.
QString SelfUninstallManager::outcomeText(const UninstallOutcome& o)
{
    switch (o.status) {
    case UninstallOutcome::Status::Cancelled: return localized("self_uninstall_cancelled");
    case UninstallOutcome::Status::Failed: return sz::format(localized("self_uninstall_failed"), o.message);
    case UninstallOutcome::Status::Completed:
        if (!o.leftovers.isEmpty())
            return localized("self_uninstall_partial");
        if (o.programKept)
            return localized("self_uninstall_program_kept");
        if (o.aptLeftPackages)
            return localized("uninstall_done");
        return {};
    }
    return {};
}

QStringList SelfUninstallManager::leftoverLines(const UninstallOutcome& o)
{
    QStringList lines;
    for (const Leftover& l : o.leftovers) {
        QString why;
        switch (l.why) {
        case Leftover::Why::NotOwned: why = localized("self_uninstall_stayed_not_owned"); break;
        case Leftover::Why::Outside: why = localized("self_uninstall_stayed_outside"); break;
        case Leftover::Why::NotAFile: why = localized("self_uninstall_stayed_not_file"); break;
        case Leftover::Why::NotEmpty: why = localized("self_uninstall_stayed_not_empty"); break;
        case Leftover::Why::Error: why = sz::format(localized("self_uninstall_stayed_error"), l.error); break;
        }
        const QString what = l.place == Leftover::Place::Secrets ? localized("self_uninstall_keyring_item") : l.path;
        const QString line = what + QStringLiteral(" — ") + why;
        // Lines are compared as finished text, so one path listed under two places with the same
        // reason is shown once.
        if (!lines.contains(line))
            lines << line;
    }
    return lines;
}

QStringList SelfUninstallManager::adviceLines(const UninstallOutcome& o)
{
    // Flags collapse many leftovers into one hint per kind, in a fixed order: three files in the
    // home folder and one secret give two lines, home then keyring. Secrets are tested first
    // because they are not marked as system and would otherwise count as home files.
    bool system = false, home = false, keyring = false;
    for (const Leftover& l : o.leftovers) {
        if (l.place == Leftover::Place::Secrets)
            keyring = true;
        else if (l.system)
            system = true;
        else
            home = true;
    }
    QStringList advice;
    if (system)
        advice << localized("self_uninstall_advice_system");
    if (home)
        advice << localized("self_uninstall_advice_home");
    if (keyring)
        advice << localized("self_uninstall_advice_keyring");
    if (o.status == UninstallOutcome::Status::Completed && o.aptLeftPackages)
        advice << localized("self_uninstall_advice_autoremove");
    return advice;
}

// Runs on the manager's thread through the queued call from uninstall().
void SelfUninstallManager::finish(const UninstallOutcome& outcome)
{
    if (outcome.status == UninstallOutcome::Status::Failed)
        say(QStringLiteral("Execution error: ") + outcome.message);
    m_last = outcome;
    // State and texts are all set before the signals, so a slot that reads them sees the finished
    // result and may start another attempt.
    m_running = false;
    m_resultText = outcomeText(outcome);
    m_failures = leftoverLines(outcome);
    m_advice = adviceLines(outcome);
    emit changed();
    // Emitted before the quit below, so directly connected listeners still run when the program is
    // about to end.
    emit finished();
    // Everything went: the program ends. Otherwise it stays, and says what stayed, or (apt-get
    // kept packages that came with it) how to remove what is no longer needed.
    if (outcome.status == UninstallOutcome::Status::Completed && outcome.leftovers.isEmpty() && !outcome.programKept
        && !outcome.aptLeftPackages) {
        if (m_quit)
            m_quit();
        else
            QCoreApplication::quit();
    }
}

} // namespace sz::settings
