// The privileged helper's install step with a stand-in apt-get: only a package whose signature
// holds on the helper's own copy is handed over, and only that copy.

#include "helper/installer/UpdateInstallOps.h"
#include "support/TestEnvironment.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RootPaths.h"

namespace sz::updateinstall {
namespace {

// Runs installUpdate and removePackage against a shell script in place of apt-get, all inside one
// temporary folder. SetUp builds a real package, puts it at the source path and fills the config;
// a test then changes the file, the config or the script, makes the call, and judges it by three
// things: the outcome, what the script recorded, and what is left in the staging folder. The
// recorded files outlive a call, so loops over cases delete them or rerun SetUp where an old
// record could mislead. Cases that need root's rights are skipped without them.
class UpdateInstallOpsTest : public ::testing::Test {
protected:
    // Also called by hand between the cases of one test, to bring back the source file, the script
    // and the config. It leaves the key pair and the files recorded by the script as they are.
    void SetUp() override
    {
        package = makePackage("sorvana-dazovur", "9.9.0");
        source = dir.path() + QStringLiteral("/home/.cache/update.deb");
        write(source, package);
        // apt-get's stand-in records its arguments and what the file it was given holds.
        aptGet = dir.path() + QStringLiteral("/apt-get");
        // The package path is the third argument, after "install -y". The single > keeps the last
        // call only, so a removal, which calls twice, leaves the arguments of its second call. The
        // closing exit 0 is needed because the test for "install" is false on a removal and would
        // otherwise become the script's status.
        write(aptGet,
            QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\n[ \"$1\" = install ] && cat \"$3\" > '%1/installed'\nexit 0\n")
                .arg(dir.path())
                .toUtf8());
        // A newly written file is not executable. Tests that rewrite the script later need not
        // repeat this, since writing to an existing file keeps its mode.
        QFile::setPermissions(aptGet, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        config.key = key.publicKey();
        // Only named here, not made: creating the folder is part of what installUpdate is tested
        // for.
        config.stagingFolder = (dir.path() + QStringLiteral("/staging")).toStdString();
        // Taking the current user as both owner and asker lets most tests run without root.
        config.stagingOwner = ::geteuid();
        config.sourceUser = ::geteuid();
        config.aptGetCandidates = {aptGet.toStdString()};
        // Below the 9.9.0 of the test package, so that one counts as newer.
        config.ownVersion = "1.0.0";
    }
    // A real Debian package of that name and version, made by dpkg-deb as the helper reads it;
    // `payload` bytes of noise make it about that long, since noise does not compress.
    QByteArray makePackage(const QString& name, const QString& version, qsizetype payload = 0) const
    {
        // Name and version are part of the folder, so several packages made in one test do not
        // mix.
        const QString root = dir.path() + QStringLiteral("/deb-") + name + QLatin1Char('-') + version;
        write(root + QStringLiteral("/DEBIAN/control"),
            QStringLiteral("Package: %1\nVersion: %2\nArchitecture: all\n"
                           "Maintainer: Tests <tests@example.org>\nDescription: a test package\n")
                .arg(name, version)
                .toUtf8());
        write(root + QStringLiteral("/usr/share/doc/") + name + QStringLiteral("/note"), QByteArray(2000, 'z'));
        if (payload > 0) {
            QByteArray noise(payload, Qt::Uninitialized);
            // Fills whole 32-bit words, so payload should be a multiple of four or the last bytes
            // stay unset: 600 * 1024 bytes are 153600 words. The fixed seed gives the same noise
            // on each run.
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), payload / 4);
            write(root + QStringLiteral("/usr/share/doc/") + name + QStringLiteral("/noise"), noise);
        }
        QProcess p;
        p.start(QStringLiteral("dpkg-deb"),
            {QStringLiteral("--root-owner-group"), QStringLiteral("--build"), root, root + QStringLiteral(".deb")});
        // The exit status is not looked at here. If dpkg-deb does not run or fails on a fresh
        // folder there is no .deb to open, and the caller gets an empty array.
        p.waitForFinished(60000);
        QFile f(root + QStringLiteral(".deb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        // Makes the parent folders too, so tests can name deep paths without preparing them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A fatal failure returns from this function only; the calling test goes on. The file is
        // closed when f goes out of scope, so a script written here can be run at once.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        // A missing file reads as empty. The script's echo writes at least a newline, so an empty
        // "args" means apt-get was not called since that file was last removed.
        QFile f(dir.path() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Holds every path the tests use and is deleted with its contents when the fixture goes.
    QTemporaryDir dir;
    test::TestKeyPair key;
    QByteArray package;
    QString source;
    QString aptGet;
    Config config;
};

TEST_F(UpdateInstallOpsTest, SignedPackageIsInstalledFromTheHelpersCopy)
{
    const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    const QString args = QString::fromUtf8(read("args")).trimmed();
    // The path must lie in the staging folder, not at the source. Only the start is compared,
    // because the rest of the name varies and further options follow it.
    EXPECT_TRUE(args.startsWith(QStringLiteral("install -y ") + QString::fromStdString(config.stagingFolder) + QStringLiteral("/update-")))
        << args.toStdString();
    EXPECT_EQ(read("installed"), package);
    EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty()) << "the copy is removed afterwards";
}

TEST_F(UpdateInstallOpsTest, RefusedPackagesNeverReachAptGet)
{
    test::TestKeyPair other;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string signature;
    };
    // The link case has to stay last: SetUp writes through whatever stands at the source path, so
    // a case after it would still find a link there.
    const Case cases[] = {
        {"a tampered byte", [&] { write(source, package + "!"); }, key.sign(package).toStdString()},
        {"another key", [] {}, other.sign(package).toStdString()},
        {"no signature", [] {}, std::string()},
        {"no key in the helper", [&] { config.key.reset(); }, key.sign(package).toStdString()},
        {"a link instead of the file",
            [&] {
                // QFile::link does not replace an existing file, so the source has to go first.
                QFile::remove(source);
                QFile::link(dir.path() + QStringLiteral("/apt-get"), source);
            },
            key.sign(package).toStdString()},
    };
    for (const Case& c : cases) {
        // Undoes the case before, which may have changed the source file or taken the key out of
        // the config.
        SetUp();
        c.arrange();
        const Outcome o = installUpdate(source.toStdString(), c.signature, config);
        EXPECT_NE(o.status, Outcome::Status::Ok) << c.name;
        EXPECT_TRUE(read("args").isEmpty()) << c.name;
        // Holds as well when the refusal came before the staging folder was made, as a missing
        // folder lists no files.
        EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty(QDir::Files)) << c.name;
    }
}

TEST_F(UpdateInstallOpsTest, ASignedPackageThatIsNoNewerOrNotOursNeverReachesAptGet)
{
    struct Case {
        const char* name;
        QByteArray package;
        const char* detail;
    };
    // Each package here is signed with the right key, so the refusal must come from its content.
    // In Debian's order a tilde sorts before the end of the string, which puts 1.0.0~rc1 below
    // 1.0.0.
    const Case cases[] = {
        {"the same version", makePackage(QStringLiteral("sorvana-dazovur"), QStringLiteral("1.0.0")),
            "refused: version 1.0.0 is not newer than the installed 1.0.0"},
        {"an older version", makePackage(QStringLiteral("sorvana-dazovur"), QStringLiteral("0.9.7")),
            "refused: version 0.9.7 is not newer than the installed 1.0.0"},
        {"an older version by Debian's order", makePackage(QStringLiteral("sorvana-dazovur"), QStringLiteral("1.0.0~rc1")),
            "refused: version 1.0.0~rc1 is not newer than the installed 1.0.0"},
        {"another program's package", makePackage(QStringLiteral("other-program"), QStringLiteral("9.9.0")),
            "refused: a package of another program (other-program)"},
        {"not a package at all", QByteArray("a package ") + QByteArray(2000, 'z'), "refused: not a Debian package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Catches a failed dpkg-deb build, which would otherwise look like one more refused
        // package.
        ASSERT_FALSE(c.package.isEmpty());
        write(source, c.package);
        QFile::remove(dir.path() + QStringLiteral("/args"));
        const Outcome o = installUpdate(source.toStdString(), key.sign(c.package).toStdString(), config);
        EXPECT_EQ(o.status, Outcome::Status::Failed);
        EXPECT_EQ(o.detail, c.detail);
        EXPECT_TRUE(read("args").isEmpty());
        EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty(QDir::Files)) << "the staged copy is removed";
    }
    // A newer one by Debian's order, where a plain text comparison would say otherwise.
    const QByteArray newer = makePackage(QStringLiteral("sorvana-dazovur"), QStringLiteral("1.0.10"));
    // As text 1.0.10 sorts before 1.0.9, since 1 comes before 9; by Debian's order the last parts
    // compare as 10 and 9.
    config.ownVersion = "1.0.9";
    write(source, newer);
    const Outcome o = installUpdate(source.toStdString(), key.sign(newer).toStdString(), config);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    EXPECT_EQ(read("installed"), newer);
}

TEST_F(UpdateInstallOpsTest, StagingFolderThatOthersMayWriteIsRefused)
{
    QDir().mkpath(QString::fromStdString(config.stagingFolder));
    // The owner is still the expected one, so the write right for others is the only ground for
    // refusal.
    QFile::setPermissions(QString::fromStdString(config.stagingFolder),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(o.status, Outcome::Status::Failed);
    EXPECT_TRUE(read("args").isEmpty());
}

TEST_F(UpdateInstallOpsTest, AStagingPathThatDoesNotExistIsMadeWholeWithItsOwnersModes)
{
    // On a fresh machine nothing of /var/cache/sorvana-dazovur/updates exists yet.
    const QString base = dir.path() + QStringLiteral("/var");
    // Four levels are missing below the temporary folder, so each has to be made on the way.
    config.stagingFolder = (base + QStringLiteral("/cache/sorvana-dazovur/updates")).toStdString();
    const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    EXPECT_EQ(read("installed"), package);
    // lstat does not follow links, so a link would show its own mode instead of its target's. The
    // mask keeps the setuid, setgid and sticky bits in the comparison, and -1 for a missing path
    // equals no mode.
    const auto mode = [](const QString& p) {
        struct stat st {};
        return ::lstat(p.toLocal8Bit().constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // The folders on the way are open for reading; only the last, which holds the copy, is closed
    // to others.
    EXPECT_EQ(mode(base), 0755);
    EXPECT_EQ(mode(base + QStringLiteral("/cache")), 0755);
    EXPECT_EQ(mode(base + QStringLiteral("/cache/sorvana-dazovur")), 0755);
    EXPECT_EQ(mode(QString::fromStdString(config.stagingFolder)), 0700);
}

TEST_F(UpdateInstallOpsTest, AStagingPathThroughALinkOrAnotherUsersFolderIsRefused)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool needsRoot;
    };
    // Both links point here. It has to stay empty, which shows that nothing was created or copied
    // on the far side.
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    const Case cases[] = {
        {"a link on the way",
            [&] {
                QDir().mkpath(elsewhere);
                QFile::link(elsewhere, dir.path() + QStringLiteral("/var"));
            },
            false},
        {"the last folder a link",
            [&] {
                QDir().mkpath(dir.path() + QStringLiteral("/var/cache/sorvana-dazovur"));
                QDir().mkpath(elsewhere);
                QFile::link(elsewhere, dir.path() + QStringLiteral("/var/cache/sorvana-dazovur/updates"));
            },
            false},
        {"a folder on the way of another user",
            [&] {
                QDir().mkpath(dir.path() + QStringLiteral("/var/cache"));
                // Giving a folder to another user takes root, hence needsRoot. The config still
                // names the current user as staging owner.
                ASSERT_EQ(::chown((dir.path() + QStringLiteral("/var/cache")).toLocal8Bit().constData(), 65534, 65534), 0);
            },
            true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        // Two steps, because /var may be a real folder or a link. Removing it recursively deals
        // with the folder; for a link that only empties the target, and the link itself goes with
        // QFile::remove.
        QDir(dir.path() + QStringLiteral("/var")).removeRecursively();
        QFile::remove(dir.path() + QStringLiteral("/var"));
        QDir(elsewhere).removeRecursively();
        config.stagingFolder = (dir.path() + QStringLiteral("/var/cache/sorvana-dazovur/updates")).toStdString();
        QFile::remove(dir.path() + QStringLiteral("/args"));
        c.arrange();
        const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
        EXPECT_EQ(o.status, Outcome::Status::Failed) << c.name;
        EXPECT_TRUE(read("args").isEmpty()) << c.name;
        EXPECT_TRUE(QDir(elsewhere).isEmpty()) << c.name << ": nothing was made or copied through the link";
    }
}

TEST_F(UpdateInstallOpsTest, APackageReachedThroughALinkIsRefusedBeforeAnythingIsRead)
{
    // ~/x -> a folder only root may read: root must not read through it for the user, nor
    // answer differently whether a file exists there.
    const QString secret = dir.path() + QStringLiteral("/root-only");
    // The package is genuine and gets a valid signature below, so only the link on the path can be
    // the reason to refuse it.
    write(secret + QStringLiteral("/update.deb"), package);
    ASSERT_TRUE(QFile::link(secret, dir.path() + QStringLiteral("/home/x")));
    // A folder that does not exist yet, so the last check can tell whether the refusal came before
    // any staging work.
    config.stagingFolder = (dir.path() + QStringLiteral("/var/updates")).toStdString();
    // One file exists behind the link and one does not. Both must give the same detail, or the
    // answer would tell the user what lies in a folder they cannot read.
    for (const char* name : {"/home/x/update.deb", "/home/x/missing.deb"}) {
        const Outcome o = installUpdate((dir.path() + QString::fromLatin1(name)).toStdString(), key.sign(package).toStdString(), config);
        EXPECT_EQ(o.status, Outcome::Status::Failed) << name;
        EXPECT_EQ(o.detail, rootpaths::kLinkOnTheWay) << name;
    }
    EXPECT_TRUE(read("args").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(config.stagingFolder))) << "refused before the staging folder was made";
}

TEST_F(UpdateInstallOpsTest, ThePackageIsOpenedWithTheRightsOfTheUserWhoAsked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
    // QTemporaryDir makes its folder for the owner alone, so without this the other user could not
    // reach even the shared package.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const QString shared = dir.path() + QStringLiteral("/shared/update.deb");
    const QString secret = dir.path() + QStringLiteral("/secret/update.deb");
    write(shared, package);
    write(secret, package);
    ::chmod((dir.path() + QStringLiteral("/shared")).toLocal8Bit().constData(), 0755);
    ::chmod(shared.toLocal8Bit().constData(), 0644);
    ::chmod((dir.path() + QStringLiteral("/secret")).toLocal8Bit().constData(), 0700);
    config.sourceUser = 65534; // nobody
    // Root could read this file, so the refusal shows that it was opened as the other user. The
    // closed folder stops that user, though the package and signature are valid.
    const Outcome refused = installUpdate(secret.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(refused.status, Outcome::Status::Failed);
    EXPECT_EQ(refused.detail, "Permission denied");
    // The switch has to be undone on the failing path too, or the rest of the process would run on
    // as the other user.
    EXPECT_EQ(::geteuid(), 0u) << "root's rights are back";
    EXPECT_TRUE(read("args").isEmpty());
    const Outcome ok = installUpdate(shared.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(ok.status, Outcome::Status::Ok) << ok.detail;
    // Staging and apt-get come after the file is opened, so a successful install needs the switch
    // undone as well, for user and group.
    EXPECT_EQ(::geteuid(), 0u);
    EXPECT_EQ(::getegid(), 0u);
}

TEST_F(UpdateInstallOpsTest, RemovePackageNamesOnlyOurPackage)
{
    const Outcome o = removePackage(config);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    EXPECT_EQ(read("args").trimmed(), "remove -y --no-auto-remove sorvana-dazovur -o DPkg::Lock::Timeout=300");
}

// Another apt (the system's own update, say) holding the package manager's lock failed the
// removal and the update at once with apt-get's English error on the card: apt-get now waits
// for the lock a while, and where it still cannot take it the outcome says the package manager
// is busy, which the application words in the user's language.
TEST_F(UpdateInstallOpsTest, AptGetWaitsForTheLockAndAHeldLockIsToldAsSuch)
{
    // Appends with >> so that calls can be counted, and fails each of them the way apt-get does
    // when the lock is held.
    write(aptGet,
        QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1/calls'\n"
                       "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)' >&2\n"
                       "echo 'E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?' >&2\n"
                       "exit 100\n")
            .arg(dir.path())
            .toUtf8());
    const Outcome removal = removePackage(config);
    EXPECT_EQ(removal.status, Outcome::Status::Failed);
    EXPECT_EQ(removal.detail, kPackageManagerBusy);
    const Outcome update = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(update.status, Outcome::Status::Failed);
    EXPECT_EQ(update.detail, kPackageManagerBusy);
    const QList<QByteArray> calls = read("calls").trimmed().split('\n');
    // One call each: the removal stops at its failed simulation and never reaches the real remove,
    // and the install makes a single call.
    ASSERT_EQ(calls.size(), 2);
    for (const QByteArray& call : calls)
        EXPECT_TRUE(call.endsWith(" -o DPkg::Lock::Timeout=300")) << call.toStdString();
    // Another dpkg error must not pass for a held lock, or the user would be told to wait for
    // something that waiting does not cure.
    EXPECT_FALSE(saysLockHeld("E: Sub-process /usr/bin/dpkg returned an error code (1)\n"));
}

// `apt-get remove -y sorvana-dazovur` also removed, without asking, a package that depends on
// it. apt-get is asked first what would go (its simulation, -s), and where anything but the
// program would, nothing is removed and the outcome names what would have gone.
TEST_F(UpdateInstallOpsTest, RemovePackageRefusesWhereAnotherPackageWouldGoWithIt)
{
    // What would go is read from the Remv and Purg lines, not from the summary: the case with two
    // packages has no summary and both are still named. The architecture is ignored in recognising
    // our own package (:amd64) but kept in the names reported (:i386). A simulation that fails
    // ends the removal with its whole output as detail, except for a held lock. A package that is
    // not installed has no such lines, so the removal goes ahead and succeeds.
    const QByteArray header = "Reading package lists...\nBuilding dependency tree...\nReading state information...\n";
    const struct {
        const char* name;
        QByteArray simulation;
        int status;
        Outcome::Status outcome;
        std::string detail; // the outcome's detail, when it is refused
    } cases[] = {
        {"only the program",
            header
                + "The following packages will be REMOVED:\n  sorvana-dazovur\n"
                  "0 upgraded, 0 newly installed, 1 to remove and 3 not upgraded.\nRemv sorvana-dazovur [1.0.0]\n",
            0, Outcome::Status::Ok, ""},
        {"a package that depends on it",
            header
                + "The following packages will be REMOVED:\n  sorvana-dazovur sorvana-dazovur-themes\n"
                  "0 upgraded, 0 newly installed, 2 to remove and 3 not upgraded.\n"
                  "Remv sorvana-dazovur-themes [0.3-1]\nRemv sorvana-dazovur [1.0.0]\n",
            0, Outcome::Status::Failed, "refused: removing it would also remove sorvana-dazovur-themes"},
        {"two, one of another architecture",
            header
                + "Remv office-addon:i386 [2.1]\nRemv sorvana-dazovur:amd64 [1.0.0]\n"
                  "Purg addon-data [1]\n",
            0, Outcome::Status::Failed, "refused: removing it would also remove office-addon:i386, addon-data"},
        {"not installed",
            header
                + "Package 'sorvana-dazovur' is not installed, so not removed\n"
                  "0 upgraded, 0 newly installed, 0 to remove and 3 not upgraded.\n",
            0, Outcome::Status::Ok, ""},
        {"apt-get cannot tell", header + "E: The package lists or status file could not be parsed or opened.\n", 100, Outcome::Status::Failed,
            "Reading package lists...\nBuilding dependency tree...\nReading state information...\n"
            "E: The package lists or status file could not be parsed or opened.\n"},
        {"another installation holds the lock", header + "E: Could not get lock /var/lib/dpkg/lock-frontend.\n", 100,
            Outcome::Status::Failed, kPackageManagerBusy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script appends, so calls of the case before would be counted again.
        QFile::remove(dir.path() + QStringLiteral("/calls"));
        write(dir.path() + QStringLiteral("/simulation"), c.simulation);
        // Records every call; the simulation prints the fixture, as apt-get -s does.
        write(aptGet,
            QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1/calls'\n"
                           "if [ \"$1\" = -s ]; then cat '%1/simulation'; exit %2; fi\nexit 0\n")
                .arg(dir.path())
                .arg(c.status)
                .toUtf8());
        const Outcome o = removePackage(config);
        EXPECT_EQ(o.status, c.outcome) << o.detail;
        // The simulation comes first, without -y but otherwise with the options of the real
        // removal, so that it answers for the same request.
        const QByteArray simulated = "-s remove --no-auto-remove sorvana-dazovur -o DPkg::Lock::Timeout=300\n";
        if (c.outcome == Outcome::Status::Ok) {
            // Compared as a whole, so a further call or another order fails too.
            EXPECT_EQ(read("calls"), simulated + "remove -y --no-auto-remove sorvana-dazovur -o DPkg::Lock::Timeout=300\n");
        } else {
            EXPECT_EQ(read("calls"), simulated) << "nothing was removed";
            EXPECT_EQ(o.detail, c.detail);
        }
    }
    // Our own package may be listed twice and still counts as nothing else. Inst lines are passed
    // over, and Remvx shows that the whole word has to match, not just its start.
    EXPECT_EQ(packagesRemovedBesides("Remv sorvana-dazovur [1]\nRemv sorvana-dazovur [1]\nInst x [1]\nRemvx y\n", "sorvana-dazovur"),
        std::vector<std::string>{});
}

TEST_F(UpdateInstallOpsTest, TheStagingFolderGoesWithThePackageWhenEmpty)
{
    // The package's own folder, parent of the staging folder. Both go when empty, while /var/cache
    // above it stays.
    const QString base = dir.path() + QStringLiteral("/var/cache/sorvana-dazovur");
    config.stagingFolder = (base + QStringLiteral("/updates")).toStdString();
    // An update made the folders; the package goes, and they go with it.
    ASSERT_EQ(installUpdate(source.toStdString(), key.sign(package).toStdString(), config).status, Outcome::Status::Ok);
    ASSERT_TRUE(QFileInfo(QString::fromStdString(config.stagingFolder)).isDir());
    EXPECT_EQ(removePackage(config).status, Outcome::Status::Ok);
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/var/cache")).isDir()) << "the system's folder stays";

    // Something else in it: it stays, as it is; a failed removal leaves both in place.
    write(QString::fromStdString(config.stagingFolder) + QStringLiteral("/kept"), "x");
    // The removal itself still succeeds: leftovers in the staging folder are no reason to fail it.
    EXPECT_EQ(removePackage(config).status, Outcome::Status::Ok);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(config.stagingFolder) + QStringLiteral("/kept")));
    // Empties the folder again, so that in the next step only the failed removal can be what keeps
    // it.
    QFile::remove(QString::fromStdString(config.stagingFolder) + QStringLiteral("/kept"));
    write(aptGet, "#!/bin/sh\nexit 100\n");
    EXPECT_EQ(removePackage(config).status, Outcome::Status::Failed);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(config.stagingFolder)).isDir());
}

TEST_F(UpdateInstallOpsTest, AnAptGetThatHangsIsEndedAtItsDeadlineAndTheOutcomeSaysSo)
{
    // It prints, leaves a child sleeping in its group, and waits for ever.
    write(aptGet,
        QStringLiteral("#!/bin/sh\necho Reading package lists\nsleep 1000 &\necho $! > '%1/child'\nwait\n").arg(dir.path()).toUtf8());
    // Short, to keep the test quick; 300 ms appears in the message as 0.3 s.
    config.aptDeadline = std::chrono::milliseconds(300);
    // For the removal it is the simulation, its first call, that hangs, so the deadline has to
    // cover that one as well.
    for (const bool install : {true, false}) {
        const Outcome o = install ? installUpdate(source.toStdString(), key.sign(package).toStdString(), config) : removePackage(config);
        EXPECT_EQ(o.status, Outcome::Status::Failed);
        // What apt-get printed before the deadline is kept, ahead of the reason.
        EXPECT_EQ(o.detail, "Reading package lists\napt-get did not finish within 0.3 s and was ended");
        const QByteArray child = read("child").trimmed();
        ASSERT_FALSE(child.isEmpty());
        // Ending the shell alone would leave its sleep running, so the whole process group has to
        // be ended. The entry in /proc goes only once the process has ended and been reaped.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(child))) << "its child is gone too";
    }
    EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty()) << "the staged copy is removed";
}

// Runs `body` in a child process of its own (what it changes of the process stays there) and gives
// how the child ended: its exit status, or 128 + the signal that ended it.
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and does not flush output buffers copied from the parent,
    // which would otherwise be printed twice. The child must never return into the test runner.
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    // -1 stands for a failed fork or wait; it cannot be mistaken for a child's status, which is 0
    // to 255.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // A child ended by signal 25 gives 128 + 25 = 153, as a shell reports it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Takes the right to raise resource limits from this (child) process, as a caller without it
// would leave a limit that cannot be raised.
bool dropTheRightToRaiseLimits()
{
    // Version 3 of this interface spreads the capabilities over two 32-bit blocks, hence the array
    // of two. Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // The present set is read first, so that only one bit changes and the others are written back
    // as they were.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // CAP_SYS_RESOURCE is 24, so this is bit 24 of block 0. It has to leave both sets: the kernel
    // refuses an effective right that is not permitted, and one still permitted could be taken
    // back.
    data[CAP_SYS_RESOURCE / 32].effective &= ~(1u << (CAP_SYS_RESOURCE % 32));
    data[CAP_SYS_RESOURCE / 32].permitted &= ~(1u << (CAP_SYS_RESOURCE % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Whether this process may raise a hard resource limit (some containers take the right from root).
bool mayRaiseLimits()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // The effective set is the one the kernel consults when a hard limit is raised. A failed
    // capget counts as no right.
    return ::syscall(SYS_capget, &header, data) == 0 && (data[CAP_SYS_RESOURCE / 32].effective & (1u << (CAP_SYS_RESOURCE % 32)));
}

// `ulimit -f 292; pkexec … install-update` once left a root-owned partial copy each time (the
// helper ended by SIGXFSZ, rc 153), also after a later successful install.
TEST_F(UpdateInstallOpsTest, ALoweredFileSizeLimitNeitherCutsTheInstallShortNorLeavesACopy)
{
    package = makePackage(QStringLiteral("sorvana-dazovur"), QStringLiteral("9.9.1"), 600 * 1024);
    // The limit is 149504 bytes and the noise alone 614400. A package below the limit would
    // install in all cases and prove nothing.
    ASSERT_GT(package.size(), 292 * 512) << "the package is no longer than the limit";
    write(source, package);
    const std::string signature = key.sign(package).toStdString();
    const rlim_t low = 292 * 512; // ulimit -f 292
    const struct {
        const char* name;
        bool hardToo;   // lowered as `ulimit -f` does, or only the soft limit (`ulimit -S -f`)
        bool dropRight; // the helper may not raise a hard limit
        bool installs;
    } cases[] = {
        {"soft limit", false, false, true},
        {"soft and hard limit", true, false, true},
        {"a limit that cannot be raised", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the right, a lowered hard limit cannot be raised again, so the expected install
        // could not happen. The last case expects just that and runs anyway.
        if (c.hardToo && !c.dropRight && !mayRaiseLimits())
            continue; // root without the right to raise a hard limit (a container): left out
        QFile::remove(dir.path() + QStringLiteral("/args"));
        QFile::remove(dir.path() + QStringLiteral("/installed"));
        // A lowered hard limit could not always be taken back and would hamper later tests, so
        // each case has a process to itself. Checks made in there would not reach the parent's
        // results, which is why the body answers with a number.
        const int ended = inChild([&] {
            // 90 and 91 mean that the conditions could not be set up, as against 1 for a wrong
            // outcome.
            if (c.dropRight && !dropTheRightToRaiseLimits())
                return 90;
            // Starts from the present limits, so the soft case leaves the hard limit untouched.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = low;
            if (c.hardToo)
                limit.rlim_max = low;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 91;
            const Outcome o = installUpdate(source.toStdString(), signature, config);
            if (c.installs)
                return o.status == Outcome::Status::Ok ? 0 : 1;
            // By default a write past the limit ends the process with SIGXFSZ. This text is the
            // message for EFBIG, so the helper must have outlived the write and reported its
            // error.
            return o.status == Outcome::Status::Failed && o.detail.find("File too large") != std::string::npos ? 0 : 1;
        });
        EXPECT_EQ(ended, 0) << "128 + 25 is SIGXFSZ";
        EXPECT_EQ(read("installed"), c.installs ? package : QByteArray()) << "apt-get got the whole package, or nothing";
        EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty(QDir::Files | QDir::Hidden)) << "no copy stays";
    }
}

TEST_F(UpdateInstallOpsTest, CopiesLeftByRunsThatEndedMidwayAreRemovedAtTheStart)
{
    const QString staging = QString::fromStdString(config.stagingFolder);
    // The mode is set by hand below because mkpath leaves it to the umask, and a folder others may
    // write would be refused before any cleaning.
    QDir().mkpath(staging);
    ::chmod(QFile::encodeName(staging).constData(), 0700);
    // A run that has ended: its pid is no longer in use.
    const pid_t dead = ::fork();
    // Ends at once and is then waited for; until it is reaped, its pid would still count as in
    // use.
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // A run still at work: alive, holding its copy.
    const pid_t alive = ::fork();
    // Sleeps until it is killed, and leaves by _exit so that it can never run on into the test.
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    // The pid in the name is what ties a copy to its run. Neither child opens its file: the parent
    // writes both, so the two differ only in whether that process still exists.
    const QString deadCopy = staging + QStringLiteral("/update-%1.deb").arg(dead);
    const QString liveCopy = staging + QStringLiteral("/update-%1.deb").arg(alive);
    const QString other = staging + QStringLiteral("/notes.txt");
    for (const QString& p : {deadCopy, liveCopy, other})
        write(p, "partial");
    // The sleeping child is ended only after this call, since it has to be alive while the folder
    // is cleaned. It is ended before the checks, so no process is left behind whatever they find.
    const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    EXPECT_FALSE(QFileInfo::exists(deadCopy)) << "the copy of a run that is gone";
    EXPECT_TRUE(QFileInfo::exists(liveCopy)) << "a run at work keeps its copy";
    // Its content is the same as that of the copies, so only the name can have spared it.
    EXPECT_TRUE(QFileInfo::exists(other)) << "only copies of its own naming";
}

} // namespace
} // namespace sz::updateinstall
