/*
 * Gives the shredder tests a temporary folder, helpers to fill and inspect it, and short ways to
 * examine a path and run the engine on the result. The usual path is file() or folder(), then
 * item(), then run(), after which the test reads the RunResult, the recording observer and the
 * disk.
 */
#pragma once

#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/shredder/ShredEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sz::shredder::test {

// Everything a run told its observer.
class RecordingObserver final : public RunObserver {
public:
    void counted(int total) override { totals.push_back(total); }
    void fileStarted(const QString& display) override { started << display; }
    void passStarted(int pass) override { passes.push_back(pass); }
    void fileProgress(qint64 written, qint64 total) override { progress.emplace_back(written, total); }
    void fileFinished(int processed) override { finished.push_back(processed); }

    std::vector<int> totals;
    QStringList started;
    std::vector<int> passes;
    // Pairs of bytes written and total bytes, in the order they were reported.
    std::vector<std::pair<qint64, qint64>> progress;
    std::vector<int> finished;
};

// The path a descriptor is open on.
inline QString pathOfFd(int fd)
{
    char buffer[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink adds no closing zero, so the string is built from the returned length. An empty
    // result means the link could not be read.
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer - 1);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool exists(const QString& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link whose target is missing still exists here.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A temporary folder holding the entries of one test.
class ShredTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The kernel reports resolved paths for descriptors. Without resolving links in the
        // temporary path as well, comparisons with pathOfFd could fail.
        root = QFileInfo(m_dir.path()).canonicalFilePath();
    }

    QString path(const QString& rel) const { return root + QLatin1Char('/') + rel; }
    QString file(const QString& rel, const QByteArray& content)
    {
        sz::test::writeFile(path(rel), content);
        return path(rel);
    }
    QString folder(const QString& rel)
    {
        QDir().mkpath(path(rel));
        return path(rel);
    }
    // Entries of a folder, hidden ones included.
    QStringList entries(const QString& rel = {}) const
    {
        return QDir(rel.isEmpty() ? root : path(rel))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    ShredItem item(const QString& p) const
    {
        // A home that is not there and no storage probe keep the result independent of the machine
        // the tests run on.
        const AddEnvironment env{QStringLiteral("/nonexistent-home"), StorageProbe::none()};
        ShredderSettings settings;
        settings.riskPreanalysis = false;
        const Examined e = examine(p, settings, env);
        EXPECT_TRUE(e.item.has_value()) << p.toStdString();
        // A failed expectation does not leave the function, so an empty item is returned in that
        // case.
        return e.item.value_or(ShredItem{});
    }

    RunResult run(const QList<ShredItem>& items, int passes = 1, ShredderSettings settings = {}, ShredIo io = {})
    {
        return runShred(items, passes, settings, io, observer, {});
    }

    QString root;
    RecordingObserver observer;

private:
    QTemporaryDir m_dir;
};

} // namespace sz::shredder::test
