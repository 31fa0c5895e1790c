// Table lists packed by the compiler come back as the lists they were made of.
#include "strings/CatalogueSource.h"

#include <gtest/gtest.h>

using sz::strings::source::TextPair;

namespace {

constexpr TextPair kFirst[] = {
    {"plain", "Alpha"},
    {"empty_text", ""},
    {"multibyte", "Ελληνικά — 日本語 — हिन्दी"},
    {"with_nul", std::string_view("a\0b", 3)},
};
constexpr TextPair kSecond[] = {{"single", "Beta"}};
constexpr TextPair kThird[] = {{"plain", "Gamma, under a key the first list has too"}, {"last", "Ω"}};

constexpr auto kPacked = SZ_PACKED_LISTS(kFirst, kSecond, kThird);
static_assert(sizeof(kPacked.count) / sizeof(kPacked.count[0]) == 3);

void expectSame(std::span<const TextPair> unpacked, std::span<const TextPair> source)
{
    ASSERT_EQ(unpacked.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        EXPECT_EQ(unpacked[i].key, source[i].key) << i;
        EXPECT_EQ(unpacked[i].text, source[i].text) << i;
    }
}

} // namespace

TEST(PackedLists, UnpackToTheListsTheyWereMadeOfInTheirOrder)
{
    const auto& lists = sz::strings::source::unpackedLists<kPacked>();
    ASSERT_EQ(lists.size(), 3u);
    expectSame(lists[0], kFirst);
    expectSame(lists[1], kSecond);
    expectSame(lists[2], kThird);
    // Made once: a second ask hands out the same views.
    EXPECT_EQ(sz::strings::source::unpackedLists<kPacked>()[2].data(), lists[2].data());
}
