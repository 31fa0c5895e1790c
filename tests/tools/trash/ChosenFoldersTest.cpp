// The folders the user chose for the cleaner, read back from their bookmarks as it starts.
#include "TrashFixture.h"
#include "support/BookmarkedFolders.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::trash;
using sz::test::BookmarkedFolders;
using sz::test::TrashFixture;

namespace {

TEST(TrashChosenFolders, TheKeptListIsReadAtStartLessTheFoldersGoneOrTurnedIntoLinks)
{
    TrashFixture f;
    EXPECT_TRUE(TrashDownloadsManager(f.services()).selectedFolders().isEmpty());

    BookmarkedFolders kept;
    f.defaults.setArray(QStringLiteral("trashDownloadsSecurityScopedFolderBookmarks"), kept.stored);
    const TrashDownloadsManager m(f.services());
    EXPECT_EQ(m.selectedFolders(), kept.expected);
    // Reading the list changes nothing of it.
    EXPECT_EQ(f.defaults.getArray(QStringLiteral("trashDownloadsSecurityScopedFolderBookmarks")), kept.stored);
}

} // namespace
