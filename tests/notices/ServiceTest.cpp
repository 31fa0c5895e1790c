// The notices over the service client and a loopback service.
#include "FakeNoticesRemote.h"
#include "ServiceFixture.h"

#include "notices/NoticesRemote.h"

namespace sz::test {
namespace {

// Runs a real NoticesManager over a real ServiceNoticesRemote, with canned replies in place of the
// service and fakes for the clock and timers. The manager holds plain pointers to the remote and
// the timers, so it's declared after them and destroyed before them.
class NoticesService : public ServiceTest {
protected:
    NoticesService()
    {
        server.on("POST", QStringLiteral("/v1/notices/read"), CannedReply::ok());
        server.on("GET", QStringLiteral("/v1/zirezuv/tools"), CannedReply::ok(R"({"caches":true})"));
        server.on("GET", QStringLiteral("/v1/zirezuv/accepted-suggestions"), CannedReply::ok("[]"));
        // The description of n2 is a number, so this record is dropped and the tests work with n1
        // and n3. Their dates are just under an hour apart, with n1 the newer.
        server.on("GET", QStringLiteral("/v1/notices"),
            CannedReply::ok(R"([{"id":"n1","title":"One","description":"Body","createdAt":"2026-08-13T10:00:00Z"},
                                      {"id":"n2","title":"Two","description":5},
                                      {"id":"n3","title":"Three","createdAt":"2026-08-13T09:00:00.250Z"}])"));
        remote = std::make_unique<ServiceNoticesRemote>(&api(), &clock);
        NoticesManager::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.timers = &timers;
        s.remote = remote.get();
        // Notes whether a map came with the call, not what is in it, so one entry stands for one
        // call.
        s.applyToolAvailability = [this](const std::optional<ToolAvailabilityMap>& map) { availability << map.has_value(); };
        manager = std::make_unique<NoticesManager>(std::move(s));
    }
    // This body runs before the members are destroyed. Waiting lets requests in flight end, and
    // handling events then delivers results still queued while the manager exists to receive them.
    ~NoticesService() override
    {
        VelkoraAPIService::executor().waitForDone();
        QCoreApplication::processEvents();
    }
    // Returns once the manager has called back, so tests can look at its state right away. A
    // failed ASSERT leaves just this helper, not the test that called it.
    void fetch()
    {
        bool done = false;
        manager->fetchRemoteNotices(QStringLiteral("zirezuv"), [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    // Marking gives the test no callback, so this waits for the request threads before it reads
    // what the server has recorded. Without the wait a mark could still be on its way.
    QList<QJsonValue> readMarks()
    {
        VelkoraAPIService::executor().waitForDone();
        QList<QJsonValue> out;
        for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/v1/notices/read")))
            out << r.json();
        return out;
    }

    FakeTimerSource timers;
    std::unique_ptr<ServiceNoticesRemote> remote;
    std::unique_ptr<NoticesManager> manager;
    QList<bool> availability;
};

// One fetch also asks for the tool availability and the accepted suggestions, each seen once here.
// The dropped n2 leaves a single line in the log.
TEST_F(NoticesService, AnswerIsDecodedRecordByRecordAndOrdered)
{
    fetch();
    EXPECT_EQ(ids(manager->notices()), (QStringList{"n1", "n3"}));
    EXPECT_EQ(manager->unreadCount(), 2);
    EXPECT_EQ(availability, QList<bool>{true});
    EXPECT_EQ(server.requestsTo(QStringLiteral("/v1/zirezuv/accepted-suggestions")).size(), 1);
    EXPECT_TRUE(allLogText().filter(QStringLiteral("Aviso ignorado")).size() == 1);
}

// A mark for one notice is sent even if it was read before, while marking all sends just those
// that change, together in one request.
TEST_F(NoticesService, ReadMarksAreSentForEachTapAndOnlyForNewlyReadOnMarkAll)
{
    fetch();
    manager->markAsRead(QStringLiteral("n1"));
    manager->markAsRead(QStringLiteral("n1")); // read already: sent again
    auto marks = readMarks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[1]["noticeId"].toString(), QStringLiteral("n1"));
    EXPECT_EQ(marks[1]["installationId"].toString(), api().installationID());

    // Forgets the requests so far, so the counts below start from nothing.
    server.clearRequests();
    manager->markAsUnread(QStringLiteral("n3"));
    manager->markAsRead(QStringLiteral("n3"));
    marks = readMarks();
    ASSERT_EQ(marks.size(), 1) << "unread then read sends one mark, for the read";
    EXPECT_EQ(marks[0]["noticeId"].toString(), QStringLiteral("n3"));

    server.clearRequests();
    manager->markAllAsRead(); // all read already
    EXPECT_TRUE(readMarks().isEmpty());

    manager->markAsUnread(QStringLiteral("n1"));
    manager->markAsUnread(QStringLiteral("n3"));
    manager->markAllAsRead();
    marks = readMarks();
    ASSERT_EQ(marks.size(), 1);
    // Marking all puts the ids into an array under "noticeIds", where a single mark has one string
    // under "noticeId".
    EXPECT_EQ(marks[0]["noticeIds"].toArray().toVariantList(), (QVariantList{"n1", "n3"}));
}

TEST_F(NoticesService, NoAnswerFromTheServiceKeepsTheList)
{
    fetch();
    ASSERT_EQ(manager->notices().size(), 2);
    // The 500 carries a valid empty array: if the body were believed in spite of the status, the
    // list would be emptied. The others are JSON of the wrong shape, JSON that is cut off, and a
    // connection closed without a reply.
    const QList<CannedReply> failures{CannedReply::json(500, "[]"), CannedReply::ok("{}"), CannedReply::ok("[1,"), CannedReply::drop()};
    for (const CannedReply& reply : failures) {
        server.on("GET", QStringLiteral("/v1/notices"), reply);
        // The helper waits for the callback, so this also proves that a failed fetch still reports
        // its end.
        fetch();
        EXPECT_EQ(ids(manager->notices()), (QStringList{"n1", "n3"}));
        EXPECT_EQ(manager->unreadCount(), 2);
    }
}

TEST_F(NoticesService, BeforeTheConsentNothingLeavesAndNothingIsDropped)
{
    fetch();
    server.clearRequests();
    // Withdrawn after a first fetch, so there is a list that could be lost. The second fetch must
    // still call back, though it sends nothing.
    consent.cleaner = false;
    fetch();
    manager->markAsRead(QStringLiteral("n1"));
    manager->markAllAsRead();
    // Gives a request that shouldn't exist the time to arrive; otherwise the empty lists below
    // would prove little.
    VelkoraAPIService::executor().waitForDone();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/v1/notices")).isEmpty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/v1/notices/read")).isEmpty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/v1/zirezuv/accepted-suggestions")).isEmpty());
    EXPECT_EQ(ids(manager->notices()), (QStringList{"n1", "n3"}));
    EXPECT_TRUE(manager->isRead(QStringLiteral("n3"))) << "the marks stay on this machine";
}

} // namespace
} // namespace sz::test
