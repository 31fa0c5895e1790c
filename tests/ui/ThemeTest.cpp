/*
 * Pins the palette's colours and how they change between editions. The first test compares each
 * colour with its literal components, and the second checks which bundle identifiers count as the
 * manager edition and which colour stands in for which.
 */
#include "ui/Theme.h"

#include <gtest/gtest.h>

using namespace sz::ui;

TEST(Theme, PaletteValues)
{
    // QColor compares 16-bit components, so fractions must match as fractions: 0.12 is stored as
    // 7864, while its 8-bit rounding 31 would be stored as 7967 and differ.
    auto rgbF = [](float r, float g, float b) { return QColor::fromRgbF(r, g, b); };
    EXPECT_EQ(palette::appGreen(), rgbF(0.12f, 0.65f, 0.25f));
    EXPECT_EQ(palette::premiumGreenBase(), QColor(20, 30, 25));
    EXPECT_EQ(palette::premiumGreenSurface(), QColor(26, 42, 33));
    EXPECT_EQ(palette::premiumGreenRaised(), QColor(32, 54, 41));
    EXPECT_EQ(palette::managerTeal(), rgbF(0.12f, 0.55f, 0.68f));
    EXPECT_EQ(palette::managerTealNight(), rgbF(0.05f, 0.11f, 0.14f));
    EXPECT_EQ(palette::managerTealDeep(), rgbF(0.07f, 0.17f, 0.21f));
    EXPECT_EQ(palette::managerTealShade(), rgbF(0.10f, 0.25f, 0.30f));
    EXPECT_EQ(palette::cleanupOrange(), rgbF(0.98f, 0.48f, 0.08f));
    EXPECT_EQ(palette::queueAmber(), rgbF(0.95f, 0.62f, 0.12f));
}

TEST(Theme, EditionsSwapTheirFamilies)
{
    EXPECT_TRUE(isManagerEdition("com.velkora.sorvanamanager"));
    // Differing case and a trailing part still match, so an exact comparison would fail here.
    EXPECT_TRUE(isManagerEdition("com.velkora.SorvanaManager.beta"));
    EXPECT_FALSE(isManagerEdition("com.velkora.SorvanaZirezuv"));
    EXPECT_EQ(editionCounterpart(palette::appGreen()), palette::managerTeal());
    EXPECT_EQ(editionCounterpart(palette::premiumGreenBase()), palette::managerTealNight());
    EXPECT_EQ(editionCounterpart(palette::premiumGreenSurface()), palette::managerTealDeep());
    EXPECT_EQ(editionCounterpart(palette::managerTealShade()), palette::premiumGreenRaised());
    // A colour without a counterpart comes back unchanged.
    EXPECT_EQ(editionCounterpart(palette::cleanupOrange()), palette::cleanupOrange());
    Theme theme;
    EXPECT_FALSE(theme.managerEdition());
    EXPECT_EQ(theme.accent(), palette::appGreen());
}
