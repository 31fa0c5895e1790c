// The storage screen in the assembled program, reached from the sidebar as the user reaches it.
#include "Program.h"

#include "app/ToolManagers.h"
#include "platform/DiskTool.h"
#include "storage/StorageManager.h"
#include "support/FakeDiskTool.h"
#include "support/QtWarnings.h"
#include "support/QuickItems.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

QRectF sceneRect(const QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }

std::string text(const QRectF& r)
{
    return QStringLiteral("(%1, %2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What is wrong with an external card's count row, empty when nothing: its size and buttons lie
// inside the card, the buttons beside the count and its size, all above the description.
std::string countRowFaults(QQuickItem* card, const QString& sizeName, const QString& descriptionName, const QStringList& buttonNames)
{
    QQuickItem* size = sz::test::findItem(card, sizeName);
    QQuickItem* description = sz::test::findItem(card, descriptionName);
    if (!size || !description)
        return "the card has no size or description";
    const QRectF c = sceneRect(card), s = sceneRect(size), d = sceneRect(description);
    std::string faults;
    auto fault = [&](bool bad, const std::string& what) {
        if (bad)
            faults += what + "; ";
    };
    fault(!c.contains(s), "the size " + text(s) + " is outside the card " + text(c));
    fault(s.bottom() > d.top(), "the size " + text(s) + " runs into the description " + text(d));
    const QRectF counts = sceneRect(size->parentItem());
    for (const QString& name : buttonNames) {
        QQuickItem* button = sz::test::findItem(card, name);
        if (!button)
            return "the card has no " + name.toStdString();
        const QRectF b = sceneRect(button);
        fault(!c.contains(b), name.toStdString() + " " + text(b) + " is outside the card " + text(c));
        fault(b.bottom() > d.top(), name.toStdString() + " " + text(b) + " is below the description's top " + text(d));
        fault(b.left() <= s.right(), name.toStdString() + " " + text(b) + " is not beside the size " + text(s));
        fault(b.bottom() <= counts.top() || b.top() >= counts.bottom(),
            name.toStdString() + " " + text(b) + " is not on the row of the count " + text(counts));
    }
    return faults;
}

// Seen: with the stick's Trash not empty, coming back to Storage drew the External Trash card
// with "Empty Trash" under the description and the size outside the card, over the row below
// (and the hidden files' size over the cleanup card's description); only choosing the stick
// while the screen showed laid them out right. The screen is made between frames, so how the
// building falls between them varies: it comes back thirty times, as the fault showed at about
// one opening in twelve and twelve openings often passed over it.
TEST(StorageScreen, TheExternalCardsAreLaidOutRightWhenStorageIsOpenedAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an external volume's folder is made under /mnt, which needs root";
    QTemporaryDir mount(QStringLiteral("/mnt/sz-e2e-XXXXXX"));
    if (!mount.isValid())
        GTEST_SKIP() << "no folder can be made under /mnt";
    auto put = [&](const QString& rel, int size) {
        const QString path = mount.path() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    };
    put(QStringLiteral(".Trash-%1/files/old.mov").arg(::getuid()), 1200000);
    put(QStringLiteral(".DS_Store"), 6148);
    put(QStringLiteral("photos/._IMG_0001.jpg"), 4096);

    sz::test::FakeDiskTool disk;
    auto volume = [](const QString& id, const QString& name, const QString& at, bool internal) {
        return QVariantMap{{QStringLiteral("DeviceIdentifier"), id},
            {QStringLiteral("FilesystemType"), internal ? QStringLiteral("ext4") : QStringLiteral("exfat")},
            {QStringLiteral("Internal"), internal}, {QStringLiteral("TotalSize"), qint64(64000000000)},
            {QStringLiteral("ParentWholeDisk"), id}, {QStringLiteral("VolumeUUID"), QStringLiteral("uuid-") + id},
            {QStringLiteral("VolumeName"), name}, {QStringLiteral("MountPoint"), at}};
    };
    disk.addVolume(volume(QStringLiteral("vda"), QStringLiteral("System"), QStringLiteral("/"), true));
    disk.addVolume(volume(QStringLiteral("sdb1"), QStringLiteral("KINGSTON"), mount.path(), false));
    DiskTool::setShared(&disk);
    const auto restoreDisk = qScopeGuard([] { DiskTool::setShared(nullptr); });

    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_storage"), true); });
    QQuickItem* screen = p.routeTo(Item::storage);
    ASSERT_NE(screen, nullptr);
    storage::StorageManager* storage = p.tools().madeStorage();
    ASSERT_NE(storage, nullptr);

    // Storage, choose the stick, Home, Storage.
    QQuickItem* chip = nullptr;
    ASSERT_TRUE(waitFor([&] {
        chip = sz::test::findItem(screen, QStringLiteral("chip_sdb1"));
        return chip && chip->isVisible() && chip->isEnabled() && chip->width() > 0 && !storage->isWorking() && !storage->isLoading();
    })) << "the stick has no chip";
    // The chips take their places over the first frames.
    p.grab();
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] { return storage->selectedVolume() && storage->selectedVolume()->id == QLatin1String("sdb1"); }))
        << "choosing the stick's chip did not select it";
    ASSERT_GT(storage->selectedVolume()->externalTrashCount, 0) << "the stick's Trash was not counted";

    for (int round = 1; round <= 30; ++round) {
        ASSERT_NE(p.routeTo(Item::home), nullptr);
        screen = p.routeTo(Item::storage);
        ASSERT_NE(screen, nullptr);
        QQuickItem* trash = nullptr;
        QQuickItem* cleanup = nullptr;
        ASSERT_TRUE(waitFor([&] {
            trash = sz::test::findItem(screen, QStringLiteral("externalTrashCard"));
            cleanup = sz::test::findItem(screen, QStringLiteral("externalCleanupCard"));
            QQuickItem* button = trash ? sz::test::findItem(trash, QStringLiteral("emptyTrashButton")) : nullptr;
            return cleanup && button && button->isVisible() && trash->width() > 0;
        })) << "the External Trash card does not show the stick's Trash";
        // Let the window draw the screen as it stands.
        p.grab();
        QTest::qWait(200);
        EXPECT_EQ(
            countRowFaults(trash, QStringLiteral("trashSizeText"), QStringLiteral("trashDescription"), {QStringLiteral("emptyTrashButton")}),
            "")
            << "External Trash, opening " << round;
        EXPECT_EQ(countRowFaults(cleanup, QStringLiteral("hiddenSizeText"), QStringLiteral("hiddenDescription"),
                      {QStringLiteral("cleanButton"), QStringLiteral("prepareButton")}),
            "")
            << "External Cleanup, opening " << round;
        EXPECT_DOUBLE_EQ(trash->height(), cleanup->height()) << "the two cards of the row differ in height, opening " << round;
    }
}

// Seen: opening Storage from the sidebar and pressing the intro's Open Tool printed QML's
// "Binding loop detected for property showingIntro": the tool face, made while the intro gave
// way, started the listing of the volumes, which changed the state the switch was decided by.
TEST(StorageScreen, OpeningTheToolFromItsIntroGivesNoBindingLoop)
{
    sz::test::FakeDiskTool disk;
    disk.addVolume(QVariantMap{{QStringLiteral("DeviceIdentifier"), QStringLiteral("vda")},
        {QStringLiteral("FilesystemType"), QStringLiteral("ext4")}, {QStringLiteral("Internal"), true},
        {QStringLiteral("TotalSize"), qint64(64000000000)}, {QStringLiteral("ParentWholeDisk"), QStringLiteral("vda")},
        {QStringLiteral("VolumeUUID"), QStringLiteral("uuid-vda")}, {QStringLiteral("VolumeName"), QStringLiteral("System")},
        {QStringLiteral("MountPoint"), QStringLiteral("/")}});
    DiskTool::setShared(&disk);
    const auto restoreDisk = qScopeGuard([] { DiskTool::setShared(nullptr); });

    sz::test::QtWarnings warnings;
    Program p;
    QQuickItem* screen = p.routeTo(Item::storage);
    ASSERT_NE(screen, nullptr);
    QQuickItem* start = nullptr;
    ASSERT_TRUE(waitFor([&] {
        start = sz::test::findItem(screen, QStringLiteral("actionButton"));
        return start && start->isVisible() && start->width() > 0;
    })) << "Storage did not open on its intro";
    p.grab();
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint());
    storage::StorageManager* storage = p.tools().madeStorage();
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(waitFor([&] { return sz::test::findItem(screen, QStringLiteral("chip_vda")) != nullptr && !storage->isLoading(); }))
        << "the tool did not list the volume";
    const QStringList loops = warnings.containing(QStringLiteral("Binding loop"));
    EXPECT_TRUE(loops.isEmpty()) << loops.join(QLatin1Char('\n')).toStdString();
}

} // namespace
