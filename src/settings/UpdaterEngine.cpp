/*
 * Carries an update from feed to installed package as a chain of asynchronous steps: probe fetches
 * the feed, feedArrived picks a release, startDownload streams its package, downloadArrived and
 * downloadChecked take it through the checks, and installFinished records the outcome. Results
 * come back to the updater's own thread through queued calls, so m_session and m_found are used
 * there, while disk work runs on the one-threaded m_fileQueue. Each step carries the m_run number
 * it began with; a different number on arrival means it was cancelled or replaced. The session
 * shows a check the user asked for, while the delegate also hears of silent ones. startUpdater
 * must succeed before a check can begin.
 */
#include "settings/UpdaterEngine.h"
#include "platform/PrivateFiles.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/VersionLabel.h"
#include "helper/installer/UpdateInstallOps.h"
#include "platform/AdminShell.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sz::settings {

QString UpdateSession::titleKey() const
{
    // The version is set only when feedArrived has a usable release, so an empty one covers
    // checking, nothing newer and a failed check alike.
    if (m_version.isEmpty())
        return QStringLiteral("updates_ready_title");
    return m_phase == Phase::Installed ? QStringLiteral("update_window_installed_title") : QStringLiteral("updates_available_title");
}

// Both only emit. The handlers connected in checkForUpdates decide whether the request still
// applies.
void UpdateSession::install() { emit installRequested(); }
void UpdateSession::cancel() { emit cancelRequested(); }

void UpdateSession::set(Phase phase, const QString& message)
{
    // The message is replaced along with the phase, so moving on without one clears the text of an
    // earlier failure. The signal comes after both, so a listener reads a matching pair.
    m_phase = phase;
    m_message = message;
    emit changed();
}
void UpdateSession::setVersion(const QString& v)
{
    m_version = v;
    emit changed();
}
void UpdateSession::setVerified(bool v)
{
    m_verified = v;
    emit changed();
}
void UpdateSession::setFilePath(const QString& p)
{
    m_filePath = p;
    emit changed();
}

PackageCheck checkPackageFile(
    const QString& path, const QString& digest, const UpdateRelease& release, const std::optional<updatesig::PublicKey>& key)
{
    // The first check that fails gives the reason. Without a key no package can be verified, so it
    // is refused before the file is even opened.
    if (!key)
        return PackageCheck::NoKey;
    QFile file(path);
    // The size comes from the opened file, whose handle the signature check below also uses. The
    // match is exact: one byte more or less is refused.
    if (release.length < 0 || !file.open(QIODevice::ReadOnly) || file.size() != release.length)
        return PackageCheck::WrongLength;
    // The comparison is case-sensitive, so both digests must be lower-case hex. An empty one in
    // the feed is refused by itself, so that two empty strings cannot match.
    if (release.sha256.isEmpty() || digest != release.sha256)
        return PackageCheck::WrongDigest;
    const auto signature = updatesig::parseSignature(release.signature.toStdString());
    if (!signature)
        return PackageCheck::NoSignature;
    // Verified over the file's contents on disk rather than over the digest, which was computed
    // from the bytes as they arrived.
    if (!updatesig::verifyEd25519File(file.handle(), *signature, *key))
        return PackageCheck::BadSignature;
    return PackageCheck::Verified;
}

QString packageCheckText(PackageCheck check)
{
    // PackageDownload::finish returns this text as its failure, and an empty text there means
    // success, so every refusal needs a text that is not empty.
    switch (check) {
    case PackageCheck::Verified: return localized("updater_verified");
    case PackageCheck::NoKey: return localized("updater_no_key");
    case PackageCheck::WrongLength: return localized("updater_wrong_length");
    case PackageCheck::WrongDigest: return localized("updater_wrong_digest");
    case PackageCheck::NoSignature: return localized("updater_not_signed");
    case PackageCheck::BadSignature: return localized("updater_bad_signature");
    }
    return {};
}

// These two stay in the updater's own English: the update card recognises them by their words and
// shows its own text in the interface language in their place (updateCardSubtitle). Every other
// reason reaches the screen as it is, so it is worded in the interface language.
QString feedParseErrorText() { return QStringLiteral("An error occurred while parsing the update feed."); }

QString runningFromDownloadLocationText()
{
    return QStringLiteral("Sorvana Dazovur can't be updated if it's running from the location it was downloaded to.");
}

namespace {
bool isHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

// The package's name in the download folder: the last component of its address when that is
// a plain name, else one of ours.
QString packageFileName(const FoundUpdate& f)
{
    // fileName() returns the decoded component, so the test sees the characters that would reach
    // the disk: "app%20one.deb" contains a space and gets the fixed name instead.
    QString name = f.release.url.fileName();
    static const QString kAllowed = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._+-");
    // Refusing a leading dot rules out hidden files and a bare ".deb".
    bool plain = !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".deb"));
    for (QChar c : name)
        plain = plain && kAllowed.contains(c);
    return plain ? name : QStringLiteral("sorvana-dazovur-update.deb");
}

QString savingFailedText() { return localized("updater_not_saved"); }
} // namespace

// The package as it arrives: written to an owner-only file beside its place and hashed on the way,
// so no more of it than one read is ever in memory, whatever its length. Written on the network
// thread; finished or discarded on the file queue once the transfer has ended.
class PackageDownload {
public:
    PackageDownload(QString folder, const QString& path) : m_folder(std::move(folder)), m_file(path) {}

    bool take(const char* data, qsizetype size)
    {
        // Checked before anything is written; false tells the transfer to take no more.
        if (m_stopped.load())
            return false;
        // m_opened marks the attempt, not its success, so folder and file are tried once. It also
        // lets finish tell a transfer that brought no bytes.
        if (!m_opened) {
            m_opened = true;
            if (m_folder.isEmpty() || !privatefiles::makeOwnFolder(m_folder)) {
                m_failure = localized("updater_folder_not_created");
                return false;
            }
            if (!m_file.open()) {
                m_failure = savingFailedText();
                return false;
            }
        }
        if (!m_failure.isEmpty() || !m_file.write(data, size)) {
            m_failure = savingFailedText();
            return false;
        }
        // Hash and size grow only after a successful write, so they describe exactly the bytes
        // that were kept.
        m_hash.add(data, std::size_t(size));
        m_size += size;
        return true;
    }
    // Any thread: the transfer stops at its next bytes (the user cancelled).
    void stop() { m_stopped.store(true); }
    // Why the bytes could not be kept, once the transfer has ended; empty when they were.
    QString failure() const { return m_failure; }

    // Puts the file in place and checks it; a file that fails is removed. Empty when it holds.
    QString finish(const UpdateRelease& release, const std::optional<updatesig::PublicKey>& key)
    {
        if (!m_failure.isEmpty()) {
            m_file.discard();
            return m_failure;
        }
        // Compared before the commit, so a short transfer never takes the package's final name:
        // with 1000 bytes announced and 990 received, the file is discarded here.
        if (!m_opened || m_size != release.length) {
            m_file.discard();
            return packageCheckText(PackageCheck::WrongLength);
        }
        // The file has to be in its place first, because checkPackageFile opens it by its final
        // path.
        if (!m_file.commit())
            return savingFailedText();
        const PackageCheck check = checkPackageFile(m_file.path(), QString::fromStdString(m_hash.hexDigest()), release, key);
        if (check == PackageCheck::Verified)
            return {};
        // Once committed, the file lies under its final name, so it is removed by path rather than
        // discarded.
        QFile::remove(m_file.path());
        return packageCheckText(check);
    }
    void discard() { m_file.discard(); }
    QString path() const { return m_file.path(); }

private:
    const QString m_folder;
    privatefiles::SaveFile m_file;
    updatesig::Sha256 m_hash;
    qint64 m_size = 0;
    bool m_opened = false;
    QString m_failure;
    // The one member used by two threads at once: stop() sets it on the updater's thread while
    // take() reads it on the network thread. The others need no lock because the transfer has
    // ended before the file queue touches them.
    std::atomic<bool> m_stopped{false};
};

ZirezuvUpdater::ZirezuvUpdater(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    // The single thread serves as the lock: jobs run one after another in the order queued, so
    // removal, checks and installs cannot overlap.
    m_fileQueue.setMaxThreadCount(1);
    // The timer only asks every hour whether a check is due; automaticTick compares the real
    // interval.
    m_automaticTimer.setInterval(std::chrono::hours(1));
    connect(&m_automaticTimer, &QTimer::timeout, this, &ZirezuvUpdater::automaticTick);
}

ZirezuvUpdater::~ZirezuvUpdater()
{
    // Stops the transfer from keeping further bytes, then blocks until the queued file jobs have
    // ended, an install in progress included.
    ++m_run;
    if (m_download)
        m_download->stop();
    m_fileQueue.waitForDone();
}

void ZirezuvUpdater::waitForFileWork() { m_fileQueue.waitForDone(); }

void ZirezuvUpdater::setFileWorkPending(bool pending)
{
    // The plain member is for the updater's thread, the shared atomic for jobs on the file queue.
    // They must change together, so set them only here.
    m_fileWorkPending = pending;
    m_busyFlag->store(pending);
}

std::optional<QString> ZirezuvUpdater::startUpdater()
{
    // A second call reports success and leaves the timer and the time of the last check as they
    // are.
    if (m_started)
        return std::nullopt;
    if (!m_delegate)
        return localized("updater_not_set_up");
    const QUrl feed(m_delegate->feedURLString());
    if (feed.isEmpty())
        return localized("updates_not_configured");
    if (!isHttps(feed))
        return localized("updater_feed_not_https");
    // Set only after the checks above, so a refused start can be tried again once the delegate or
    // feed address is in place.
    m_started = true;
    const Clock& clock = m_s.clock ? *m_s.clock : Clock::system();
    // Starting counts as an automatic check, so the first real one comes a full interval later,
    // not at launch.
    m_lastAutomatic = clock.now();
    m_automaticTimer.start();
    return std::nullopt;
}

// A session blocks new checks until finishSession clears it, even when its phase is already
// Installed or Failed.
bool ZirezuvUpdater::canCheckForUpdates() const { return m_started && !m_probing && !m_fileWorkPending && !m_session; }

void ZirezuvUpdater::setAutomaticallyChecksForUpdates(bool on) { m_automatic = on; }

void ZirezuvUpdater::automaticTick()
{
    // An interval of zero or less turns automatic checks off.
    if (!m_automatic || !canCheckForUpdates() || m_intervalSeconds <= 0)
        return;
    const Clock& clock = m_s.clock ? *m_s.clock : Clock::system();
    // Checks fall on the hourly ticks: with an interval of 5400 seconds, the tick after 3600
    // seconds is skipped and the one after 7200 probes.
    if (m_lastAutomatic.secsTo(clock.now()) < m_intervalSeconds)
        return;
    // Noted before the outcome is known, so a failed check also waits a full interval.
    m_lastAutomatic = clock.now();
    probe(false);
}

void ZirezuvUpdater::checkForUpdateInformation()
{
    if (!m_started || m_probing)
        return;
    probe(false);
}

void ZirezuvUpdater::checkForUpdates()
{
    if (!canCheckForUpdates())
        return;
    auto* session = new UpdateSession(this);
    m_session = session;
    // Only the Found phase accepts an install, so a second request during the download does
    // nothing.
    connect(session, &UpdateSession::installRequested, this, [this] {
        if (m_session && m_session->phase() == UpdateSession::Phase::Found)
            startDownload();
    });
    connect(session, &UpdateSession::cancelRequested, this, [this] { finishSession(); });
    if (m_s.presentSession)
        m_s.presentSession(session);
    probe(true);
}

// Raising m_run makes each step still under way stale; its own run check drops it when it arrives.
void ZirezuvUpdater::finishSession()
{
    // A download under way stops with nothing installed; its file is removed.
    ++m_run;
    if (m_download)
        m_download->stop();
    m_probing = false;
    // This runs inside the session's own cancelRequested signal, so the object may be deleted only
    // after control has returned to the event loop. m_session is cleared at once, so nothing more
    // is shown in it.
    if (m_session)
        m_session->deleteLater();
    m_session = nullptr;
}

void ZirezuvUpdater::probe(bool withSession)
{
    const QUrl feed(m_delegate ? m_delegate->feedURLString() : QString());
    // The new number makes the answer to any earlier probe stale.
    const quint64 run = ++m_run;
    m_probing = true;
    // The refusal is queued rather than reported directly, because the delegate must never be
    // called inside the call that started the check.
    if (!isHttps(feed)) {
        QMetaObject::invokeMethod(
            this,
            [this, run, withSession] {
                if (run != m_run)
                    return;
                m_probing = false;
                const QString why = localized("updater_feed_not_https");
                if (withSession && m_session)
                    m_session->set(UpdateSession::Phase::Failed, why);
                if (m_delegate)
                    m_delegate->didAbortWithError(why);
            },
            Qt::QueuedConnection);
        return;
    }
    HttpRequest request;
    request.url = feed;
    request.maxBodyBytes = 4 * 1024 * 1024;
    request.timeout = std::chrono::seconds(60);
    QPointer<ZirezuvUpdater> self(this);
    HttpClient& http = m_s.http ? *m_s.http : HttpClient::shared();
    // The callback reads no members of the updater. It only queues feedArrived onto the updater's
    // thread, and the guarded pointer covers an updater destroyed meanwhile.
    http.start(std::move(request), [self, run, withSession](HttpResponse r) {
        QMetaObject::invokeMethod(
            self,
            [self, run, withSession, r] {
                if (self)
                    self->feedArrived(run, withSession, r);
            },
            Qt::QueuedConnection);
    });
}

void ZirezuvUpdater::feedArrived(quint64 run, bool withSession, const HttpResponse& r)
{
    if (run != m_run)
        return;
    // Cleared only after the run check: for a stale answer the flag may belong to a newer probe.
    m_probing = false;
    const auto abort = [&](const QString& why) {
        if (withSession && m_session)
            m_session->set(UpdateSession::Phase::Failed, why);
        if (m_delegate)
            m_delegate->didAbortWithError(why);
    };
    if (r.failed() || !r.isHttp()) {
        abort(r.errorDescription.isEmpty() ? localized("updater_feed_unreadable") : r.errorDescription);
        return;
    }
    // Exactly 200 is required, so another success status such as 204 also ends the check.
    if (r.status != 200) {
        abort(sz::format(localized("updater_feed_http_format"), r.status));
        return;
    }
    const UpdateFeedParse feed = parseUpdateFeed(r.body);
    if (!feed.ok()) {
        abort(feedParseErrorText());
        return;
    }
    // The comparison uses the version in m_s, which installFinished moves forward, so a release
    // just installed is not offered again.
    const auto newest = newestNewerRelease(feed.releases, m_s.currentVersion, m_s.currentBuild);
    if (!newest) {
        // Forgets a release found by an earlier check, so startDownload cannot act on it.
        m_found.reset();
        if (withSession && m_session)
            m_session->set(UpdateSession::Phase::UpToDate);
        if (m_delegate)
            m_delegate->didNotFindUpdate();
        return;
    }
    // A newer release that cannot be verified is no update at all.
    if (newest->sha256.size() != 64 || !updatesig::parseSignature(newest->signature.toStdString())) {
        m_found.reset();
        // A SHA-256 digest is 64 hex digits. The digest is judged first, so a release lacking both
        // reports the digest. The signature is tested only for its form here; verifying it needs
        // the downloaded file.
        const QString why = packageCheckText(newest->sha256.size() != 64 ? PackageCheck::WrongDigest : PackageCheck::NoSignature);
        if (withSession && m_session)
            m_session->set(UpdateSession::Phase::Failed, why);
        if (m_delegate)
            m_delegate->didNotFindUpdateWithError(why);
        return;
    }
    FoundUpdate found{newest->version, newest->build, *newest};
    m_found = found;
    if (withSession && m_session) {
        // The version goes in before the phase, so a window that reaches Found already has the
        // version for its title.
        m_session->setVersion(formatVersionWithBuild(found.displayVersion, found.buildVersion));
        m_session->set(UpdateSession::Phase::Found);
    }
    if (m_delegate)
        m_delegate->didFindValidUpdate(found);
}

void ZirezuvUpdater::startDownload()
{
    if (!m_found || !m_session)
        return;
    // The package's address comes from the feed, so it has to pass the HTTPS test on its own.
    if (!isHttps(m_found->release.url)) {
        m_session->set(UpdateSession::Phase::Failed, localized("updater_package_not_https"));
        return;
    }
    // Compared again when the install is asked for. The same version and build gives 0 and is
    // refused like an older one.
    if (compareVersions(m_found->release.version, m_found->release.build, m_s.currentVersion, m_s.currentBuild) <= 0) {
        m_session->set(UpdateSession::Phase::Failed, localized("updater_not_newer"));
        return;
    }
    const quint64 run = ++m_run;
    // Set before the request starts and held until the install ends or a step fails. Meanwhile new
    // sessions are refused and stale removal is held back, which would otherwise empty the folder
    // being written to.
    setFileWorkPending(true);
    m_session->set(UpdateSession::Phase::Downloading);
    HttpRequest request;
    request.url = m_found->release.url;
    // The feed's length, which the feed itself may not set past kMaxPackageBytes.
    request.maxBodyBytes = m_found->release.length;
    request.timeout = std::chrono::seconds(60);
    request.deadline = std::chrono::minutes(30);
    const QString folder = m_s.paths.downloadFolder;
    // Shared by m_download, the network callbacks and the file job, so it outlives a cancel until
    // the last of them lets go.
    auto download = std::make_shared<PackageDownload>(folder, folder + QLatin1Char('/') + packageFileName(*m_found));
    m_download = download;
    QPointer<ZirezuvUpdater> self(this);
    HttpClient& http = m_s.http ? *m_s.http : HttpClient::shared();
    // take runs straight on the network thread and holds the download, not the updater. Only the
    // final response is queued back.
    http.startStreaming(
        std::move(request), [download](const char* data, qsizetype size) { return download->take(data, size); },
        [self, run, download](HttpResponse r) {
            QMetaObject::invokeMethod(
                self,
                [self, run, r, download] {
                    if (self)
                        self->downloadArrived(run, r, download);
                },
                Qt::QueuedConnection);
        });
}

void ZirezuvUpdater::downloadArrived(quint64 run, const HttpResponse& r, const std::shared_ptr<PackageDownload>& download)
{
    // Cleared only if it still refers to this transfer, so a late response cannot drop another
    // one.
    if (m_download == download)
        m_download.reset();
    if (run != m_run || r.failed() || !r.isSuccess()) {
        // What arrived goes, on the queue that writes and checks packages (so never beside them).
        m_fileQueue.start([download] { download->discard(); });
        setFileWorkPending(false);
        // A cancelled transfer ends silently, but only after the pending mark is cleared;
        // otherwise new checks would stay blocked.
        if (run != m_run)
            return;
        // The most specific reason wins. When take refuses bytes, its stored reason comes ahead of
        // the client's own description; a plain 404 has neither and is reported by its status.
        const QString why = r.bodyTooLarge   ? packageCheckText(PackageCheck::WrongLength)
            : !download->failure().isEmpty() ? download->failure()
            : !r.errorDescription.isEmpty()  ? r.errorDescription
                                             : sz::format(localized("updater_download_http_format"), r.status);
        if (m_session)
            m_session->set(UpdateSession::Phase::Failed, why);
        if (m_delegate)
            m_delegate->didAbortWithError(why);
        return;
    }
    // The run check above guarantees that no later probe has replaced m_found. Release and key are
    // copied so the job reads no members of the updater.
    const UpdateRelease release = m_found->release;
    const auto key = m_s.publicKey;
    QPointer<ZirezuvUpdater> self(this);
    m_fileQueue.start([self, run, release, key, download] {
        // Put in place, then checked as it lies on disk; a file that fails is deleted.
        const QString failure = download->finish(release, key);
        const QString path = download->path();
        QMetaObject::invokeMethod(
            self,
            [self, run, path, failure] {
                if (self)
                    self->downloadChecked(run, path, failure);
            },
            Qt::QueuedConnection);
    });
}

void ZirezuvUpdater::downloadChecked(quint64 run, const QString& path, const QString& failure)
{
    // finish has already dealt with the file. The pending mark is cleared even for a stale run;
    // only the reports depend on the run still being current.
    if (!failure.isEmpty()) {
        setFileWorkPending(false);
        if (run == m_run && m_session)
            m_session->set(UpdateSession::Phase::Failed, failure);
        if (run == m_run && m_delegate)
            m_delegate->didAbortWithError(failure);
        return;
    }
    if (run != m_run) {
        // Cancelled while it was checked: nothing is installed, and the file goes.
        setFileWorkPending(false);
        m_fileQueue.start([path] { QFile::remove(path); });
        return;
    }
    // A copy, so the signature used below stays that of the checked package whatever the delegate
    // does in its call.
    const FoundUpdate found = *m_found;
    if (m_delegate)
        m_delegate->didDownloadUpdate(found);
    // Without a session there is no install: the package was downloaded and checked, and stays
    // where it is.
    if (!m_session) {
        setFileWorkPending(false);
        return;
    }
    // Reached only with an empty failure, so verified is never shown for a package that did not
    // pass.
    m_session->setVerified(true);
    m_session->setFilePath(path);
    m_session->set(UpdateSession::Phase::Installing);
    AdminShell* admin = m_s.admin ? m_s.admin : &AdminShell::shared();
    const auto installation = m_s.installation;
    const QString signature = found.release.signature;
    QPointer<ZirezuvUpdater> self(this);
    m_fileQueue.start([self, run, admin, installation, path, signature] {
        // Asked on the worker because the call may block.
        const Installation in = installation ? installation() : Installation{};
        int status = 0; // 0 installed, 1 failed, 2 only shown, 3 not authorised
        QString message;
        // Only a program installed from its package goes to the privileged installer. Otherwise
        // the file is kept, since the session shows its path.
        if (in.kind != Installation::Kind::Package) {
            status = 2;
        } else {
            const AdminShell::Outcome o = admin->run(AdminShell::Verb::InstallUpdate, {path, signature}, std::chrono::minutes(15));
            if (o.status == AdminShell::Outcome::Status::NotAuthorized) {
                status = 3;
            } else if (o.status != AdminShell::Outcome::Status::Completed) {
                status = 1;
                // A completed run is not yet an installed package: the first record must also say
                // Ok. No record at all counts as a failure with its own text.
                message = o.message;
            } else if (o.records.isEmpty() || o.records.first().status != AdminShell::Record::Status::Ok) {
                status = 1;
                message = o.records.isEmpty() ? localized("updater_installer_silent") : o.records.first().detail;
            }
            // The installed copy was the helper's own; ours is no longer needed.
            if (status == 0)
                QFile::remove(path);
        }
        QMetaObject::invokeMethod(
            self,
            [self, run, status, message] {
                if (self)
                    self->installFinished(run, status, message);
            },
            Qt::QueuedConnection);
    });
}

void ZirezuvUpdater::installFinished(quint64 run, int status, const QString& message)
{
    // Cleared before the run check, so that a cancelled session does not leave the updater busy.
    setFileWorkPending(false);
    if (run != m_run || !m_session)
        return;
    // Only a finished install reaches the delegate; the other outcomes show in the session alone.
    switch (status) {
    case 0:
        // The installed version is the one later checks compare with: the feed's release is no
        // longer newer than this install, though the version running stays the old one until
        // the next start.
        if (m_found) {
            m_s.currentVersion = m_found->release.version;
            m_s.currentBuild = m_found->release.build;
        }
        m_session->set(UpdateSession::Phase::Installed);
        if (m_delegate && m_found)
            m_delegate->didInstallUpdate(*m_found);
        break;
    case 2: m_session->set(UpdateSession::Phase::ShownFile, runningFromDownloadLocationText()); break;
    // Back in Found, a new request goes through startDownload and fetches and checks the package
    // again.
    case 3: m_session->set(UpdateSession::Phase::Found); break; // the password was not given: Install again
    default:
        // Another installation held the package manager longer than the helper waited for it.
        m_session->set(UpdateSession::Phase::Failed,
            message == QLatin1String(updateinstall::kPackageManagerBusy) ? localized("package_manager_busy") : message);
        break;
    }
}

void ZirezuvUpdater::removeStaleDownloads()
{
    // On the file queue, which writes, checks and installs packages one step at a time, so the
    // removal never overlaps them; and it does nothing once a download or install has begun.
    if (m_fileWorkPending)
        return;
    // Paths and flag are copied into the job, so it does not depend on the updater.
    const UpdaterPaths paths = m_s.paths;
    const std::shared_ptr<std::atomic<bool>> busy = m_busyFlag;
    m_fileQueue.start([paths, busy] {
        // Asked a second time when the job runs, because a download may have begun while it waited
        // in the queue.
        if (!busy->load())
            removeStaleUpdateDownloads(paths);
    });
}

} // namespace sz::settings
