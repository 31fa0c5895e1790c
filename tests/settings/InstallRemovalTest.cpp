// The privileged helper's removal of a scripts/run install, over a prefix laid out in a
// temporary folder: only what its trusted manifest lists goes, only inside the prefix or as one of
// the install's system files, never through a link, never a file that is not the owner's; the
// folders it emptied go, the others stay and are named once.

#include "helper/installer/InstallRemoval.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace sz::installremoval {
namespace {

class InstallRemovalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_EQ(::chmod(dir->path().toLocal8Bit().constData(), 0755), 0);
        root = dir->path();
        prefix = root + QStringLiteral("/opt/sorvana-dazovur");
        share = root + QStringLiteral("/usr/local/share");
        actions = root + QStringLiteral("/usr/share/polkit-1/actions");
        config.prefix = prefix.toStdString();
        config.manifest = (prefix + QStringLiteral("/share/sorvana-dazovur/install-manifest.txt")).toStdString();
        config.systemShare = share.toStdString();
        config.systemFiles = {(actions + QStringLiteral("/com.velkora.sorvanacleaner.opt.policy")).toStdString(),
            (share + QStringLiteral("/applications/com.velkora.SorvanaZirezuv.desktop")).toStdString(),
            (share + QStringLiteral("/icons/hicolor/scalable/apps/sorvana-dazovur.svg")).toStdString()};
        config.owner = ::geteuid();
        config.trustedFrom = root.toStdString();
        // What scripts/run installs, and the system's own files beside it.
        for (const QString& f : installed())
            write(f);
        write(actions + QStringLiteral("/org.freedesktop.policykit.policy"));
        write(share + QStringLiteral("/applications/other.desktop"));
        writeManifest(installed());
    }
    QStringList installed() const
    {
        return {prefix + QStringLiteral("/bin/sorvana-dazovur"), prefix + QStringLiteral("/libexec/sorvana-dazovur/sorvana-dazovur-helper"),
            prefix + QStringLiteral("/lib/sorvana-dazovur/libsorvana-sound.so"),
            prefix + QStringLiteral("/share/applications/com.velkora.SorvanaZirezuv.desktop"),
            prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/sorvana-dazovur.svg"),
            actions + QStringLiteral("/com.velkora.sorvanacleaner.opt.policy"),
            share + QStringLiteral("/applications/com.velkora.SorvanaZirezuv.desktop"),
            share + QStringLiteral("/icons/hicolor/scalable/apps/sorvana-dazovur.svg")};
    }
    static void write(const QString& path, const QByteArray& bytes = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        f.close();
        ::chmod(path.toLocal8Bit().constData(), 0644);
    }
    void writeManifest(const QStringList& lines)
    {
        write(QString::fromStdString(config.manifest),
            (lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromStdString(config.manifest) + QLatin1Char('\n')).toUtf8());
    }
    static bool exists(const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); }
    static std::vector<std::pair<std::string, std::string>> failures(const std::vector<Result>& results)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Result& r : results)
            if (!r.ok)
                out.emplace_back(r.path, r.detail);
        return out;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString root, prefix, share, actions;
    Config config;
};

TEST_F(InstallRemovalTest, EverythingListedGoesWithTheFoldersItEmptiedAndNothingElse)
{
    const std::vector<Result> results = removeInstall(config);
    EXPECT_TRUE(failures(results).empty()) << failures(results).front().first << ": " << failures(results).front().second;
    for (const QString& f : installed())
        EXPECT_FALSE(exists(f)) << f.toStdString();
    EXPECT_FALSE(exists(prefix)) << "the emptied prefix goes too";
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/opt")).isDir()) << "its parent stays";
    // The menu copies' folders go once empty, up to the share folder; the system's stay.
    EXPECT_FALSE(exists(share + QStringLiteral("/icons")));
    EXPECT_TRUE(exists(share + QStringLiteral("/applications/other.desktop")));
    EXPECT_TRUE(QFileInfo(share).isDir());
    EXPECT_TRUE(exists(actions + QStringLiteral("/org.freedesktop.policykit.policy")));
    // Every listed file has its result, the manifest last of them.
    ASSERT_GE(results.size(), size_t(installed().size() + 1));
    EXPECT_EQ(results[size_t(installed().size())].path, config.manifest);
}

TEST_F(InstallRemovalTest, WhatTheManifestMayNotRemoveStaysAndIsNamedOnce)
{
    const QString outside = root + QStringLiteral("/etc/passwd");
    const QString elsewhere = root + QStringLiteral("/elsewhere");
    write(outside);
    write(elsewhere + QStringLiteral("/keep.so"));
    QStringList lines = installed();
    // Outside the prefix and not one of the system files; listed twice.
    lines << outside << outside;
    // Through a link inside the prefix, to a file elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere, prefix + QStringLiteral("/lib/linked")));
    lines << prefix + QStringLiteral("/lib/linked/keep.so");
    // A folder where a file was listed; a link listed itself (removed as the link).
    QDir().mkpath(prefix + QStringLiteral("/share/doc/folder"));
    ASSERT_TRUE(QFile::link(outside, prefix + QStringLiteral("/bin/alias")));
    lines << prefix + QStringLiteral("/share/doc/folder") << prefix + QStringLiteral("/bin/alias");
    // Relative spellings never leave the prefix.
    lines << prefix + QStringLiteral("/../../etc/passwd") << QStringLiteral("etc/passwd");
    // A file the user put into the prefix, not listed: its folder stays.
    write(prefix + QStringLiteral("/share/notes.txt"));
    writeManifest(lines);

    const auto f = failures(removeInstall(config));
    const std::string p = prefix.toStdString();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {p + "/../../etc/passwd", kOutside}, {"etc/passwd", kOutside}, {outside.toStdString(), kOutside},
        {p + "/lib/linked/keep.so", kLinkOnTheWay}, {p + "/share/doc/folder", kNotAFile},
        {p + "/lib/linked", kNotAFile}, // a link the install did not put there, where a folder was
        {p + "/share", kNotEmpty},      // the user's notes (the folders holding only what is named above are not named again)
    };
    EXPECT_EQ(f, expected);
    EXPECT_TRUE(exists(outside));
    EXPECT_TRUE(exists(elsewhere + QStringLiteral("/keep.so")));
    EXPECT_FALSE(exists(prefix + QStringLiteral("/bin/alias")));
    EXPECT_TRUE(exists(prefix + QStringLiteral("/share/notes.txt")));
    EXPECT_FALSE(exists(prefix + QStringLiteral("/bin"))) << "a folder emptied of its files goes";
}

TEST_F(InstallRemovalTest, AFileThatIsNotTheOwnersStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a file to another user needs root";
    const QString planted = prefix + QStringLiteral("/bin/sorvana-dazovur");
    ASSERT_EQ(::chown(planted.toLocal8Bit().constData(), 65534, 65534), 0);
    const auto f = failures(removeInstall(config));
    ASSERT_EQ(f.size(), 1u) << "its folder stays without being named again";
    EXPECT_EQ(f[0], std::make_pair(planted.toStdString(), std::string(kNotOwned)));
    EXPECT_TRUE(exists(planted));
}

TEST_F(InstallRemovalTest, AManifestThatIsNotTheOwnersAloneRemovesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The fixture is laid out again for each case, in a folder of its own.
    const auto manifest = [&] { return QString::fromStdString(config.manifest); };
    const Case cases[] = {
        {"the manifest writable by others", [&] { ::chmod(manifest().toLocal8Bit().constData(), 0666); }},
        {"a folder on the way writable by others", [&] { ::chmod((prefix + QStringLiteral("/share")).toLocal8Bit().constData(), 0777); }},
        {"the manifest a link",
            [&] {
                QFile::rename(manifest(), manifest() + QStringLiteral(".real"));
                QFile::link(manifest() + QStringLiteral(".real"), manifest());
            }},
        {"no manifest", [&] { QFile::remove(manifest()); }},
        {"another prefix", [&] { config.prefix = "/"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        const std::vector<Result> results = removeInstall(config);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_EQ(results[0].detail.rfind(kNoManifest, 0), 0u) << results[0].detail;
        for (const QString& f : installed())
            EXPECT_TRUE(exists(f)) << f.toStdString();
    }
}

} // namespace
} // namespace sz::installremoval
