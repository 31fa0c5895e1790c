// The About screen's easter egg: the fifth tap, the 10 s guard, the sound's volume from the
// system's (read off the main thread, with a time-out) and the links.
#include "achievements/AboutScreenState.h"
#include "core/Localized.h"

#include "platform/MainThread.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeSound.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

// Counters and lists stand in for the real effects, so a test can see how often the egg fired and
// which addresses were opened. The screen state gets plain pointers to these members, which
// outlive it because each test holds it in a local variable.
class About : public ::testing::Test {
protected:
    // The runner is passed in by the test and must outlive the returned object and its worker, so
    // tests declare it first.
    std::unique_ptr<AboutScreenState> make(FakeProcessRunner& runner, bool siteFromSettings = false)
    {
        AboutScreenState::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.unlockEasterEgg = [this] { ++unlocks; };
        s.sendEasterEggReport = [this] { ++reports; };
        s.sounds = &sounds;
        s.processes = &runner;
        s.openUrl = [this](const QUrl& u) {
            opened << u.toString();
            return true;
        };
        // With siteFromSettings the service stays unset, and the maker's address then comes from
        // the stored setting.
        if (!siteFromSettings)
            s.makerSite = [] { return std::optional<QUrl>(QUrl(QStringLiteral("https://maker.example"))); };
        return std::make_unique<AboutScreenState>(std::move(s));
    }
    void tapFive(AboutScreenState& a)
    {
        for (int i = 0; i < 5; ++i)
            a.handleFlagTap();
    }

    ScopedDefaults defaults;
    FakeClock clock;
    FakeSoundLibrary sounds{false, true};
    int unlocks = 0;
    int reports = 0;
    QStringList opened;
};

TEST_F(About, TheEggFiresOnTheFifthTapAndPlaysSofterOnALoudSystem)
{
    bool onMain = false;
    FakeProcessRunner runner([&](const QString& program, const QStringList& args) {
        // Runs on whichever thread starts the process. The or keeps a single call on the main
        // thread on record, even if later ones run elsewhere.
        onMain = onMain || MainThread::isCurrent();
        EXPECT_EQ(program, QStringLiteral("wpctl"));
        EXPECT_EQ(args, (QStringList{"get-volume", "@DEFAULT_AUDIO_SINK@"}));
        return FakeProcessRunner::output("Volume: 0.75\n");
    });
    auto a = make(runner);
    for (int i = 0; i < 4; ++i)
        a->handleFlagTap();
    // Four taps are one short, so nothing may show yet.
    EXPECT_FALSE(a->showConfetti());
    a->handleFlagTap();
    EXPECT_TRUE(a->showConfetti());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(reports, 1);
    a->waitForWorker();
    // The end of the worker is not enough, as the volume may still have to reach the state through
    // the event loop. A value of 0 or more means that it has arrived.
    ASSERT_TRUE(waitUntil([&] { return a->lastVolume() >= 0; }));
    // A system volume of 0.75 gives 0.25. Both are exact in binary, so comparing for equality is
    // sound.
    EXPECT_EQ(a->lastVolume(), 0.25);
    EXPECT_EQ(sounds.resource().volume(), 0.25);
    EXPECT_EQ(sounds.resource().calls().count(QStringLiteral("play")), 1);
    // Read only after the wait for the worker, which writes the flag.
    EXPECT_FALSE(onMain);

    // Within 10 s of the egg five more taps fire nothing; after it they do.
    clock.advance(5);
    // The fake clock stands 5 s after the egg, inside the guard.
    tapFive(*a);
    EXPECT_EQ(unlocks, 1);
    // 5 and 10 make 15 s since the first egg, past the guard of 10 s, so the next five taps count
    // and both counters reach 2.
    clock.advance(10);
    tapFive(*a);
    EXPECT_EQ(unlocks, 2);
    EXPECT_EQ(reports, 2);
    AboutScreenState::waitForWorker(); // before this test's runner goes
}

TEST_F(About, AnUnreadableVolumePlaysAtHalf)
{
    // The process can't even be started, so there is no output to read a volume from.
    FakeProcessRunner runner([](const QString&, const QStringList&) { return FakeProcessRunner::notStarted(); });
    auto a = make(runner);
    tapFive(*a);
    a->waitForWorker();
    ASSERT_TRUE(waitUntil([&] { return a->lastVolume() >= 0; }));
    EXPECT_EQ(a->lastVolume(), 0.5);
    AboutScreenState::waitForWorker();
}

TEST_F(About, LinksOpenOnlyWhenTheyFormAnAddress)
{
    FakeProcessRunner runner;
    auto a = make(runner);
    a->openLink(QStringLiteral("support"));
    a->openLink(QStringLiteral("site"));
    a->openLink(QStringLiteral("repository")); // no address set: nothing
    // This setting is filled but forms no address, a different case from the unset repository
    // above; neither may reach openUrl.
    sz::prefs::write(*defaults, sz::prefs::aboutCaskURL, QStringLiteral("not a url"));
    a->openLink(QStringLiteral("cask"));
    sz::prefs::write(*defaults, sz::prefs::aboutRepositoryURL, QStringLiteral("https://code.example/sorvana"));
    a->openLink(QStringLiteral("repository"));
    // Five calls open three addresses, in the order of the calls. The support page is the maker's
    // site with support.html added, and the repository appears once, from the call made after its
    // setting was written.
    EXPECT_EQ(opened, (QStringList{"https://maker.example/support.html", "https://maker.example/", "https://code.example/sorvana"}));
    EXPECT_EQ(a->versionText().isEmpty(), false);
}

// The maker's home and support pages come from the web site setting, HTTPS only; the service's
// address (the API) is no web site, and the two other links stay hidden while unset.
TEST_F(About, TheMakersPagesComeFromTheWebSiteSettingOverHttpsOnly)
{
    FakeProcessRunner runner;
    // Passing true leaves out the fixed maker's site, so the settings written below decide.
    auto a = make(runner, true);
    defaults->setString(QStringLiteral("velkoraServiceBaseURL"), QStringLiteral("https://api.example"));
    EXPECT_FALSE(a->hasLink(QStringLiteral("site"))) << "the service address stood in for the web site";
    EXPECT_FALSE(a->hasLink(QStringLiteral("support")));

    struct Case {
        const char* setting;
        const char* site;    // "" when none
        const char* support; // "" when none
    };
    // The first three rows are accepted and come out in one form: outer spaces and extra slashes
    // go, and the scheme is put in lower case. Plain http, a user name, a path, a query or a
    // missing scheme each give no link at all, not a corrected one.
    const Case cases[] = {
        {"https://www.velkora.example", "https://www.velkora.example/", "https://www.velkora.example/support.html"},
        {"  https://www.velkora.example//  ", "https://www.velkora.example/", "https://www.velkora.example/support.html"},
        {"HTTPS://www.velkora.example", "https://www.velkora.example/", "https://www.velkora.example/support.html"},
        {"http://www.velkora.example", "", ""},
        {"https://user@www.velkora.example", "", ""},
        {"https://www.velkora.example/en?x=1", "", ""},
        {"https://www.velkora.example/en", "", ""},
        {"www.velkora.example", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The same object serves every row, so this also shows that the setting is read at each
        // call and not kept from construction.
        sz::prefs::write(*defaults, sz::prefs::velkoraWebsiteBaseURL, QString::fromUtf8(c.setting));
        EXPECT_EQ(a->linkUrl(QStringLiteral("site")).toString(), QString::fromUtf8(c.site)) << c.setting;
        EXPECT_EQ(a->linkUrl(QStringLiteral("support")).toString(), QString::fromUtf8(c.support)) << c.setting;
        // Looks at the first character: an empty text begins with its terminating zero, which
        // means that no link is expected.
        EXPECT_EQ(a->hasLink(QStringLiteral("support")), *c.support != 0) << c.setting;
        // The logo's tool tip names the address it opens, and only when there is one.
        if (*c.site != 0)
            EXPECT_EQ(a->siteTooltip(), QStringLiteral("Open www.velkora.example")) << c.setting;
        else
            EXPECT_TRUE(a->siteTooltip().isEmpty()) << c.setting;
    }
    // No row wrote these two settings, so a valid web site must not bring their links up.
    EXPECT_FALSE(a->hasLink(QStringLiteral("repository")));
    EXPECT_FALSE(a->hasLink(QStringLiteral("cask")));
    // Fault: the tool tip named velkora.com whatever address the setting held.
    sz::prefs::write(*defaults, sz::prefs::velkoraWebsiteBaseURL, QStringLiteral("https://mirror.example.org"));
    // The tip names the host alone, without scheme or path.
    EXPECT_EQ(a->siteTooltip(), QStringLiteral("Open mirror.example.org"));
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    // German puts the address before the verb, so the host has to be placed inside a translated
    // sentence and can't just be added at its end. The language, too, is read at each call.
    EXPECT_EQ(a->siteTooltip(), QStringLiteral("mirror.example.org öffnen"));
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
}

} // namespace
} // namespace sz::test
