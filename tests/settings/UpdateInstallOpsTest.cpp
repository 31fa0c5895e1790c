// The privileged helper's install step with a stand-in apt-get: only a package whose signature
// holds on the helper's own copy is handed over, and only that copy.

#include "settings/installer/UpdateInstallOps.h"
#include "support/TestEnvironment.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace sz::updateinstall {
namespace {

class UpdateInstallOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = QByteArray("a package ") + QByteArray(2000, 'z');
        source = dir.path() + QStringLiteral("/home/.cache/update.deb");
        write(source, package);
        // apt-get's stand-in records its arguments and what the file it was given holds.
        aptGet = dir.path() + QStringLiteral("/apt-get");
        write(aptGet, QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\n[ \"$1\" = install ] && cat \"$3\" > '%1/installed'\nexit 0\n").arg(dir.path()).toUtf8());
        QFile::setPermissions(aptGet, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        config.key = key.publicKey();
        config.stagingFolder = (dir.path() + QStringLiteral("/staging")).toStdString();
        config.stagingOwner = ::geteuid();
        config.aptGetCandidates = {aptGet.toStdString()};
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(dir.path() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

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
    const Case cases[] = {
        {"a tampered byte", [&] { write(source, package + "!"); }, key.sign(package).toStdString()},
        {"another key", [] {}, other.sign(package).toStdString()},
        {"no signature", [] {}, std::string()},
        {"no key in the helper", [&] { config.key.reset(); }, key.sign(package).toStdString()},
        {"a link instead of the file", [&] {
             QFile::remove(source);
             QFile::link(dir.path() + QStringLiteral("/apt-get"), source);
         }, key.sign(package).toStdString()},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        const Outcome o = installUpdate(source.toStdString(), c.signature, config);
        EXPECT_NE(o.status, Outcome::Status::Ok) << c.name;
        EXPECT_TRUE(read("args").isEmpty()) << c.name;
        EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty(QDir::Files)) << c.name;
    }
}

TEST_F(UpdateInstallOpsTest, StagingFolderThatOthersMayWriteIsRefused)
{
    QDir().mkpath(QString::fromStdString(config.stagingFolder));
    QFile::setPermissions(QString::fromStdString(config.stagingFolder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::WriteOther | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const Outcome o = installUpdate(source.toStdString(), key.sign(package).toStdString(), config);
    EXPECT_EQ(o.status, Outcome::Status::Failed);
    EXPECT_TRUE(read("args").isEmpty());
}

TEST_F(UpdateInstallOpsTest, RemovePackageNamesOnlyOurPackage)
{
    const Outcome o = removePackage(config);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << o.detail;
    EXPECT_EQ(read("args").trimmed(), "remove -y sorvana-dazovur");
}

TEST_F(UpdateInstallOpsTest, AnAptGetThatHangsIsEndedAtItsDeadlineAndTheOutcomeSaysSo)
{
    // It prints, leaves a child sleeping in its group, and waits for ever.
    write(aptGet, QStringLiteral("#!/bin/sh\necho Reading package lists\nsleep 1000 &\necho $! > '%1/child'\nwait\n").arg(dir.path()).toUtf8());
    config.aptDeadline = std::chrono::milliseconds(300);
    for (const bool install : {true, false}) {
        const Outcome o = install ? installUpdate(source.toStdString(), key.sign(package).toStdString(), config) : removePackage(config);
        EXPECT_EQ(o.status, Outcome::Status::Failed);
        EXPECT_EQ(o.detail, "Reading package lists\napt-get did not finish within 0.3 s and was ended");
        const QByteArray child = read("child").trimmed();
        ASSERT_FALSE(child.isEmpty());
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(child))) << "its child is gone too";
    }
    EXPECT_TRUE(QDir(QString::fromStdString(config.stagingFolder)).isEmpty()) << "the staged copy is removed";
}

} // namespace
} // namespace sz::updateinstall
