// The map of tools under maintenance, refreshed without ever holding the main thread.
#include "ServiceFixture.h"

#include "net/ZirezuvToolAvailability.h"

#include <QSignalSpy>
#include <QTimer>

namespace sz::test {
namespace {

// Each test gets its own fixture object, so `tools` starts new in every test, while inside one
// test it keeps the map from one refresh to the next.
class Tools : public ServiceTest {
protected:
    const QString path = QStringLiteral("/v1/zirezuv/tools");
    ZirezuvToolAvailability tools;

    bool refreshAndWait()
    {
        // The spy is connected before the refresh starts, so a finish that comes early still
        // counts. A new spy per call makes a count of 1 mean this refresh and no earlier one.
        QSignalSpy done(&tools, &ZirezuvToolAvailability::refreshFinished);
        tools.refresh(api());
        // Leaving here on a timeout keeps the line below from reading the first signal of an empty
        // list.
        if (!waitUntil([&] { return done.count() == 1; }))
            return false;
        return done.at(0).at(0).toBool();
    }
};

TEST_F(Tools, ARefreshReplacesTheMapAndListsTheSwitchedOffToolsSorted)
{
    server.on("GET", path, CannedReply::ok(R"({"storage":false,"lipo":false,"caches":false,"ram":true,"futuretool":false})"));
    ASSERT_TRUE(refreshAndWait());
    EXPECT_TRUE(tools.isUnderMaintenance(ZirezuvSidebarItem::storage));
    EXPECT_FALSE(tools.isUnderMaintenance(ZirezuvSidebarItem::ramOptimizer));
    EXPECT_FALSE(tools.isUnderMaintenance(ZirezuvSidebarItem::home));
    // The fallback passed to value() is true, so a missing key would fail here; false shows that
    // the unknown name was really stored.
    EXPECT_EQ(tools.states().value(QStringLiteral("futuretool"), true), false); // kept, consulted by nobody
    EXPECT_EQ(diagnostics.lines().last(),
        QStringLiteral(R"([ZirezuvTools] Configuração atualizada: ["caches", "futuretool", "lipo", "storage"] em manutenção)"));

    // An empty object is a successful answer: the map is replaced, not merged, so the four tools
    // switched off above are gone.
    server.on("GET", path, CannedReply::ok("{}"));
    ASSERT_TRUE(refreshAndWait());
    EXPECT_TRUE(tools.states().isEmpty());
    EXPECT_EQ(diagnostics.lines().last(), QStringLiteral("[ZirezuvTools] Configuração atualizada: [] em manutenção"));
}

TEST_F(Tools, AFailedRefreshKeepsWhatTheServiceSaidLast)
{
    server.on("GET", path, CannedReply::ok(R"({"caches":false})"));
    ASSERT_TRUE(refreshAndWait());
    for (const CannedReply& reply : {CannedReply::json(201, R"({"caches":true})"), CannedReply::withStatus(500),
             CannedReply::ok(R"({"caches":"on"})"), CannedReply::ok("[]"), CannedReply::drop()}) {
        server.on("GET", path, reply);
        EXPECT_FALSE(refreshAndWait());
        // The 201 body says caches is true. Had its map been taken despite the status, this check
        // would fail.
        EXPECT_TRUE(tools.isUnderMaintenance(QStringLiteral("caches")));
        EXPECT_EQ(diagnostics.lines().last(), QStringLiteral("[ZirezuvTools] API indisponível; mantendo ferramentas habilitadas"));
    }
    // Transport and decoding failures are errors of the lookup; statuses are not.
    EXPECT_EQ(entries.messages(Log::Level::Error).size(), 3);
}

TEST_F(Tools, AStalledServiceNeverHoldsTheMainThread)
{
    server.on("GET", path, CannedReply::stall());
    QSignalSpy done(&tools, &ZirezuvToolAvailability::refreshFinished);
    tools.refresh(api());
    // The event loop keeps running while the request hangs: a timer still fires.
    bool ticked = false;
    QTimer::singleShot(10, [&] { ticked = true; });
    ASSERT_TRUE(waitUntil([&] { return ticked; }));
    EXPECT_EQ(done.count(), 0);
    // The connection goes away; whatever the client tries next is refused by the service.
    server.on("GET", path, CannedReply::withStatus(503));
    // The 503 has to be scripted before the close. In the reverse order a quick retry could meet
    // the stall again and the finish would not come.
    server.closeAll();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_FALSE(done.at(0).at(0).toBool());
}

TEST_F(Tools, KeysAndVisibilitySettings)
{
    EXPECT_EQ(ZirezuvToolAvailability::toolKey(ZirezuvSidebarItem::appThinning), QStringLiteral("lipo"));
    EXPECT_EQ(ZirezuvToolAvailability::toolKey(ZirezuvSidebarItem::ramOptimizer), QStringLiteral("ram"));
    EXPECT_EQ(ZirezuvToolAvailability::toolKey(ZirezuvSidebarItem::batteryOptimizer), QStringLiteral("batteryoptimizer"));
    int keyed = 0;
    // has_value() adds 1 for an item with a key and 0 for one without, so giving another item a
    // key changes the expected 20.
    for (ZirezuvSidebarItem item : sidebar::allItems())
        keyed += ZirezuvToolAvailability::toolKey(item).has_value();
    EXPECT_EQ(keyed, 20);
    EXPECT_EQ(tools.toolKeyOf(QStringLiteral("trashDownloads")), QStringLiteral("trashdownloads"));
    // A name without a key yields an empty string; QString compares null and empty as equal, so
    // either passes.
    EXPECT_EQ(tools.toolKeyOf(QStringLiteral("settings")), QString());

    // Nothing in this test has written the setting yet, and it reads as enabled.
    EXPECT_TRUE(ZirezuvToolAvailability::isToolToggleEnabled(QStringLiteral("showTool_monitor")));
    defaults->setBool(QStringLiteral("showTool_monitor"), false);
    EXPECT_FALSE(ZirezuvToolAvailability::isToolToggleEnabled(QStringLiteral("showTool_monitor")));
    sz::prefs::write(*defaults, sz::prefs::showToolPrivacy, true);
    EXPECT_TRUE(ZirezuvToolAvailability::isToolToggleEnabled(QStringLiteral("showToolPrivacy")));
}

} // namespace
} // namespace sz::test
