#include "ui/Look.h"
#include "ui/AppSettings.h"

#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::ui;

TEST(Look, OnlyTheExactTextPremiumSelectsThePremiumLook)
{
    for (const auto& [text, premium] : std::vector<std::pair<QString, bool>>{
             {"premium", true}, {"Premium", false}, {"system", false}, {"clean", false}, {"", false}, {"premium ", false}})
        EXPECT_EQ(isPremium(text), premium) << text.toStdString();
}

TEST(Look, SettingsDefaultToPremiumWithTransitionsAndEffectsOn)
{
    test::ScopedDefaults d;
    EXPECT_EQ(appVisual(*d), "premium");
    EXPECT_TRUE(transitionsEnabled(*d));
    EXPECT_TRUE(visualEffectsEnabled(*d));
    d->setBool("enableTransitions", false);
    d->setBool("enableVisualEffects", false);
    d->setString("appVisual", "system");
    EXPECT_FALSE(transitionsEnabled(*d));
    EXPECT_FALSE(visualEffectsEnabled(*d));
    EXPECT_EQ(appVisual(*d), "system");
}

TEST(Look, OnlyAStoredFalseTransitionSettingHoldsAnimationsBack)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: absent
        bool suppressed;
    };
    const Case cases[] = {
        {"absent", QVariant(), false},
        {"true", true, false},
        {"false", false, true},
        {"integer 0", qlonglong(0), true},
        {"integer 1", qlonglong(1), false},
        {"text yes", QStringLiteral("YES"), false},
        {"text no", QStringLiteral("no"), true},
        {"a list", QVariantList{1}, true},
    };
    for (const Case& c : cases) {
        test::ScopedDefaults d;
        if (c.stored.isValid())
            d->setValue("enableTransitions", c.stored);
        EXPECT_EQ(suppressesAnimation(*d), c.suppressed) << c.name;
    }
}

TEST(Look, WithTransitionPreferenceRunsOnceAndStopsAnimationOnlyWhileRunning)
{
    test::ScopedDefaults d;
    Look look(*d);
    int runs = 0;
    bool animatedInside = false;
    look.withTransitionPreference([&] {
        ++runs;
        animatedInside = look.animate();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(animatedInside) << "an absent key leaves animations alone";

    d->setBool("enableTransitions", true);
    look.withTransitionPreference([&] {
        ++runs;
        animatedInside = look.animate();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(animatedInside);

    // Transitions off: `animate` is already false; it stays so inside and after.
    d->setBool("enableTransitions", false);
    EXPECT_FALSE(look.animate());
    look.withTransitionPreference([&] {
        ++runs;
        animatedInside = look.animate();
    });
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(animatedInside);
    EXPECT_FALSE(look.animate());
}

TEST(Look, PropertiesFollowTheKeysFromAnywhere)
{
    test::ScopedDefaults d;
    Look look(*d);
    QSignalSpy visual(&look, &Look::appVisualChanged);
    QSignalSpy transitions(&look, &Look::transitionsChanged);
    QSignalSpy animate(&look, &Look::animateChanged);
    QSignalSpy effects(&look, &Look::visualEffectsChanged);
    d->setString("appVisual", "clean");
    d->setBool("enableTransitions", false);
    d->setBool("enableVisualEffects", false);
    EXPECT_FALSE(look.premium());
    EXPECT_FALSE(look.transitions());
    EXPECT_FALSE(look.visualEffects());
    EXPECT_EQ(visual.count(), 1);
    EXPECT_EQ(transitions.count(), 1);
    EXPECT_EQ(animate.count(), 1);
    EXPECT_EQ(effects.count(), 1);
    d->remove("appVisual");
    d->remove("enableTransitions");
    EXPECT_TRUE(look.premium());
    EXPECT_TRUE(look.transitions());
    EXPECT_TRUE(look.animate());
}

TEST(Look, GlowIsClearWithRadiusZeroUnlessEnabledWithVisualEffects)
{
    const QColor green(30, 166, 64);
    const Glow on = glow(green, true, true, 11, 0.5);
    EXPECT_EQ(on.radius, 11);
    EXPECT_EQ(on.color.rgb(), green.rgb());
    EXPECT_NEAR(on.color.alphaF(), 0.5, 0.01);
    for (const auto& [enabled, effects] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        const Glow off = glow(green, enabled, effects, 11, 0.5);
        EXPECT_EQ(off.radius, 0);
        EXPECT_EQ(off.color.alpha(), 0);
    }
}

TEST(AppSettings, ReadsTheStoredValueOfTheRowsTypeElseTheRowsDefault)
{
    test::ScopedDefaults d;
    AppSettings s(*d);
    EXPECT_TRUE(s.compactList()->value()) << "absent: the table's default";
    d->setString("compactList", "no");
    EXPECT_TRUE(s.compactList()->value()) << "a text is no Boolean";
    d->setBool("compactList", false);
    EXPECT_FALSE(s.compactList()->value());
    d->setInt("metrics_totalGBCleaned", 7);
    EXPECT_EQ(s.metrics_totalGBCleaned()->value(), 7.0) << "an integer serves a double";
    d->setDouble("oldFilesMonths", 7.5);
    EXPECT_EQ(s.oldFilesMonths()->value(), 6) << "a double is no integer";
    EXPECT_EQ(s.appVisual()->value(), QStringLiteral("premium"));
}

TEST(AppSettings, WritesWithTheRowsTypeAndEveryReaderOfTheKeyUpdates)
{
    test::ScopedDefaults d;
    AppSettings a(*d);
    AppSettings b(*d);
    QSignalSpy aChanged(a.skipIntro_caches(), &StoredSetting::valueChanged);
    QSignalSpy bChanged(b.skipIntro_caches(), &StoredSetting::valueChanged);
    QSignalSpy otherChanged(a.skipIntro_trashdownloads(), &StoredSetting::valueChanged);

    a.skipIntro_caches()->setValue(true);
    EXPECT_EQ(d->kind("skipIntro_caches"), Defaults::Kind::Bool);
    EXPECT_TRUE(b.skipIntro_caches()->value());
    EXPECT_EQ(aChanged.count(), 1);
    EXPECT_EQ(bChanged.count(), 1);
    EXPECT_EQ(otherChanged.count(), 0);

    a.oldFilesMonths()->setValue(7.6); // a QML number is stored as the row's integer
    EXPECT_EQ(d->kind("oldFilesMonths"), Defaults::Kind::Integer);
    EXPECT_EQ(d->getInt("oldFilesMonths"), 8);

    d->setBool("skipIntro_caches", false); // from anywhere
    EXPECT_EQ(bChanged.count(), 2);
    EXPECT_FALSE(a.skipIntro_caches()->value());

    b.skipIntro_caches()->reset();
    EXPECT_FALSE(d->contains("skipIntro_caches"));
    EXPECT_FALSE(a.skipIntro_caches()->stored());
}
