// The Nextcloud client's virtual files as a cloud drive, over configurations and journals in the
// form Debian's client 3.7.3 writes them and a stand-in of its socket.
#include "platform/linux/NextcloudDrive.h"

#include "platform/Log.h"
#include "support/NextcloudStandIn.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;
namespace nc = sz::test::nextcloud;

namespace {

// A home with the client's configuration folder and a runtime folder of its own.
struct ClientHome {
    // Members are initialised in the order they are declared, and each path below is built from
    // the ones above it, so the order must stay. The whole tree goes away with tmp.
    QTemporaryDir tmp;
    QString home = tmp.path();
    QString config = home + QStringLiteral("/.config");
    QString runtime = home + QStringLiteral("/run");
    QString cfg = config + QStringLiteral("/Nextcloud/nextcloud.cfg");
    QString socket = runtime + QStringLiteral("/Nextcloud/socket");

    NextcloudDriveOptions options() const
    {
        NextcloudDriveOptions o;
        o.configHome = config;
        o.runtimeDir = runtime;
        // A temporary folder of this home's own lets a test check that nothing was left in it; it
        // has to exist before the drive is used.
        o.tempDir = home + QStringLiteral("/tmp");
        QDir().mkpath(o.tempDir);
        o.greetingWait = std::chrono::milliseconds(1500);
        o.freeWait = std::chrono::milliseconds(1500);
        o.pollInterval = std::chrono::milliseconds(20);
        return o;
    }
    // Creates the folder and returns its path without a closing slash. The configurations add the
    // slash when they name it, while the roots the drive reports are compared without it.
    QString folder(const QString& name) const
    {
        const QString p = home + QLatin1Char('/') + name;
        QDir().mkpath(p);
        return p;
    }
    // The journal's name is made from the user and the URL, so both must match the account written
    // into the configuration, or the drive would look for a file of another name.
    QString journalOf(const QString& folder, const QString& user = QStringLiteral("alice"),
        const QString& url = QStringLiteral("http://127.0.0.1:18081")) const
    {
        return folder + QLatin1Char('/') + nc::journalName(user, url);
    }
};

QStringList rootPaths(const QList<CloudRoot>& roots)
{
    QStringList out;
    for (const CloudRoot& r : roots)
        out << r.path;
    return out;
}

// The pointer leads into the caller's list, which must outlive it; null means that the path is not
// listed.
const CloudLocalCopy* copyIn(const QList<CloudLocalCopy>& copies, const QString& path)
{
    for (const CloudLocalCopy& c : copies)
        if (c.path == path)
            return &c;
    return nullptr;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// need the file to exist check that separately.
QByteArray bytesIn(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(NextcloudConfiguration, OnlyFoldersWithVirtualFilesInTheSuffixFormAreRoots)
{
    ClientHome h;
    const QString vfs = h.folder(QStringLiteral("Nextcloud")), plain = h.folder(QStringLiteral("NextcloudPlain")),
                  win = h.folder(QStringLiteral("Cfapi")), legacy = h.folder(QStringLiteral("Legacy")),
                  work = h.folder(QStringLiteral("Work")), named = h.folder(QStringLiteral("Named"));
    // The folders left out below get a journal too, so that their absence from the roots can only
    // come from the mode in the configuration.
    for (const QString& f : {vfs, plain, win, legacy})
        nc::Journal(h.journalOf(f));
    nc::Journal(h.journalOf(work, QStringLiteral("bob"), QStringLiteral("https://cloud.example.com")));
    // This journal has a name that does not follow from the account; it is found only through the
    // journalPath setting below.
    nc::Journal(named + QStringLiteral("/.sync_0123456789ab.db"));
    // Seven entries give four roots: the modes "off" and "wincfapi" drop two, and the first
    // folder, entered again under Multifolders, counts once. The entry with no mode but
    // usePlaceholders=true is the older way to say that virtual files are on, and is a root.
    nc::writeConfig(h.cfg,
        {
            {QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"),
                {{vfs + QLatin1Char('/'), QStringLiteral("suffix")},
                    {plain + QLatin1Char('/'), QStringLiteral("off"), QStringLiteral("Folders")},
                    {win + QLatin1Char('/'), QStringLiteral("wincfapi")},
                    {legacy + QLatin1Char('/'), {}, QStringLiteral("Folders"), QStringLiteral("usePlaceholders=true")},
                    {named + QLatin1Char('/'), QStringLiteral("suffix"), QStringLiteral("FoldersWithPlaceholders"),
                        QStringLiteral("journalPath=.sync_0123456789ab.db")},
                    {vfs + QLatin1Char('/'), QStringLiteral("suffix"), QStringLiteral("Multifolders")}}},
            {QStringLiteral("bob"), QStringLiteral("https://cloud.example.com"), {{work + QLatin1Char('/'), QStringLiteral("suffix")}}},
        });

    NextcloudDrive drive(h.options());
    EXPECT_TRUE(drive.configured());
    const QList<CloudRoot> roots = drive.roots();
    // Each account's folders by group: those with placeholders first, as the client saves them.
    EXPECT_EQ(rootPaths(roots).join(QLatin1Char('|')), (QStringList{vfs, named, legacy, work}).join(QLatin1Char('|')));
    // Must hold before the indexed checks that follow, since reading past the end of a QList is
    // undefined.
    ASSERT_EQ(roots.size(), 4);
    EXPECT_EQ(roots[0].provider, QStringLiteral("alice@127.0.0.1:18081"));
    EXPECT_EQ(roots[3].provider, QStringLiteral("bob@cloud.example.com"));
    EXPECT_EQ(drive.clientSearch().outcome, CloudClientSearch::Outcome::found);
}

TEST(NextcloudConfiguration, OwnCloudsClientIsReadUnderItsOwnNames)
{
    ClientHome h;
    const QString folder = h.folder(QStringLiteral("ownCloud"));
    nc::Journal(h.journalOf(folder));
    nc::writeConfig(h.config + QStringLiteral("/ownCloud/owncloud.cfg"),
        {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"), {{folder + QLatin1Char('/'), QStringLiteral("suffix")}}}});
    {
        // The journal lives only in this block, so it is closed before the drive reads it.
        nc::Journal j(h.journalOf(folder));
        nc::syncedFile(j, folder, QStringLiteral("a.bin"), 4096);
        nc::onlineOnlyFile(j, folder, QStringLiteral("b.bin"), 4096, QStringLiteral(".owncloud"));
    }
    NextcloudDrive drive(h.options());
    EXPECT_EQ(rootPaths(drive.roots()), QStringList{folder});
    const QList<CloudLocalCopy> copies = drive.localCopies();
    // b.bin exists only as b.bin.owncloud, so one copy remains. Were the suffix not tied to the
    // client, the placeholder could pass for content.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].path, folder + QStringLiteral("/a.bin"));

    // Started only now, since listing reads the configuration and the journal and needs no running
    // client; freeing does. The socket, too, lies under ownCloud's own folder name.
    nc::SocketStandIn client(
        h.runtime + QStringLiteral("/ownCloud/socket"), {folder}, nc::SocketStandIn::Behaviour::frees, QStringLiteral(".owncloud"));
    EXPECT_TRUE(drive.evict(folder + QStringLiteral("/a.bin")).ok);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/a.bin.owncloud")));
}

TEST(NextcloudConfiguration, WhatTheSearchForAClientFinds)
{
    ClientHome h;
    // One drive serves the whole test, made before any configuration exists. The later search must
    // notice the file written in between, so an answer kept from the first call would fail here.
    NextcloudDrive drive(h.options());
    EXPECT_FALSE(drive.configured());
    CloudClientSearch s = drive.clientSearch();
    EXPECT_EQ(s.outcome, CloudClientSearch::Outcome::notFound);
    // Both places are reported in the order they are tried, Nextcloud's first.
    EXPECT_EQ(s.lookedFor, (QStringList{h.cfg, h.config + QStringLiteral("/ownCloud/owncloud.cfg")}));
    EXPECT_TRUE(drive.roots().isEmpty());

    // Set up without virtual files: a plain synchronised folder is no root.
    const QString plain = h.folder(QStringLiteral("Nextcloud"));
    nc::Journal(h.journalOf(plain));
    nc::writeConfig(h.cfg,
        {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"),
            {{plain + QLatin1Char('/'), QStringLiteral("off"), QStringLiteral("Folders")}}}});
    s = drive.clientSearch();
    EXPECT_EQ(s.outcome, CloudClientSearch::Outcome::noVirtualFiles);
    EXPECT_EQ(s.client, QStringLiteral("Nextcloud"));
    EXPECT_TRUE(drive.roots().isEmpty());
    EXPECT_TRUE(drive.localCopies().isEmpty());
}

TEST(NextcloudListing, TheHydratedFilesTheJournalKnowsWithTheirStates)
{
    ClientHome h;
    const QString f = h.folder(QStringLiteral("Nextcloud"));
    const QString elsewhere = h.folder(QStringLiteral("Elsewhere"));
    nc::writeConfig(
        h.cfg, {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"), {{f + QLatin1Char('/'), QStringLiteral("suffix")}}}});
    {
        nc::Journal j(h.journalOf(f));
        // An empty path is the pin of the folder itself, which every file without a nearer pin
        // inherits. Here it lets files be freed, so those missing from the list below are missing
        // for a reason of their own.
        j.pin(QString(), nc::onlineOnly);
        nc::syncedFile(j, f, QStringLiteral("Videos/talk.mp4"), 120'000'000);
        nc::syncedFile(j, f, QStringLiteral("report.pdf"), 15'000'000);
        // Only the placeholder is on disk, so there is no local content to list.
        nc::onlineOnlyFile(j, f, QStringLiteral("archive.zip"), 300'000'000);
        // Changed here after the last sync: the server does not have this content.
        nc::syncedFile(j, f, QStringLiteral("draft.odt"), 20'000'000);
        ::truncate(QFile::encodeName(f + QStringLiteral("/draft.odt")).constData(), 21'000'000);
        // An upload under way.
        nc::syncedFile(j, f, QStringLiteral("upload.iso"), 30'000'000);
        // Size and date still agree with the journal's row; the entry among the uploads alone
        // marks the content as not yet on the server.
        j.upload(QStringLiteral("upload.iso"));
        // Kept local by the user's choice, for a file and for a folder.
        nc::syncedFile(j, f, QStringLiteral("keep.bin"), 30'000'000);
        j.pin(QStringLiteral("keep.bin"), nc::alwaysLocal);
        nc::syncedFile(j, f, QStringLiteral("Kept/inside.bin"), 30'000'000);
        // The nearest pin on the way up decides: Kept/inside.bin takes this one and is left out.
        j.pin(QStringLiteral("Kept"), nc::alwaysLocal);
        nc::syncedFile(j, f, QStringLiteral("Kept/Free/again.bin"), 30'000'000);
        // Nearer to again.bin than the pin on Kept, this one lifts it, so Kept/Free/again.bin is
        // listed while its neighbour one level up is not.
        j.pin(QStringLiteral("Kept/Free"), nc::unspecified);
        // Below a link to another folder, and a row whose path leaves the folder.
        nc::syncedFile(j, elsewhere, QStringLiteral("x.bin"), 30'000'000);
        ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(f + QStringLiteral("/Linked")).constData());
        // Both rows lead to an x.bin that really exists with that size, so it is not a missing
        // file that keeps them out. Listing either would offer content outside the synchronised
        // folder for freeing.
        j.row(QStringLiteral("Linked/x.bin"), nc::file, 1, 1797665235, 30'000'000, "e");
        j.row(QStringLiteral("../Elsewhere/x.bin"), nc::file, 1, 1797665235, 30'000'000, "e");
        // A row of a file that is no longer there.
        j.row(QStringLiteral("gone.bin"), nc::file, 1, 1797665235, 30'000'000, "e");
    }
    // A file the journal does not know, and a link.
    QFile stray(f + QStringLiteral("/stray.bin"));
    // Larger than any file that is listed except talk.mp4, yet with no row in the journal: nothing
    // shows that the server has it, so it must not be offered.
    stray.open(QIODevice::WriteOnly);
    stray.resize(40'000'000);
    stray.close();

    NextcloudDrive drive(h.options());
    const QList<CloudLocalCopy> copies = drive.localCopies();
    QStringList listed;
    // Cuts the folder and the slash after it, which leaves names such as Videos/talk.mp4.
    for (const CloudLocalCopy& c : copies)
        listed << c.path.mid(f.size() + 1);
    // The order of the listing is not under test. The sort is case-sensitive, which is why Kept
    // and Videos stand before draft.odt in the expected list.
    listed.sort();
    EXPECT_EQ(listed.join(QLatin1Char('|')),
        (QStringList{QStringLiteral("Kept/Free/again.bin"), QStringLiteral("Videos/talk.mp4"), QStringLiteral("draft.odt"),
             QStringLiteral("report.pdf"), QStringLiteral("upload.iso")})
            .join(QLatin1Char('|')));

    const CloudLocalCopy* talk = copyIn(copies, f + QStringLiteral("/Videos/talk.mp4"));
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->root, f);
    EXPECT_EQ(talk->sizeBytes, 120'000'000);
    EXPECT_EQ(talk->contentChangeDate.toSecsSinceEpoch(), 1797665235);
    EXPECT_FALSE(talk->lastUsedDate.has_value()); // written by the client, never read since
    EXPECT_TRUE(talk->isUploaded);
    EXPECT_EQ(talk->downloadStatus, QStringLiteral("current"));
    // Two separate reasons lead to the same state: draft.odt has 21,000,000 bytes against
    // 20,000,000 in its row, and upload.iso has an upload entry. Both are still listed, but marked
    // as not uploaded.
    for (const char* notOnServer : {"draft.odt", "upload.iso"}) {
        const CloudLocalCopy* c = copyIn(copies, f + QLatin1Char('/') + QLatin1String(notOnServer));
        ASSERT_NE(c, nullptr) << notOnServer;
        EXPECT_FALSE(c->isUploaded) << notOnServer;
        EXPECT_EQ(c->downloadStatus, QStringLiteral("downloaded")) << notOnServer;
    }
    EXPECT_EQ(copyIn(copies, f + QStringLiteral("/draft.odt"))->sizeBytes, 21'000'000); // the file's size, not the journal's
}

TEST(NextcloudListing, AJournalTheClientHoldsLockedIsReadFromACopy)
{
    ClientHome h;
    const QString f = h.folder(QStringLiteral("Nextcloud"));
    nc::writeConfig(
        h.cfg, {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"), {{f + QLatin1Char('/'), QStringLiteral("suffix")}}}});
    // As the running client holds it: open, in WAL mode, with an exclusive lock and its newest
    // rows only in the write-ahead log.
    nc::Journal held(h.journalOf(f), true);
    // held stays open to the end of the test, so the lock is in force while the drive lists.
    nc::syncedFile(held, f, QStringLiteral("movie.mkv"), 50'000'000);
    // Makes sure of the premise: without a write-ahead log the test would pass without showing
    // that the log is read.
    ASSERT_TRUE(QFile::exists(h.journalOf(f) + QStringLiteral("-wal")));
    // Hidden entries are included because journals and the files beside them can begin with a dot,
    // and a side file left behind by a reader would be one of those.
    const QStringList before = QDir(f).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // SQLite can move the log's rows into the database when a connection closes; equal bytes
    // before and after show that the reader did not set this off.
    const QByteArray walBefore = bytesIn(h.journalOf(f) + QStringLiteral("-wal"));

    NextcloudDrive drive(h.options());
    const QList<CloudLocalCopy> copies = drive.localCopies();
    // The row for movie.mkv is only in the log, so finding it shows that the log was copied along
    // with the database.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].path, f + QStringLiteral("/movie.mkv"));
    EXPECT_TRUE(copies[0].isUploaded);
    // The client's files are as they were, and the copy is gone.
    EXPECT_EQ(QDir(f).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(bytesIn(h.journalOf(f) + QStringLiteral("-wal")), walBefore);
    EXPECT_TRUE(QDir(h.home + QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(NextcloudListing, AJournalThatCannotBeReadIsSkippedWithTheReason)
{
    ClientHome h;
    const QString bad = h.folder(QStringLiteral("Nextcloud")), good = h.folder(QStringLiteral("Work"));
    nc::writeConfig(h.cfg,
        {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"),
            {{bad + QLatin1Char('/'), QStringLiteral("suffix")},
                {good + QLatin1Char('/'), QStringLiteral("suffix"), QStringLiteral("FoldersWithPlaceholders"),
                    QStringLiteral("journalPath=.sync_000000000000.db")}}}});
    // Written at the very name the drive derives from the account, so the file is found and then
    // fails to open as a database, which is a different case from a missing journal.
    test::writeFile(h.journalOf(bad), "this is not a database, only as long as a page header would be");
    {
        nc::Journal j(good + QStringLiteral("/.sync_000000000000.db"));
        nc::syncedFile(j, good, QStringLiteral("a.bin"), 1000);
    }
    QStringList entries;
    // The sink refers to the local list, so it is taken out again right after the call and before
    // the first assertion that could leave the test early.
    Log::setEntrySink([&](const Log::Entry& e) { entries << e.message; });
    NextcloudDrive drive(h.options());
    const QList<CloudLocalCopy> copies = drive.localCopies();
    Log::setEntrySink({});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].path, good + QStringLiteral("/a.bin"));
    // One message for one bad journal: the good folder adds none, and the bad one does not stop it
    // from being listed.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].contains(bad)) << entries[0].toStdString();
    EXPECT_TRUE(entries[0].contains(QStringLiteral("cannot be read"))) << entries[0].toStdString();
}

namespace {

// A folder with two synced files, the client's configuration and (unless told) its socket.
struct SyncedFolder {
    // h comes first because the paths below are built from it, and the constructor's body uses
    // them all.
    ClientHome h;
    QString f = h.folder(QStringLiteral("Nextcloud"));
    QString a = f + QStringLiteral("/Videos/a.mp4");
    QString b = f + QStringLiteral("/b b.pdf");
    // Writes the configuration and a journal that is closed when the constructor ends. No listener
    // is started here: each test puts its own at h.socket, or none at all.
    SyncedFolder()
    {
        nc::writeConfig(h.cfg,
            {{QStringLiteral("alice"), QStringLiteral("http://127.0.0.1:18081"), {{f + QLatin1Char('/'), QStringLiteral("suffix")}}}});
        nc::Journal j(h.journalOf(f));
        // One file in a subfolder and one with a space in its name, so that a request has to carry
        // both forms of path unchanged.
        nc::syncedFile(j, f, QStringLiteral("Videos/a.mp4"), 2000);
        nc::syncedFile(j, f, QStringLiteral("b b.pdf"), 3000);
    }
};

} // namespace

TEST(NextcloudFreeing, OneRequestFreesTheFilesThroughTheClient)
{
    SyncedFolder s;
    // Declared after the folder, so it is destroyed first and never outlives the files it works
    // on.
    nc::SocketStandIn client(s.h.socket, {s.f});
    NextcloudDrive drive(s.h.options());
    const QList<CloudEvictResult> results = drive.evictAll({s.a, s.b});
    // Results come in the order of the paths given, one for each.
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0].ok) << results[0].error.toStdString();
    EXPECT_TRUE(results[1].ok) << results[1].error.toStdString();
    // Both paths travel in a single request, parted by the character 0x1e. A space would not do as
    // a separator, since the second path has one in "b b.pdf".
    EXPECT_EQ(client.requests(), QStringList{QStringLiteral("MAKE_ONLINE_ONLY:") + s.a + QChar(0x1e) + s.b});
    // The client replaces the file with a placeholder holding one space, under the same name with
    // its suffix added.
    EXPECT_EQ(bytesIn(s.a + QStringLiteral(".nextcloud")), QByteArray(" "));
    EXPECT_TRUE(drive.localCopies().isEmpty());
}

TEST(NextcloudFreeing, WhereTheClientDoesNotFreeTheFileNothingIsDeleted)
{
    using Reason = CloudEvictResult::Reason;
    using B = nc::SocketStandIn::Behaviour;
    struct Case {
        const char* name;
        bool running;
        B behaviour;
        bool registersFolder;
        Reason reason;
    };
    // The silent client ends as pending and not as a failure, since it took the request and may
    // still act on it after the wait.
    const Case cases[] = {
        {"not running", false, B::frees, true, Reason::clientNotRunning},
        {"running without this folder (paused or offline)", true, B::frees, false, Reason::notSyncing},
        {"accepts and frees nothing in the time waited", true, B::staysSilent, true, Reason::pending},
        {"quits on the request", true, B::hangsUp, true, Reason::clientNotRunning},
    };
    for (const Case& c : cases) {
        SyncedFolder s;
        const QByteArray before = bytesIn(s.a);
        // Left empty, it means that nothing listens at the socket at all.
        std::optional<nc::SocketStandIn> client;
        if (c.running)
            client.emplace(s.h.socket, c.registersFolder ? QStringList{s.f} : QStringList{s.h.folder(QStringLiteral("Other"))}, c.behaviour);
        NextcloudDrive drive(s.h.options());
        const CloudEvictResult r = drive.evict(s.a);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.client, QStringLiteral("Nextcloud")) << c.name;
        EXPECT_EQ(bytesIn(s.a), before) << c.name;
        // Needed beside the comparison of bytes: the size shows that the file is still there with
        // its 2000 bytes, which two empty arrays would not.
        EXPECT_EQ(QFileInfo(s.a).size(), 2000) << c.name;
        EXPECT_FALSE(QFile::exists(s.a + QStringLiteral(".nextcloud"))) << c.name;
        if (client && !c.registersFolder) {
            EXPECT_TRUE(client->requests().isEmpty()) << c.name; // nothing asked of a client that does not sync it
        }
    }
}

namespace {

// A "client" of another user (nobody) at `socket`: it greets as the client does and passes on, over
// a pipe, every line it is sent. Ended by the destructor.
class ForeignClient {
public:
    // Forks a child that listens, then waits until it says so. The parent learns everything
    // through one pipe: first the byte L, then whatever was sent to the socket.
    ForeignClient(const QString& socket, const QString& folder)
    {
        // Both strings are built before the fork, so the child needs only system calls on memory
        // that is ready.
        const QByteArray greeting = "REGISTER_PATH:" + QFile::encodeName(folder) + "\n";
        const QByteArray path = QFile::encodeName(socket);
        int report[2];
        if (::pipe(report) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(report[0]);
            const int l = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // Zeroed, so the copied path is followed by a NUL without one being written.
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
            // Bound as the test's own user, so the socket file is that user's; listening as nobody.
            if (l < 0 || ::bind(l, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::setresuid(65534, 65534, 65534) != 0
                || ::listen(l, 4) != 0)
                ::_exit(1);
            ::write(report[1], "L", 1);
            // The child never leaves this loop, so it cannot run on into the test's own code; only
            // a signal ends it. It serves one connection at a time, until the other side closes.
            for (;;) {
                const int c = ::accept(l, nullptr, nullptr);
                if (c < 0)
                    continue;
                ::write(c, greeting.constData(), size_t(greeting.size()));
                char buf[4096];
                ssize_t n;
                while ((n = ::read(c, buf, sizeof buf)) > 0)
                    ::write(report[1], buf, size_t(n));
                ::close(c);
            }
        }
        ::close(report[1]);
        m_report = report[0];
        char ready = 0;
        // Blocks until the child listens or has ended. If bind or listen failed, the child exits,
        // and since the parent has closed its own writing end the read returns 0, leaving
        // m_listening false.
        m_listening = ::read(m_report, &ready, 1) == 1 && ready == 'L';
    }
    // Does nothing about the process if received() has already ended it, or if none was started.
    ~ForeignClient()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_report >= 0)
            ::close(m_report);
    }
    bool listening() const { return m_listening; }
    // What it was sent, once it has ended.
    QByteArray received()
    {
        // The child must end first: it holds the last writing end of the pipe, and until that
        // closes the loop below would wait for more. What it had already written stays readable.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            // Keeps the destructor from signalling a process number that has been reaped and may
            // by then belong to another process.
            m_pid = -1;
        }
        QByteArray out;
        char buf[4096];
        ssize_t n;
        // The L was taken by the constructor, so only bytes sent to the socket remain.
        while (m_report >= 0 && (n = ::read(m_report, buf, sizeof buf)) > 0)
            out.append(buf, qsizetype(n));
        return out;
    }

private:
    pid_t m_pid = -1;
    int m_report = -1;
    bool m_listening = false;
};

} // namespace

// Without XDG_RUNTIME_DIR the socket is looked for under the shared temporary folder: a socket
// that another user planted there, who would learn the path of every file freed and could answer
// that it was made online-only, is not the client's.
TEST(NextcloudFreeing, ASocketAnotherUserCouldHavePlantedIsNotUsed)
{
    using Reason = CloudEvictResult::Reason;
    // Changing a file's owner and listening as another user both need root, so a run without it
    // skips those cases and still checks the rest.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(SyncedFolder&)> plant; // with the stand-in already listening at the socket
    };
    // Each case spoils one property of the path and leaves the others as they were, so a check
    // that goes missing shows under its own name.
    const Case cases[] = {
        {"its folder belongs to another user", true,
            [](SyncedFolder& s) { ASSERT_EQ(::chown(QFile::encodeName(QFileInfo(s.h.socket).absolutePath()).constData(), 12345, 12345), 0); }},
        {"its folder is writable by others", false,
            [](SyncedFolder& s) { ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(s.h.socket).absolutePath()).constData(), 0777), 0); }},
        {"its folder is a link to a folder elsewhere", false,
            [](SyncedFolder& s) {
                // The socket stays reachable through its old path, because the link leads to the
                // moved folder; it is the link itself that must be refused.
                const QString folder = QFileInfo(s.h.socket).absolutePath();
                ASSERT_TRUE(QFile::rename(folder, s.h.home + QStringLiteral("/elsewhere")));
                ASSERT_TRUE(QFile::link(s.h.home + QStringLiteral("/elsewhere"), folder));
            }},
        {"the socket belongs to another user", true,
            [](SyncedFolder& s) { ASSERT_EQ(::lchown(QFile::encodeName(s.h.socket).constData(), 12345, 12345), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue; // giving a file away needs root
        SyncedFolder s;
        nc::SocketStandIn client(s.h.socket, {s.f});
        c.plant(s);
        NextcloudDrive drive(s.h.options());
        const CloudEvictResult r = drive.evict(s.a);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, Reason::clientNotRunning) << r.error.toStdString();
        EXPECT_TRUE(client.requests().isEmpty()) << "nothing was said to it";
        EXPECT_EQ(QFileInfo(s.a).size(), 2000);
    }

    // A process of another user at the other end, in a folder and on a socket of the user's own.
    if (!root)
        return; // listening as another user needs root
    SyncedFolder s;
    // bind does not create folders, so the socket's folder has to exist before the foreign client
    // starts.
    QDir().mkpath(QFileInfo(s.h.socket).absolutePath());
    // The folder and the socket file belong to the test's user here, so checks on the path have
    // nothing to object to; only the identity of the process at the other end gives it away.
    ForeignClient foreign(s.h.socket, s.f);
    ASSERT_TRUE(foreign.listening());
    NextcloudDrive drive(s.h.options());
    const CloudEvictResult r = drive.evict(s.a);
    EXPECT_EQ(r.reason, Reason::clientNotRunning) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("another user"))) << r.error.toStdString();
    // Ends the foreign process to read what it got, so this has to be the last use of it.
    EXPECT_FALSE(foreign.received().contains("MAKE_ONLINE_ONLY")) << "the paths never reached it";
}

TEST(NextcloudFreeing, APathOutsideTheFoldersOrNoLongerAFileIsRefused)
{
    SyncedFolder s;
    nc::SocketStandIn client(s.h.socket, {s.f});
    NextcloudDrive drive(s.h.options());
    // Three grounds for refusal follow: a file in no synchronised folder, a file already deleted,
    // and a name holding a newline, which would cut a request that is sent as one line.
    const QString outside = s.h.folder(QStringLiteral("Dropbox")) + QStringLiteral("/c.bin");
    test::writeFile(outside, "content");
    QFile::remove(s.b);
    const QString newline = s.f + QStringLiteral("/two\nlines.bin");
    test::writeFile(newline, "content");
    const QList<CloudEvictResult> results = drive.evictAll({outside, s.b, newline});
    ASSERT_EQ(results.size(), 3);
    for (const CloudEvictResult& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, CloudEvictResult::Reason::refused);
    }
    EXPECT_EQ(bytesIn(outside), QByteArray("content"));
    // The client is running and syncs the folder, so an empty list shows that the paths were
    // turned down before anything was sent.
    EXPECT_TRUE(client.requests().isEmpty());
}
