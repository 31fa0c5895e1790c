// The advanced list's rows: cards and their item rows as one flat list that changes in place.
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"
#include "tools/caches/CacheRowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sz::caches {
namespace {

using R = CacheRowsModel;

// Makes an item from text alone; no file needs to exist. The name is what follows the last slash,
// so "/h/.cache/app/x" is called "x". Nesting is not worked out from the path: the caller gives
// the level and puts the item after its folder.
CacheItem entry(const QString& path, qint64 size, bool selected, int level = 0, bool folder = false, int count = 1)
{
    CacheItem i;
    i.path = path;
    i.name = path.section(QLatin1Char('/'), -1);
    i.sizeBytes = size;
    i.isSelected = selected;
    i.level = level;
    i.isDirectory = folder;
    i.itemsCount = count;
    return i;
}

// Two cards to start from. The first holds a selected folder of 4000 bytes, an unselected row of
// 3000 nested in it, and an unselected file of 1000; the second holds one selected log.
class RowsModel : public ::testing::Test {
protected:
    sz::test::ScopedDefaults shared;
    // The list of applications is empty, so the icons expected below don't depend on what the
    // machine has installed.
    R model{std::make_shared<InstalledApplications>(QStringList())};
    // Checks the model's signals and indexes after each change and aborts on the first
    // inconsistency. It is declared after the model, so it is destroyed before it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QList<CacheCategory> categories;

    void SetUp() override
    {
        // Fixes the language, so that the texts don't follow the machine's locale.
        shared->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        CacheCategory caches;
        caches.type = CacheCategoryType::userCaches;
        caches.items = {entry(QStringLiteral("/h/.cache/app"), 4000, true, 0, true, 3),
            entry(QStringLiteral("/h/.cache/app/x"), 3000, false, 1), entry(QStringLiteral("/h/.cache/fonts"), 1000, false)};
        CacheCategory logs;
        logs.type = CacheCategoryType::userLogs;
        logs.items = {entry(QStringLiteral("/h/.local/state/a.log"), 10, true)};
        categories = {caches, logs};
    }
    QVariant at(int row, int role) const { return model.data(model.index(row), role); }
};

TEST_F(RowsModel, AnOpenCardListsItsRowsAfterItsHeader)
{
    // No card is open, so there is one row for each header.
    model.setCategories(categories, {});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(at(0, R::IsCategoryRole).toBool());
    EXPECT_TRUE(at(0, R::IsFirstRole).toBool());
    EXPECT_FALSE(at(1, R::IsFirstRole).toBool());
    EXPECT_EQ(at(0, R::TitleRole).toString(), localizedTitle(CacheCategoryType::userCaches));
    // The folder is selected but its row is not: the card is partly selected, and counts the
    // folder once with its three entries.
    EXPECT_EQ(at(0, R::MarkRole).toString(), QStringLiteral("minus.circle.fill"));
    // The nested 3000 bytes are already within the folder's 4000, and the unselected file's 1000
    // are left out.
    EXPECT_EQ(at(0, R::CountSizeTextRole).toString(), format(localized("items_count_size_format"), 3, formatByteCount(4000, false)));
    EXPECT_TRUE(at(0, R::IsLastRole).toBool()); // a closed card ends at its header

    // The second argument names the open cards. Opening the first gives 1 header, 3 items and the
    // other header: 5 rows.
    model.setCategories(categories, {categories[0].id});
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_FALSE(at(0, R::IsLastRole).toBool());
    EXPECT_EQ(at(1, R::TitleRole).toString(), QStringLiteral("app"));
    // The folder is selected itself, but the row nested in it is not, which makes its mark
    // partial. It is green all the same.
    EXPECT_EQ(at(1, R::MarkRole).toString(), QStringLiteral("minus.circle.fill"));
    EXPECT_TRUE(at(1, R::MarkGreenRole).toBool());
    EXPECT_EQ(at(1, R::ItemsCountTextRole).toString(), format(localized("items_count_format"), 3));
    EXPECT_EQ(at(1, R::SubcategoryRole).toString(), localizedName(CacheSubcategory::system));
    EXPECT_EQ(at(2, R::SubcategoryRole).toString(), QString()); // no capsule on a nested row
    EXPECT_EQ(at(2, R::LevelRole).toInt(), 1);
    EXPECT_EQ(at(3, R::MarkRole).toString(), QStringLiteral("circle"));
    EXPECT_FALSE(at(3, R::MarkGreenRole).toBool());
    EXPECT_EQ(at(3, R::ItemsCountTextRole).toString(), QString()); // a file shows only its size
    EXPECT_TRUE(at(3, R::IsLastRole).toBool());
    // The header takes row 0, so item 2 of the card is at row 3.
    EXPECT_EQ(model.rowId(3), categories[0].items[2].id.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(at(4, R::IsCategoryRole).toBool());
}

TEST_F(RowsModel, ChangesInsertRemoveOrUpdateRowsWhereTheyAre)
{
    model.setCategories(categories, {categories[0].id});
    // The spies start after the first fill, so its insertions are not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A selection: the same rows, new values.
    categories[0].items[2].isSelected = true;
    model.setCategories(categories, {categories[0].id});
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    // One signal covers the whole change.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(at(3, R::MarkRole).toString(), QStringLiteral("checkmark.circle.fill"));

    // A folder opened by the manager: its rows come in after it.
    CacheItem child = entry(QStringLiteral("/h/.cache/fonts/f1"), 600, true, 1);
    categories[0].items.insert(3, child);
    categories[0].items[2].isDirectory = true;
    model.setCategories(categories, {categories[0].id});
    ASSERT_EQ(inserted.count(), 1);
    // The signal's arguments are parent, first and last. Item 3 of the card lands at row 4, after
    // the header, and is the only row added.
    EXPECT_EQ(inserted[0][1].toInt(), 4);
    EXPECT_EQ(inserted[0][2].toInt(), 4);
    EXPECT_EQ(removed.count(), 0);

    // An ignored entry leaves; the second card closes.
    categories[0].items.removeAt(1);
    // Two changes in one call: the nested row leaves and the second card's log comes in. The next
    // call closes that card again, which makes the second removal.
    model.setCategories(categories, {categories[0].id, categories[1].id});
    model.setCategories(categories, {categories[0].id});
    EXPECT_EQ(removed.count(), 2);
    // First header, the two remaining items, the new child and the second header.
    EXPECT_EQ(model.rowCount(), 5);
    // A reset would make a view drop its selection and scroll position, so even these mixed
    // changes must go through row signals.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(RowsModel, ContainerEntriesShowTheirSymbolAndFilesTheirType)
{
    CacheCategory dev;
    dev.type = CacheCategoryType::developer;
    CacheItem images = entry(QStringLiteral("docker://images"), 100, false);
    images.subcategory = CacheSubcategory::docker;
    dev.items = {images, entry(QStringLiteral("/h/.cache/pip/wheel.tar.gz"), 5, false),
        entry(QStringLiteral("/h/.cache/pip/http"), 5, false, 0, true)};
    const QList<CacheCategory> shown{dev};
    model.setCategories(shown, {dev.id});
    // A container entry is no file, so it has no icon name and is drawn from its symbol alone.
    EXPECT_EQ(at(1, R::IconRole).toString(), QString());
    EXPECT_EQ(at(1, R::IconSymbolRole).toString(), QStringLiteral("shippingbox.fill"));
    EXPECT_FALSE(at(2, R::IconRole).toString().isEmpty()); // the archive's type icon
    EXPECT_EQ(at(2, R::IconSymbolRole).toString(), QStringLiteral("doc"));
    EXPECT_EQ(at(3, R::IconRole).toString(), QStringLiteral("folder")); // no installed owner
}

TEST_F(RowsModel, AHundredThousandEntriesAreListedAndChangedInPlace)
{
    CacheCategory big;
    big.type = CacheCategoryType::userCaches;
    big.items.reserve(100000);
    // The folder and its 99999 nested rows make 100000 items, and the header makes 100001 rows.
    CacheItem folder = entry(QStringLiteral("/h/.cache/huge"), 100000, true, 0, true, 100000);
    big.items << folder;
    for (int k = 0; k < 99999; ++k)
        big.items << entry(QStringLiteral("/h/.cache/huge/f%1").arg(k), 1, true, 1);
    QList<CacheCategory> shown{big};
    model.setCategories(shown, {big.id});
    ASSERT_EQ(model.rowCount(), 100001);
    EXPECT_EQ(at(1, R::MarkRole).toString(), QStringLiteral("checkmark.circle.fill"));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Item 50000 is shown at row 50001. Clearing it must also turn its folder and the card from
    // full to partial, without a row being added or removed.
    shown[0].items[50000].isSelected = false;
    model.setCategories(shown, {big.id});
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_EQ(at(1, R::MarkRole).toString(), QStringLiteral("minus.circle.fill"));
    EXPECT_EQ(at(50001, R::MarkRole).toString(), QStringLiteral("circle"));
    EXPECT_EQ(at(0, R::MarkRole).toString(), QStringLiteral("minus.circle.fill"));
}

TEST_F(RowsModel, TheDnsCacheRowSaysItsSizeIsNotKnown)
{
    CacheCategory dns;
    dns.type = CacheCategoryType::dnsCache;
    // The size of 0 here means not known, so the row must not show it as a measured zero.
    dns.items = {entry(kDnsCachePath, 0, false)};
    categories = {dns}; // the model reads the list it is given for as long as it shows it
    model.setCategories(categories, {dns.id});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(at(1, R::SizeTextRole).toString(), localized("cache_dns_size_unknown"));
    EXPECT_NE(at(1, R::SizeTextRole).toString(), formatByteCount(0, false));
}

} // namespace
} // namespace sz::caches
