// Feed documents we write ourselves: what is read, what is left out, what is an error, and
// which release counts as newer.

#include "settings/UpdateFeed.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::settings {
namespace {

// Feeds literal XML to parseUpdateFeed and literal versions to compareVersions and
// newestNewerRelease, and checks what comes back. Parsing is judged on two levels: a release that
// is incomplete or out of range is dropped while the document stays ok, but a broken document
// gives an error and no releases at all. Two version and build pairs are compared by the sign of
// the result, and the choice from a list gives the highest release above the installed one, or
// nothing.
const QByteArray kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<updates>
  <channel>ignored</channel>
  <release>
    <version>1.4.0</version><build>140</build>
    <url>https://updates.example.com/sorvana-dazovur_1.4.0_amd64.deb</url>
    <length>1234</length>
    <sha256>ABCDEF</sha256>
    <signature>c2ln</signature>
    <notes><p>new</p></notes>
  </release>
  <release>
    <version>1.5.0</version>
    <url>http://updates.example.com/plain.deb</url>
    <length>10</length>
  </release>
  <release>
    <version>1.6.0</version>
    <url>https://updates.example.com/no-length.deb</url>
  </release>
</updates>
)";

TEST(UpdateFeed, ReadsCompleteHttpsReleasesOnly)
{
    const UpdateFeedParse p = parseUpdateFeed(kFeed);
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    ASSERT_EQ(p.releases.size(), 1) << "the http release and the one without a length are left out";
    const UpdateRelease& r = p.releases.first();
    EXPECT_EQ(r.version, "1.4.0");
    EXPECT_EQ(r.build, "140");
    EXPECT_EQ(r.length, 1234);
    // The feed has the digest in capitals, so this also holds the parser to lower-casing it.
    EXPECT_EQ(r.sha256, "abcdef");
    EXPECT_EQ(r.signature, "c2ln");
    EXPECT_EQ(r.url.host(), "updates.example.com");
}

// A hostile feed once named 3,000,000,000 bytes and the download was held in memory up to that.
TEST(UpdateFeed, AReleaseLongerThanTheLongestPackageIsLeftOut)
{
    // The limit itself is still kept and one byte more is not; zero and negative lengths are
    // dropped as well. The document stays ok in each case.
    const struct {
        qint64 length;
        bool kept;
    } cases[] = {{1, true}, {kMaxPackageBytes, true}, {kMaxPackageBytes + 1, false}, {3000000000LL, false}, {0, false}, {-5, false}};
    for (const auto& c : cases) {
        const QByteArray doc = "<updates><release><version>2.0</version><url>https://u.example.com/p.deb</url><length>"
            + QByteArray::number(c.length) + "</length></release></updates>";
        const UpdateFeedParse p = parseUpdateFeed(doc);
        ASSERT_TRUE(p.ok()) << c.length;
        EXPECT_EQ(p.releases.size(), c.kept ? 1 : 0) << c.length;
    }
}

TEST(UpdateFeed, MalformedDocumentsAreErrors)
{
    const QByteArray cases[] = {
        "",
        "<updates><release><version>1.0</version></updates>",
        "<rss><channel/></rss>",
        "<updates></updates><updates></updates>",
        "not xml at all",
    };
    for (const QByteArray& doc : cases) {
        const UpdateFeedParse p = parseUpdateFeed(doc);
        EXPECT_FALSE(p.ok()) << doc.constData();
        EXPECT_TRUE(p.releases.isEmpty()) << doc.constData();
    }
    // A well-formed feed without releases is valid, unlike the empty document in the list above.
    EXPECT_TRUE(parseUpdateFeed("<updates/>").ok());
}

TEST(UpdateFeed, VersionOrder)
{
    struct Case {
        const char *a, *buildA, *b, *buildB;
        int sign;
    };
    // Parts compare as numbers, so 1.10 is above 1.9, and a missing part counts as zero. The build
    // decides only between equal versions: 0.9 with build 999 stays below 1.0 with build 1.
    const Case cases[] = {
        {"1.10", "", "1.9", "", 1},
        {"1.0", "", "1.0.0", "", 0},
        {"2.0", "1", "2.0", "2", -1},
        {"2.0", "5", "2.0", "", 0}, // an unknown build says nothing
        {"1.2.3-beta", "", "1.2.3", "", 0},
        {"0.9", "999", "1.0", "1", -1},
    };
    for (const Case& c : cases) {
        const int r = compareVersions(c.a, c.buildA, c.b, c.buildB);
        // Reduces the result to -1, 0 or 1, so its size does not matter.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.buildA << " vs " << c.b << " " << c.buildB;
    }
}

TEST(UpdateFeed, NewestNewerReleaseRefusesDowngradesAndTheSameVersion)
{
    auto rel = [](const char* v, const char* b) {
        UpdateRelease r;
        r.version = v;
        r.build = b;
        return r;
    };
    // The newest stands in the middle, so taking the first or the last entry would fail.
    const QList<UpdateRelease> list{rel("1.2.0", "120"), rel("1.3.0", "130"), rel("1.1.0", "110")};
    EXPECT_EQ(newestNewerRelease(list, "1.0.0", "100")->version, "1.3.0");
    EXPECT_EQ(newestNewerRelease(list, "1.2.5", "125")->version, "1.3.0");
    EXPECT_FALSE(newestNewerRelease(list, "1.3.0", "130")) << "the same version is not an update";
    EXPECT_FALSE(newestNewerRelease(list, "2.0.0", "1")) << "only older ones: a downgrade is never offered";
}

} // namespace
} // namespace sz::settings
