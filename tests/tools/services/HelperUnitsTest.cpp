/*
 * Checks which unit names the helper accepts, then tries removal and the command entry point
 * inside a temporary folder tree.
 */
#include "HelperOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz::helper;

TEST(HelperUnits, OnlyPlainUnitNamesAndTheirOwnFilesAreAccepted)
{
    struct Case {
        const char* unit;
        bool ok;
    };
    const Case cases[] = {
        {"foo.service", true},
        {"foo-bar@1.timer", true},
        {"a\\x2db.service", true},
        {"-foo.service", false},
        {"foo.socket", false},
        {"../x.service", false},
        {"a b.service", false},
        {".service", false},
        {"foo/bar.service", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUnitName(c.unit), c.ok) << c.unit;

    QTemporaryDir tmp;
    Config config;
    config.systemUnitFolder = tmp.path().toStdString() + "/system";
    config.globalUserUnitFolder = tmp.path().toStdString() + "/user";
    // This lone candidate path is never created, so no systemctl is found and disabling has to
    // fail.
    config.systemctlCandidates = {tmp.path().toStdString() + "/no-systemctl"};
    QDir().mkpath(tmp.path() + QStringLiteral("/system"));
    QFile f(tmp.path() + QStringLiteral("/system/a.service"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // A search pinned to position 0 finds "refused" only at the start of the detail. The folder is
    // right here, but the file belongs to another unit.
    EXPECT_EQ(removeUnit("a.service", config.systemUnitFolder + "/b.service", config).detail.rfind("refused", 0), 0u);
    EXPECT_EQ(removeUnit("a.service", "/usr/lib/systemd/system/a.service", config).detail.rfind("refused", 0), 0u);
    // Without systemctl the unit cannot be disabled, so its file stays.
    const Record r = removeUnit("a.service", config.systemUnitFolder + "/a.service", config);
    EXPECT_EQ(r.status, "fail");
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/system/a.service")));

    std::vector<Record> out;
    // Without its path argument the command returns 2 and adds no record; a bad unit name returns
    // 0 and adds one failed record, hence the size of 1 below.
    EXPECT_EQ(run({"unit-remove", "a.service"}, config, out), 2);
    EXPECT_EQ(run({"unit-enable", "x y.service"}, config, out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].status, "fail");
}
