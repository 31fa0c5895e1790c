/*
 * Checks how the services screen turns a list of services into what is shown: filtering, sorting,
 * grouping, symbols and the wording of a row. The first tests call the free functions of the
 * screen namespace with services built in memory. The later ones drive ServicesScreenState, a list
 * model that puts each group's header and its open services into one flat run of rows. Texts
 * depend on the language setting, so expected values are taken from localized or from the model
 * and not written out.
 */
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/TestEnvironment.h"
#include "tools/services/ServicesScreenRules.h"
#include "tools/services/ServicesScreenState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::services;

namespace {

// Builds a service that passes the default filters if its kind belongs to the screen. The label
// follows from the name, so "Demand" gets "org.example.demand". The status text is set along with
// the loaded flag so that the two agree; a test that changes isLoaded later does not update the
// text.
BackgroundServiceModel svc(ServiceType type, const char* name, bool loaded = true)
{
    BackgroundServiceModel m;
    m.type = type;
    m.name = QString::fromUtf8(name);
    m.label = QStringLiteral("org.example.") + m.name.toLower();
    m.ownerAppName = localized("background_service_unknown_app");
    m.vendorName = QStringLiteral("Example");
    m.isLoaded = loaded;
    m.statusText = QString::fromLatin1(loaded ? kStatusActive : kStatusStopped);
    return m;
}

// Reduces a list to its names in order, so that one comparison checks both which services are
// present and how they are sorted.
QStringList namesOf(const QList<BackgroundServiceModel>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << s.name;
    return out;
}

} // namespace

TEST(ServicesScreen, EachScreenListsItsKindsAndTheFiltersApplyInOrder)
{
    // Default filters hide system-wide services and those with isAppleService set, but show
    // orphaned and unloaded ones.
    const ServiceFilters defaults;
    auto demand = svc(ServiceType::onDemand, "Demand");
    auto app = svc(ServiceType::applicationLoginItem, "App");
    auto task = svc(ServiceType::scheduledTask, "Task");
    auto system = svc(ServiceType::loginItem, "System");
    system.isSystemWide = true;
    auto apple = svc(ServiceType::loginItem, "Apple");
    apple.isAppleService = true;
    auto orphan = svc(ServiceType::userLoginItem, "Orphan", false);
    orphan.isOrphaned = true;
    auto keep = svc(ServiceType::loginItem, "Keep");
    keep.keepAlive = true;

    ServiceFilters all = defaults;
    // With both kinds of hidden services let in, a refusal in the next checks can come only from
    // the service's kind.
    all.showSystemItems = all.showAppleServices = true;
    // On-demand services belong to neither of the two screens, whatever the filters allow.
    for (ServiceType screen : {ServiceType::loginItem, ServiceType::scheduledTask})
        EXPECT_FALSE(screen::passesFilters(screen, all, demand));
    EXPECT_FALSE(screen::passesFilters(ServiceType::scheduledTask, all, app));
    EXPECT_TRUE(screen::passesFilters(ServiceType::scheduledTask, all, task));
    EXPECT_FALSE(screen::passesFilters(ServiceType::loginItem, all, task));

    EXPECT_FALSE(screen::passesFilters(ServiceType::loginItem, defaults, system));
    EXPECT_FALSE(screen::passesFilters(ServiceType::loginItem, defaults, apple));
    EXPECT_TRUE(screen::passesFilters(ServiceType::loginItem, defaults, orphan));
    EXPECT_TRUE(screen::passesFilters(ServiceType::loginItem, defaults, keep));
    // The orphan was built as not loaded. The default filters let it through above, so its refusal
    // here comes from showActiveOnly alone.
    ServiceFilters activeOnly = defaults;
    activeOnly.showActiveOnly = true;
    EXPECT_FALSE(screen::passesFilters(ServiceType::loginItem, activeOnly, orphan));

    // Each searchable field gets a text of its own, so that a match shows which field was
    // searched: name, label, owner or vendor.
    auto named = svc(ServiceType::loginItem, "agent");
    named.label = QStringLiteral("org.acme.sync");
    named.ownerAppName = QStringLiteral("Syncer");
    named.vendorName = QStringLiteral("Acme Tools");
    struct Case {
        const char* search;
        bool found;
    };
    // Matching ignores letter case and finds parts of a text. The search text is not trimmed: one
    // space matches the space in "Acme Tools", while two spaces match nothing. An empty text lets
    // everything through.
    for (const Case& c : {Case{"", true}, Case{"AGENT", true}, Case{"acme.sync", true}, Case{"syncer", true}, Case{"tools", true},
             Case{" ", true}, Case{"nothing", false}, Case{"  ", false}}) {
        ServiceFilters f = defaults;
        f.searchText = QString::fromUtf8(c.search);
        EXPECT_EQ(screen::passesFilters(ServiceType::loginItem, f, named), c.found) << '"' << c.search << '"';
    }
}

TEST(ServicesScreen, SortModesAndGroups)
{
    auto a = svc(ServiceType::loginItem, "beta");
    a.cpuUsage = 0.0;
    // Alpha gets no CPU reading, unlike beta and alpha2, which have a reading of zero. The CPU
    // sort has to keep the two situations apart.
    auto b = svc(ServiceType::loginItem, "Alpha");
    auto c = svc(ServiceType::loginItem, "Gamma", false);
    c.cpuUsage = 5.0;
    auto d = svc(ServiceType::loginItem, "alpha2");
    d.cpuUsage = 0.0;
    const QList<BackgroundServiceModel> list{a, b, c, d};
    ServiceFilters f;
    f.sortMode = BackgroundServiceSortMode::cpu;
    // Gamma leads with 5.0 although it is not loaded. alpha2 and beta tie at 0.0 and are ordered
    // by name, and Alpha comes last because having no reading ranks below zero. If it counted as
    // zero, Alpha would come before alpha2.
    EXPECT_EQ(namesOf(screen::filteredServices(ServiceType::loginItem, f, list)), (QStringList{"Gamma", "alpha2", "beta", "Alpha"}));
    f.sortMode = BackgroundServiceSortMode::active;
    // Loaded services come first, in name order without regard to case, so Alpha and alpha2 stand
    // before beta. Gamma is the one that is not loaded and goes last.
    EXPECT_EQ(namesOf(screen::filteredServices(ServiceType::loginItem, f, list)), (QStringList{"Alpha", "alpha2", "beta", "Gamma"}));
    // An unknown sort name falls back to the active mode, so a setting that can't be read still
    // gives a valid order.
    EXPECT_EQ(sortModeFromName(QStringLiteral("bogus")), BackgroundServiceSortMode::active);
    EXPECT_EQ(sortModeFromName(QStringLiteral("ram")), BackgroundServiceSortMode::ram);

    auto other = svc(ServiceType::loginItem, "Other");
    other.vendorName = QStringLiteral("Zeta");
    const QList<BackgroundServiceModel> two{a, other};
    // Both services are of the same kind, so without vendor grouping they share one group although
    // their vendors differ.
    EXPECT_EQ(screen::serviceGroups(ServiceType::loginItem, f, two).size(), 1);
    f.groupByVendor = true;
    const auto groups = screen::serviceGroups(ServiceType::loginItem, f, two);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].title, a.categoryTitle() + QStringLiteral(" - Example")); // "beta" sorts first
    EXPECT_EQ(groups[1].title, a.categoryTitle() + QStringLiteral(" - Zeta"));
}

// Fault: the card's symbol was chosen from the group's title, so in German "Geplante Aufgaben"
// got the gear of a group of nothing known (and in English "System Services" the same). It
// follows the kind of the group's services, in every language, grouped by vendor or not.
TEST(ServicesScreen, AGroupsSymbolFollowsTheKindOfItsServicesInEveryLanguage)
{
    test::ScopedDefaults defaults;
    // System-wide services are hidden by default. Without this setting the "Daemon" case would
    // have no group and the count of 1 would fail.
    Defaults::standard().setBool(QStringLiteral("backgroundShowSystemItems"), true);
    auto system = svc(ServiceType::loginItem, "Daemon");
    system.isSystemWide = true;
    struct Case {
        BackgroundServiceModel service;
        const char* screen;
        const char* symbol;
    };
    const Case cases[] = {
        {svc(ServiceType::scheduledTask, "Backup"), "scheduledTask", "clock.arrow.circlepath"},
        {svc(ServiceType::loginItem, "Agent"), "loginItem", "gearshape.fill"},
        {system, "loginItem", "cpu.fill"},
        {svc(ServiceType::userLoginItem, "Chat"), "loginItem", "person.crop.circle.fill.badge.checkmark"},
        {svc(ServiceType::applicationLoginItem, "Helper"), "loginItem", "person.crop.circle.fill.badge.checkmark"},
    };
    // Each case runs four times, in two languages with vendor grouping off and on, because neither
    // may change the symbol.
    for (const char* language : {"en", "de"})
        for (bool byVendor : {false, true}) {
            // The settings are written before the model is created, so it sees them both when it
            // is built and when it is filled.
            Defaults::standard().setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
            Defaults::standard().setBool(QStringLiteral("backgroundGroupByVendor"), byVendor);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(language) + (byVendor ? " by vendor " : " ") + c.service.name.toStdString());
                ServicesScreenState model;
                model.setScreenType(QString::fromLatin1(c.screen));
                model.setServices({c.service});
                ASSERT_EQ(model.groupCount(), 1);
                // Only the start of the title is compared, because grouping by vendor adds the
                // vendor's name after the kind's title.
                EXPECT_TRUE(model.data(model.index(0), ServicesScreenState::GroupTitleRole).toString().startsWith(c.service.categoryTitle()));
                EXPECT_EQ(model.data(model.index(0), ServicesScreenState::GroupIconRole).toString(), QString::fromLatin1(c.symbol));
            }
        }
    // A kind no screen lists by itself gets the general symbol.
    EXPECT_EQ(screen::groupIconName(ServiceGroup{QStringLiteral("Scheduled Tasks"), {}, svc(ServiceType::onDemand, "X").categoryTitleKey()}),
        QStringLiteral("gearshape.2.fill"));
}

TEST(ServicesScreen, RowWordings)
{
    // Stored status texts may be Portuguese words or localization keys. Both are turned into the
    // current language's wording, and a text that isn't known is shown as it is.
    EXPECT_EQ(screen::statusLabel(QStringLiteral("Parado")), localized("background_status_stopped"));
    EXPECT_EQ(screen::statusLabel(QStringLiteral("Ativo oculto")), localized("background_status_hidden"));
    EXPECT_EQ(screen::statusLabel(QStringLiteral("background_status_active")), localized("background_status_active"));
    EXPECT_EQ(screen::statusLabel(QStringLiteral("Something else")), QStringLiteral("Something else"));

    auto s = svc(ServiceType::loginItem, "S");
    // Changes the one shared service on each call, so both values have to be passed every time;
    // nothing is reset between the checks.
    const auto delay = [&](std::optional<double> d, bool loaded) {
        s.startupDelaySeconds = d;
        s.isLoaded = loaded;
        return screen::startupLabel(s);
    };
    const QString fmt = localized("background_startup_delay_format");
    // A short delay reads as starting at boot. Longer ones are rounded to whole seconds: 1.5
    // becomes 2 and 12.49 becomes 12. A service that is not loaded, or has no measured delay, gets
    // an empty label.
    EXPECT_EQ(delay(0.4, true), localized("background_startup_at_boot"));
    EXPECT_EQ(delay(1.5, true), sz::format(fmt, 2));
    EXPECT_EQ(delay(12.49, true), sz::format(fmt, 12));
    EXPECT_EQ(delay(12.0, false), QString());
    EXPECT_EQ(delay(std::nullopt, true), QString());

    auto sensitive = svc(ServiceType::userLoginItem, "Sensitive");
    sensitive.isSensitiveService = true;
    // The first argument is safe mode. It blocks the switch of a sensitive service and its help
    // text says so; with safe mode off, the same service can be switched.
    EXPECT_FALSE(screen::switchEnabled(true, sensitive));
    EXPECT_EQ(screen::toggleHelpText(true, sensitive), localized("background_safe_mode_blocked_help"));
    EXPECT_TRUE(screen::switchEnabled(false, sensitive));
    EXPECT_EQ(screen::toggleHelpText(false, sensitive), localized("background_modern_login_toggle_help"));
    // Once the service can be switched directly, there is nothing left to explain and the help
    // text is empty.
    sensitive.canToggleWithLaunchctl = true;
    EXPECT_EQ(screen::toggleHelpText(false, sensitive), QString());
}

// Fault: a language switch renamed every group, and the open ones were shown closed.
TEST(ServicesScreen, AGroupKeepsItsStateUnderItsNameInTheNewLanguage)
{
    test::ScopedDefaults defaults;
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    const QList<BackgroundServiceModel> list{svc(ServiceType::loginItem, "A"), svc(ServiceType::userLoginItem, "B")};
    ServicesScreenState model;
    model.setServices(list);
    // Two groups of one service each: header 0, A at 1, header 2, B at 3. That is why row 2 is
    // read as the second group's title.
    ASSERT_EQ(model.rowCount(), 4);
    const QString second = model.data(model.index(2), ServicesScreenState::GroupTitleRole).toString();
    model.setGroupExpanded(second, false);
    // Closing the second group removes only the row of B, so both headers keep their indexes 0 and
    // 2 and can be read there again in German.
    ASSERT_EQ(model.rowCount(), 3);

    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    model.setServices(list); // the list reworded in German, as the manager publishes it
    ASSERT_EQ(model.groupCount(), 2);
    const QString firstGerman = model.data(model.index(0), ServicesScreenState::GroupTitleRole).toString();
    const QString secondGerman = model.data(model.index(2), ServicesScreenState::GroupTitleRole).toString();
    EXPECT_NE(secondGerman, second) << "the titles did not change language";
    EXPECT_EQ(model.rowCount(), 3);
    // Groups are addressed by their title, so the state has to be looked up under the new German
    // titles. Checking the open group as well shows that the states were not swapped or all
    // closed.
    EXPECT_TRUE(model.isGroupExpanded(firstGerman));
    EXPECT_FALSE(model.isGroupExpanded(secondGerman));
}

TEST(ServicesScreen, CollapsedGroupsOpenAgainWhenTheListOrGroupingChanges)
{
    test::ScopedDefaults defaults;
    ServicesScreenState model;
    model.setServices({svc(ServiceType::loginItem, "A"), svc(ServiceType::userLoginItem, "B")});
    ASSERT_EQ(model.groupCount(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    const QString first = model.data(model.index(0), ServicesScreenState::GroupTitleRole).toString();
    model.setGroupExpanded(first, false);
    EXPECT_EQ(model.rowCount(), 3);
    // Searching rebuilds the visible rows but leaves the list of services as it was. The collapsed
    // state must survive both setting the text and clearing it.
    model.setSearchText(QStringLiteral("b")); // the same services: stays collapsed
    model.setSearchText({});
    EXPECT_EQ(model.rowCount(), 3);
    model.setServices({svc(ServiceType::loginItem, "A"), svc(ServiceType::userLoginItem, "B"), svc(ServiceType::loginItem, "C")});
    // C joins A's group, so there are two headers and three services. Five rows mean that the
    // group closed before is open again; had it stayed closed, there would be three.
    EXPECT_EQ(model.rowCount(), 5);
    // The first group now holds A and C, and both are loaded, so both numbers of the summary are
    // 2.
    EXPECT_EQ(model.data(model.index(0), ServicesScreenState::GroupSummaryRole).toString(),
        sz::format(localized("background_group_summary_format"), 2, 2));
}

// Opening or closing a group tells the list which rows come or go, so it can move them in and
// out instead of making every row anew.
TEST(ServicesScreen, OpeningAndClosingAGroupPutsInAndTakesOutItsRowsOnly)
{
    test::ScopedDefaults defaults;
    ServicesScreenState model;
    model.setServices({svc(ServiceType::loginItem, "A"), svc(ServiceType::loginItem, "A2"), svc(ServiceType::userLoginItem, "B")});
    // The rows are header 0, A at 1, A2 at 2, header 3 and B at 4. The ranges expected below
    // follow from this layout.
    ASSERT_EQ(model.rowCount(), 5);
    const QString first = model.data(model.index(0), ServicesScreenState::GroupTitleRole).toString();
    // The spies are attached after the list is set, so a reset caused by filling the model is not
    // counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    model.setGroupExpanded(first, false);
    ASSERT_EQ(removed.size(), 1);
    // The signal's arguments are the parent, the first row and the last row, the last one
    // included. Rows 1 to 2 are A and A2; the header at 0 stays in place.
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    EXPECT_FALSE(model.data(model.index(0), ServicesScreenState::ExpandedRole).toBool());

    model.setGroupExpanded(first, true);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    // Reopening has to bring the services back in their old order, with A2 at row 2 marked as the
    // last of its group.
    EXPECT_EQ(model.data(model.index(2), ServicesScreenState::NameRole).toString(), QStringLiteral("A2"));
    EXPECT_TRUE(model.data(model.index(2), ServicesScreenState::LastInGroupRole).toBool());
    // A reset would make a view drop and rebuild all its rows, so neither closing nor opening a
    // group may cause one.
    EXPECT_EQ(resets.size(), 0);
}
