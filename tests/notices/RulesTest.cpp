// The card's time label and colours, the pills' glow and count, the screen's edition.
#include "notices/NoticeRules.h"

#include "ui/Look.h"

#include <gtest/gtest.h>

namespace sz::notices {
namespace {

// The month is fixed, so a case is just a day and a time. The notice's date and the present are
// both local times, which keeps "today" the same calendar day in whatever zone the tests run.
QDateTime local(int d, int h, int m) { return QDateTime(QDate(2026, 8, d), QTime(h, m), Qt::LocalTime); }

// The calendar day decides, not the time gone by. With the present at 18:30 on the 13th, a notice
// from 21:05 on the 12th is less than 24 hours old and still gets its date.
TEST(NoticeTimeLabel, TodayIsHoursAndMinutesElseTheLanguagesMediumDateAndShortTime)
{
    const QDateTime now = local(13, 18, 30);
    for (AppLanguage language : language::allCases()) {
        // Today's label has two-digit hours on the 24-hour clock in all languages, English
        // included, though English dates further down use AM and PM. Midnight is the earliest
        // moment that still counts as today.
        EXPECT_EQ(timeLabel(local(13, 9, 5), now, language), QStringLiteral("09:05")) << language::code(language).toStdString();
        EXPECT_EQ(timeLabel(local(13, 0, 0), now, language), QStringLiteral("00:00"));
    }
    // The strings are compared to the character, so the commas, the full stops and the order of
    // the parts count. English and Korean use the 12-hour clock, with the half of the day after
    // the time in one and before it in the other.
    const std::pair<AppLanguage, const char*> yesterday[] = {
        {AppLanguage::English, "Aug 12, 2026, 9:05 PM"},
        {AppLanguage::Portuguese, "12 de ago. de 2026, 21:05"},
        {AppLanguage::German, "12.08.2026, 21:05"},
        {AppLanguage::French, "12 août 2026 21:05"},
        {AppLanguage::Spanish, "12 ago 2026, 21:05"},
        {AppLanguage::Japanese, "2026/08/12 21:05"},
        {AppLanguage::Chinese, "2026年8月12日 21:05"},
        {AppLanguage::Korean, "2026. 8. 12. 오후 9:05"},
        {AppLanguage::Russian, "12 авг. 2026 г., 21:05"},
    };
    for (const auto& [language, expected] : yesterday)
        EXPECT_EQ(timeLabel(local(12, 21, 5), now, language), QString::fromUtf8(expected)) << language::code(language).toStdString();
    // Every language has a medium date of its own that names the day, month and year.
    for (AppLanguage language : language::allCases()) {
        const QString p = mediumDatePattern(language);
        EXPECT_TRUE(p.contains('d') && p.contains('M') && p.contains("yyyy")) << p.toStdString();
        // The weekday's pattern is made of the same letter as the day's, so the check for a d
        // above would let it through.
        EXPECT_FALSE(p.contains("dddd")) << "no weekday in the medium form";
    }
}

// Read state comes first: an unread card is orange in both editions, and only a read one shows the
// edition, green or teal. Hovering the card changes the border, its strength and its width. The
// badge follows the expand button and the expansion instead.
TEST(NoticeCard, ColoursFollowReadStateEditionHoverAndExpansion)
{
    const QColor orange = QColor::fromRgbF(0.98f, 0.48f, 0.08f);
    const QColor green = QColor::fromRgbF(0.12f, 0.65f, 0.25f);
    const QColor teal = QColor::fromRgbF(0.12f, 0.55f, 0.68f);
    struct Case {
        bool read, manager, hovered, expanded, expandHovered;
        QColor accent, fill, border, badge;
        double width;
    };
    // Expansion outranks hovering the button. For an unread card the badge's opacity goes from
    // 0.14 to 0.22 under the pointer and is 0.28 once expanded, even with the pointer on it, as
    // the third row shows. A read card has the steps 0.55, 0.75 and 0.9.
    const Case cases[] = {
        {false, false, false, false, false, orange, ui::withOpacity(orange, 0.09), ui::withOpacity(orange, 0.42),
            ui::withOpacity(orange, 0.14), 1},
        {false, true, true, false, true, orange, ui::withOpacity(orange, 0.09), ui::withOpacity(orange, 0.5), ui::withOpacity(orange, 0.22),
            1.5},
        {false, false, false, true, true, orange, ui::withOpacity(orange, 0.09), ui::withOpacity(orange, 0.42),
            ui::withOpacity(orange, 0.28), 1},
        {true, false, false, false, false, green, QColor(26, 42, 33), ui::withOpacity(green, 0.22),
            ui::withOpacity(QColor(32, 54, 41), 0.55), 1},
        {true, false, true, false, true, green, QColor(26, 42, 33), ui::withOpacity(green, 0.45), ui::withOpacity(QColor(32, 54, 41), 0.75),
            1.5},
        {true, true, false, true, false, teal, QColor::fromRgbF(0.07f, 0.17f, 0.21f), ui::withOpacity(teal, 0.22),
            ui::withOpacity(QColor::fromRgbF(0.1f, 0.25f, 0.3f), 0.9), 1},
    };
    for (const Case& c : cases) {
        const CardColors got = cardColors(c.read, c.manager, c.hovered, c.expanded, c.expandHovered);
        // Some colours are given as whole numbers up to 255 and others as fractions, and QColor
        // rounds what it stores. The tolerance of 0.005 is a little more than one step of 1/255,
        // about 0.004.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.redF() - b.redF()) < 0.005 && std::abs(a.greenF() - b.greenF()) < 0.005
                && std::abs(a.blueF() - b.blueF()) < 0.005 && std::abs(a.alphaF() - b.alphaF()) < 0.005;
        };
        // The loop variable is a reference into the array, so the pointer difference is the row's
        // index, which names the failing case.
        const std::string at = std::to_string(&c - cases);
        EXPECT_TRUE(near(got.accent, c.accent)) << at;
        EXPECT_TRUE(near(got.fill, c.fill)) << at;
        EXPECT_TRUE(near(got.border, c.border)) << at;
        EXPECT_TRUE(near(got.badgeFill, c.badge)) << at;
        // Compared exactly, since 1 and 1.5 have exact binary forms.
        EXPECT_EQ(got.borderWidth, c.width) << at;
    }
    // These two functions take the type as text. System notices and announcements share a symbol,
    // and of the two types asked about, an accepted suggestion names its sender and a system
    // notice doesn't.
    EXPECT_EQ(typeSymbol("suggestionAccepted"), QStringLiteral("checkmark.seal.fill"));
    EXPECT_EQ(typeSymbol("system"), QStringLiteral("megaphone.fill"));
    EXPECT_EQ(typeSymbol("announcement"), QStringLiteral("megaphone.fill"));
    EXPECT_TRUE(showsSender("suggestionAccepted"));
    EXPECT_FALSE(showsSender("system"));
}

// The cases are ranked: a pulse with transitions on, then hovering, then transitions alone, then a
// plain black shadow. A pulse outranks the pointer, so the second row stays at radius 14. With
// transitions off a pulse counts for nothing, and the fifth row gets the hover glow of radius 8.
TEST(NoticePills, GlowCountAndVisibility)
{
    const QColor orange = QColor::fromRgbF(0.98f, 0.48f, 0.08f);
    struct Case {
        bool transitions, pulsing, hovered;
        QColor color;
        double radius;
    };
    const Case cases[] = {
        {true, true, false, ui::withOpacity(orange, 0.55), 14},
        {true, true, true, ui::withOpacity(orange, 0.55), 14},
        {true, false, true, ui::withOpacity(orange, 0.3), 8},
        {true, false, false, ui::withOpacity(orange, 0.15), 4},
        {false, true, true, ui::withOpacity(orange, 0.3), 8},
        {false, true, false, QColor::fromRgbF(0, 0, 0, 0.15f), 4},
        {false, false, false, QColor::fromRgbF(0, 0, 0, 0.15f), 4},
    };
    for (const Case& c : cases) {
        const PillShadow s = pillShadow(c.transitions, c.pulsing, c.hovered);
        EXPECT_NEAR(s.color.alphaF(), c.color.alphaF(), 0.005) << (&c - cases);
        // Red tells the faint orange glow (0.98) from the black shadow (0), which have the same
        // opacity of 0.15 and the same radius of 4.
        EXPECT_NEAR(s.color.redF(), c.color.redF(), 0.005) << (&c - cases);
        EXPECT_EQ(s.radius, c.radius) << (&c - cases);
    }
    // A negative count hides the pill just as zero does.
    for (qint64 n : {0, -3})
        EXPECT_FALSE(showsNoticesPill(n));
    EXPECT_TRUE(showsNoticesPill(1));
    EXPECT_EQ(pillCountText(1), QStringLiteral("1"));
    // Large counts are written out in full, with no grouping mark and no upper limit such as
    // "99+".
    EXPECT_EQ(pillCountText(1250), QStringLiteral("1250"));
}

// Either source is enough: the identifier names the manager edition, or the target does. Letter
// case is ignored in both, so "Manager" as a target wins over an identifier that belongs to the
// other edition.
TEST(NoticesScreen, TheEditionComesFromTheIdentifierOrTheTarget)
{
    EXPECT_FALSE(isManagerTarget("com.velkora.SorvanaZirezuv", "zirezuv"));
    EXPECT_TRUE(isManagerTarget("com.velkora.sorvanamanager", "zirezuv"));
    EXPECT_TRUE(isManagerTarget("com.velkora.SorvanaZirezuv", "Manager"));
    EXPECT_TRUE(isManagerTarget(QString(), "manager"));
    // The screen's accents are the teal and green that read cards have in the two editions.
    EXPECT_EQ(screenAccent("com.velkora.SORVANAMANAGER"), QColor::fromRgbF(0.12f, 0.55f, 0.68f));
    EXPECT_EQ(screenAccent("com.velkora.SorvanaZirezuv"), QColor::fromRgbF(0.12f, 0.65f, 0.25f));
    // With a null identifier the colours fall back to the edition that isn't the manager's.
    EXPECT_EQ(premiumScreenBackground(QString()), QColor(20, 30, 25));
    EXPECT_EQ(premiumScreenBackground("x.SorvanaManager"), QColor::fromRgbF(0.05f, 0.11f, 0.14f));
}

} // namespace
} // namespace sz::notices
