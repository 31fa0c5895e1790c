// The one-click cleanup's storage step over the real storage engine: the verdict it hands on is
// the one the engine recorded for the startup volume.
#include "app/CleanToolAdapters.h"

#include "storage/StorageFixture.h"

#include <QFile>

namespace sz::test {
namespace {

class StartupVolumeStep : public StorageFixture {};

TEST_F(StartupVolumeStep, HandsOnTheVerdictTheEngineRecordedForTheRoot)
{
    addRoot();
    const QString ext4 = m_tmp.path() + QStringLiteral("/ext4");
    auto s = services();
    s.ext4SysRoot = ext4;
    storage::StorageManager m(s);
    auto check = makeStartupVolumeCheck([&m] { return &m; });

    const struct {
        const char* name;
        QByteArray counter; // empty: the file system keeps no count
        std::optional<bool> verdict;
    } cases[] = {
        {"no errors counted", "0\n", true},
        {"errors counted", "3\n", false},
        {"no counter", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        QFile::remove(ext4 + QStringLiteral("/vda/errors_count"));
        if (!c.counter.isEmpty()) {
            QDir().mkpath(ext4 + QStringLiteral("/vda"));
            QFile f(ext4 + QStringLiteral("/vda/errors_count"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.counter);
        }
        int calls = 0;
        std::optional<bool> got = !c.verdict.value_or(false);
        check->verify([&](std::optional<bool> v) {
            ++calls;
            got = v;
        });
        ASSERT_TRUE(waitFor([&] { return calls > 0; })) << c.name;
        EXPECT_EQ(got, c.verdict) << c.name;
        EXPECT_EQ(got, m.startupVerdict()) << c.name;
        EXPECT_FALSE(m.isWorking()) << c.name;
        EXPECT_EQ(check->volumeCount(), 1) << c.name;
        // Told once only.
        waitUntil([] { return false; }, 200);
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(StartupVolumeStep, EndsWithoutAVerdictWhenTheEngineIsStoppedFirst)
{
    addRoot();
    storage::StorageManager m(services());
    auto check = makeStartupVolumeCheck([&m] { return &m; });
    bool called = false;
    std::optional<bool> got = true;
    check->verify([&](std::optional<bool> v) {
        called = true;
        got = v;
    });
    m.stopWorking(); // the window's abort, before the delayed check begins
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(got, std::nullopt);
}

} // namespace
} // namespace sz::test
