/*
 * Checks that looking up one localized key yields its expected text.
 */
#include "core/Localized.h"
#include <gtest/gtest.h>
TEST(Smoke, Title) { EXPECT_EQ(sz::localized("title"), QStringLiteral("Sorvana Dazovur")); }
