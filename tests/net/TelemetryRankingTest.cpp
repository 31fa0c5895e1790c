// Telemetry, the throttled flush of pending snapshots, the global ranking and its withdrawal.
#include "ServiceFixture.h"

namespace sz::test {
namespace {

// The setting names let a test plant or remove a stored snapshot directly, without a submission
// through the client.
const char* kTelemetry = sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name;
const char* kRanking = sz::prefs::velkoraPendingZirezuvRankingSnapshot.name;
const char* kManager = sz::prefs::velkoraPendingManagerRankingSnapshot.name;
const QString kAttempt = sz::prefs::name(sz::prefs::velkoraLastPendingFlushAttempt);
const QString kTelemetryPath = QStringLiteral("/v1/zirezuv/telemetry");
const QString kRankingPath = QStringLiteral("/v1/zirezuv/ranking");

class Telemetry : public ServiceTest {
protected:
    // Stores an encoded snapshot as if an earlier submission had failed. It carries the same
    // serial number as the fixture's host, which lets a test check that the serial stays out of
    // the request.
    void pendTelemetry(qint64 total)
    {
        defaults->setData(QLatin1String(kTelemetry), *ZirezuvTelemetrySnapshot{total, QStringLiteral("SER-42")}.encode());
    }
    void pendRanking(qint64 total) { defaults->setData(QLatin1String(kRanking), *rankingSnapshot(total).encode()); }
    // Reads through the client's own snapshot store. No stored snapshot gives nullopt, which keeps
    // it distinct from a stored total of 0.
    std::optional<qint64> pendingTelemetryTotal()
    {
        const auto s = api().snapshots().loadTelemetry();
        return s ? std::optional<qint64>(s->totalSpaceFreedBytes) : std::nullopt;
    }
    // Paths come in the order of the server's request list, so comparing the whole list checks
    // both the order and the number of requests.
    QStringList postedPaths() const
    {
        QStringList out;
        for (const RecordedRequest& r : server.requests())
            out << r.path;
        return out;
    }
};

TEST_F(Telemetry, BodyCarriesTheMachinesFactsAndNeverARegion)
{
    server.on("POST", kTelemetryPath, CannedReply::ok());
    // The language chosen in the app differs from the host's pt-BR on purpose: the body must take
    // the language from this setting, but the country from the locale pt_BR, giving BR.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("zh-Hant"));
    // The total is 5 * 1024^3, which does not fit in 32 bits, so a narrowing anywhere on the way
    // would change it. The call returns after the exchange, so the request can be read on the next
    // line.
    api().submitZirezuvTelemetry(5368709120);
    const RecordedRequest r = server.requestsTo(kTelemetryPath).at(0);
    // Comparing the full ordered list also catches an additional member, such as a region, that
    // checks on single members would miss.
    EXPECT_EQ(r.bodyMemberOrder(),
        (QStringList{"installationId", "appChannel", "identifierType", "appName", "appVersion", "installedAt", "language", "country",
            "totalSpaceFreedBytes", "architecture", "macOSVersion"}));
    const QJsonObject o = r.json().toObject();
    EXPECT_EQ(o["installationId"].toString(), api().installationID());
    EXPECT_EQ(o["appChannel"].toString(), "direct");
    EXPECT_EQ(o["identifierType"].toString(), "hardware");
    EXPECT_EQ(o["appName"].toString(), "Sorvana Dazovur");
    EXPECT_EQ(o["appVersion"].toString(), "2.4.1 (187)");
    EXPECT_EQ(o["installedAt"].toString(), "2026-01-15T12:00:00Z");
    EXPECT_EQ(o["language"].toString(), "zh-Hant");
    EXPECT_EQ(o["country"].toString(), "BR");
    EXPECT_EQ(o["totalSpaceFreedBytes"].toInteger(), 5368709120);
    EXPECT_EQ(o["architecture"].toString(), "aarch64"); // the machine's, whatever it is
    EXPECT_EQ(o["macOSVersion"].toString(), "Debian GNU/Linux 12 (bookworm)");

    // The machine's serial number (the host's is readable here) is never sent; a snapshot kept by
    // an earlier version with one in it goes without it.
    EXPECT_FALSE(o.contains("hardwareId"));
    pendTelemetry(1);
    api().submitZirezuvTelemetry(2);
    // One request from the first submission, then the planted snapshot with total 1, then the new
    // total 2.
    ASSERT_EQ(server.requestsTo(kTelemetryPath).size(), 3);
    for (const RecordedRequest& r : server.requestsTo(kTelemetryPath))
        EXPECT_FALSE(r.json().toObject().contains("hardwareId")) << r.body.toStdString();
    EXPECT_TRUE(entries.messages(Log::Level::Info).contains(QStringLiteral("telemetry submitted successfully")));
}

TEST_F(Telemetry, WithoutConsentTheSyncDropsCleanerSnapshotsAndSendsNothing)
{
    consent.cleaner = false;
    pendTelemetry(1);
    pendRanking(1);
    defaults->setData(QLatin1String(kManager), *ManagerRankingSnapshot{}.encode());
    // The last attempt is 99999 seconds old, well past the interval of 21600, so the throttle
    // cannot be the reason that nothing is sent.
    defaults->setDate(kAttempt, clock.now().addSecs(-99999));
    api().syncZirezuvTelemetry(10, 21600);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));
    EXPECT_FALSE(api().snapshots().isPending(kRanking));
    // The manager's snapshot falls under a separate consent, so the cleaner's missing consent must
    // leave it alone. The attempt date stays as well.
    EXPECT_TRUE(api().snapshots().isPending(kManager));
    EXPECT_TRUE(defaults->getDate(kAttempt));
    EXPECT_TRUE(entries.messages(Log::Level::Info).contains(QStringLiteral("telemetry skipped: privacy notice pending")));
}

// Fault: after every clean-up the log said "telemetry skipped: privacy notice pending" though
// the user had answered "Don't Share". The answer is told as it was given; nothing is sent
// either way.
TEST_F(Telemetry, ARefusedNoticeIsToldAsARefusalNotAsPending)
{
    // Both fields matter: the missing consent stops the sending, and the refusal decides which of
    // the two messages is logged.
    consent.cleaner = false;
    consent.declined = true;
    pendTelemetry(1);
    api().submitZirezuvTelemetry(10);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));
    const QStringList info = entries.messages(Log::Level::Info);
    EXPECT_TRUE(info.contains(QStringLiteral("telemetry skipped: sharing declined"))) << info.join('\n').toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("telemetry skipped: privacy notice pending")));

    // The answer as the settings store it: the version in force, refused.
    Defaults d;
    sz::prefs::write(d, sz::prefs::velkoraPrivacyConsentVersion, QLatin1String(DefaultsPrivacyConsent::kCurrentConsentVersion));
    // Built once and then asked again after each write below, so its answers must follow the
    // current settings and not a state remembered from construction.
    const DefaultsPrivacyConsent stored(&d);
    EXPECT_FALSE(stored.hasDeclinedPrivacyConsent()); // answered yes (no answer recorded): not refused
    // A refusal takes both parts: the current notice version and the declined answer. The version
    // alone counted as a yes just above, and the last write shows that the answer alone is not
    // enough either.
    sz::prefs::write(d, sz::prefs::appStoreTelemetryConsent, QLatin1String(DefaultsPrivacyConsent::kDeclinedAnswer));
    EXPECT_TRUE(stored.hasDeclinedPrivacyConsent());
    EXPECT_FALSE(stored.hasCurrentPrivacyConsent());
    sz::prefs::write(d, sz::prefs::velkoraPrivacyConsentVersion, QStringLiteral("2020-01-01-old"));
    EXPECT_FALSE(stored.hasDeclinedPrivacyConsent()); // an older notice's refusal: the new one is pending
}

// The two snapshots have separate gates. Participation governs the ranking only, so telemetry,
// which has consent by default here, still goes out.
TEST_F(Telemetry, ParticipationOffDropsTheRankingSnapshotButFlushesTelemetry)
{
    participate(false);
    server.on("POST", kTelemetryPath, CannedReply::ok());
    pendTelemetry(7);
    pendRanking(7);
    api().flushPendingSnapshots(21600);
    EXPECT_EQ(postedPaths(), QStringList{kTelemetryPath});
    EXPECT_FALSE(api().snapshots().isPending(kRanking));
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));
    EXPECT_FALSE(defaults->getDate(kAttempt)); // nothing left: the next flush is not held back
}

TEST_F(Telemetry, TheThrottleHoldsUntilTheIntervalHasPassed)
{
    // The failing reply keeps the snapshot pending after a flush that sends. With a success the
    // attempt date would be cleared and there would be nothing left to compare.
    server.on("POST", kTelemetryPath, CannedReply::withStatus(500));
    struct Case {
        qint64 secondsSinceAttempt;
        bool sends;
    };
    // A negative age is an attempt date in the future: the clock was set back.
    for (const Case c : {Case{21599, false}, Case{21600, true}, Case{30000, true}, Case{-10, false}}) {
        SCOPED_TRACE(c.secondsSinceAttempt);
        // Clears the earlier rounds' requests, so the count below belongs to this case alone.
        server.clearRequests();
        pendTelemetry(3);
        // The sign is turned round here: an age of -10 gives an attempt 10 seconds ahead of the
        // clock, which must hold the flush back.
        const QDateTime attempt = clock.now().addSecs(-c.secondsSinceAttempt);
        defaults->setDate(kAttempt, attempt);
        api().flushPendingSnapshots(21600);
        EXPECT_EQ(server.requestCount(), c.sends ? 1 : 0);
        // A flush that leaves something pending keeps (or sets) its attempt date.
        EXPECT_EQ(defaults->getDate(kAttempt), c.sends ? clock.now() : attempt);
        // The snapshot survives in every case, either because nothing was sent or because the
        // server answered 500.
        EXPECT_EQ(pendingTelemetryTotal(), 3);
    }
}

TEST_F(Telemetry, OfflineValuesWaitAndTheFlushSendsRankingBeforeTelemetry)
{
    // Without participation the ranking would be dropped instead of stored, so it has to be on
    // before the offline submission.
    participate(true);
    setOffline();
    api().submitZirezuvRanking(rankingSnapshot(111));
    api().submitZirezuvTelemetry(222);
    // With no base URL a submission is not lost: its values go to the pending slot, one for each
    // kind.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(pendingTelemetryTotal(), 222);
    EXPECT_EQ(api().snapshots().loadRanking()->totalSpaceFreedBytes, 111);

    setOnline();
    server.acceptAllPosts();
    api().flushPendingSnapshots(21600);
    // The ranking goes first although both were stored while offline; the different totals 111 and
    // 222 prove which body went to which path.
    EXPECT_EQ(postedPaths(), (QStringList{kRankingPath, kTelemetryPath}));
    EXPECT_EQ(server.requests().at(0).json()["totalSpaceFreedBytes"].toInteger(), 111);
    EXPECT_EQ(server.requests().at(1).json()["totalSpaceFreedBytes"].toInteger(), 222);
    EXPECT_FALSE(api().snapshots().isPending(kRanking));
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));
    // With both delivered, no attempt date may remain, or the next flush would be held back for
    // nothing.
    EXPECT_FALSE(defaults->getDate(kAttempt));
}

// With an empty slot there is no flush to wait for, so the interval does not delay the new total.
TEST_F(Telemetry, SyncPostsAtOnceWhenNothingWasPending)
{
    server.on("POST", kTelemetryPath, CannedReply::ok());
    api().syncZirezuvTelemetry(42, 21600);
    EXPECT_EQ(postedPaths(), QStringList{kTelemetryPath});
    EXPECT_FALSE(defaults->getDate(kAttempt));
}

TEST_F(Telemetry, SyncWithAHeldBackOrFailedFlushNeitherSendsNorStoresTheNewTotal)
{
    pendTelemetry(5);
    defaults->setDate(kAttempt, clock.now().addSecs(-60)); // throttled
    // The sync handles the stored snapshot first. While that one is held back, the new total 99 is
    // neither sent nor allowed to replace the stored 5.
    api().syncZirezuvTelemetry(99, 21600);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(pendingTelemetryTotal(), 5);

    // Removing the date lifts the throttle, so the second part tests a flush that is tried and
    // fails.
    defaults->remove(kAttempt);
    server.on("POST", kTelemetryPath, CannedReply::withStatus(503)); // the flush fails
    api().syncZirezuvTelemetry(99, 21600);
    // The one request is the old snapshot. Its failure ends the sync before the new total is
    // tried.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().at(0).json()["totalSpaceFreedBytes"].toInteger(), 5);
    EXPECT_EQ(pendingTelemetryTotal(), 5);
}

TEST_F(Telemetry, SyncThatDeliversThePendingSnapshotSendsTheNewTotalToo)
{
    pendTelemetry(5);
    server.on("POST", kTelemetryPath, CannedReply::ok());
    api().syncZirezuvTelemetry(99, 21600);
    // The delivered flush empties the slot, which lets the sync go on to the new total: first 5,
    // then 99.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(0).json()["totalSpaceFreedBytes"].toInteger(), 5);
    EXPECT_EQ(server.requests().at(1).json()["totalSpaceFreedBytes"].toInteger(), 99);
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));
}

TEST_F(Telemetry, SubmissionKeepsExactlyWhatFailedAndDropsWhatIsSuperseded)
{
    pendTelemetry(5);
    // The replies are used in turn: the 500 answers the pending snapshot and the success answers
    // the new total.
    server.on("POST", kTelemetryPath, {CannedReply::withStatus(500), CannedReply::ok()});
    api().submitZirezuvTelemetry(8); // pending POST fails, new one succeeds
    // Unlike a sync, a submission goes on after the pending snapshot fails. Once the newer total 8
    // is delivered, the failed 5 is superseded and must not stay for a later flush.
    EXPECT_FALSE(api().snapshots().isPending(kTelemetry));

    server.on("POST", kTelemetryPath, CannedReply::withStatus(500));
    api().submitZirezuvTelemetry(9);
    // Compares the stored bytes, so the snapshot holds the total and nothing else, and in
    // particular no serial number.
    EXPECT_EQ(*defaults->getData(QLatin1String(kTelemetry)), R"({"totalSpaceFreedBytes":9})");
    EXPECT_TRUE(entries.messages(Log::Level::Error).contains(QStringLiteral("telemetry submission failed; keeping pending snapshot")));
}

// Fault: a status-200 answer whose body was not the service's JSON (a captive portal's page, a
// proxy's error page) counted as "telemetry submitted" and the values were dropped. Such a body is
// a failure: the snapshot is kept for the next try, as for any other failure.
TEST_F(Telemetry, AnAnswerThatIsNotTheServicesJsonIsAFailure)
{
    const struct {
        const char* what;
        CannedReply reply;
        bool delivered;
    } cases[] = {
        {"a login page", CannedReply::ok("<html><body>Sign in to the hotel Wi-Fi</body></html>"), false},
        {"an empty 200", CannedReply::ok(""), false},
        {"cut-off JSON", CannedReply::ok(R"({"ok":tr)"), false},
        {"a JSON object", CannedReply::ok(R"({"ok":true})"), true},
        {"no content", CannedReply::withStatus(204), true},
    };
    // Success depends on the status and the body together: an empty body fails with status 200,
    // but 204 promises no body and counts as delivered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left its snapshot behind. Without this removal the submission
        // would send that one too.
        defaults->remove(QLatin1String(kTelemetry));
        // The captured log keeps growing over the cases, so counts are taken before the submission
        // and only the difference is checked.
        const auto count = [this](Log::Level level, const char* text) { return entries.messages(level).count(QString::fromLatin1(text)); };
        const qsizetype submitted = count(Log::Level::Info, "telemetry submitted successfully");
        const qsizetype kept = count(Log::Level::Error, "telemetry submission failed; keeping pending snapshot");
        server.on("POST", kTelemetryPath, c.reply);
        api().submitZirezuvTelemetry(77);
        EXPECT_EQ(pendingTelemetryTotal(), c.delivered ? std::nullopt : std::optional<qint64>(77));
        EXPECT_EQ(count(Log::Level::Info, "telemetry submitted successfully") - submitted, c.delivered ? 1 : 0);
        EXPECT_EQ(count(Log::Level::Error, "telemetry submission failed; keeping pending snapshot") - kept, c.delivered ? 0 : 1);

        // The flush of a pending snapshot reads the answer the same way.
        pendTelemetry(5);
        api().flushPendingZirezuvTelemetry();
        EXPECT_EQ(pendingTelemetryTotal().has_value(), !c.delivered);
    }
}

TEST_F(Telemetry, CountersThatDoNotFitAreNeverSent)
{
    // Besides the non-finite values, 9.0e9 GB times 1024^3 is about 9.66e18, above the largest
    // qint64 of about 9.22e18; the negative value falls below the smallest. Converting such a
    // double to an integer would be undefined, so no total may come back.
    for (double gb : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 9.0e9, -9.0e9}) {
        defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), gb);
        EXPECT_FALSE(api().totalSpaceFreedBytesFromMetrics()) << gb;
        EXPECT_FALSE(api().zirezuvRankingSnapshotFromMetrics()) << gb;
    }
    // A refused counter also leaves an error in the log, so the missing total can be explained.
    EXPECT_FALSE(entries.messages(Log::Level::Error).isEmpty());
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 1.5);
    defaults->setInt(QStringLiteral("metrics_destroyedFilesCount"), 17);
    defaults->setInt(QStringLiteral("metrics_totalAppsRemoved"), 2);
    // The contributions count comes from the hooks and not from a stored metric: two registered
    // ids give 2.
    hooks.zirezuvRegistered = {QStringLiteral("a"), QStringLiteral("b")};
    const auto s = api().zirezuvRankingSnapshotFromMetrics();
    ASSERT_TRUE(s);
    // 1.5 * 1073741824 = 1610612736, so a gigabyte is counted as 1024^3 bytes.
    EXPECT_EQ(s->totalSpaceFreedBytes, 1610612736);
    EXPECT_EQ(s->filesDestroyedCount, 17);
    EXPECT_EQ(s->appsRemovedCount, 2);
    EXPECT_EQ(s->contributionsCount, 2);
}

using Ranking = Telemetry;

// Ranking is an alias of the Telemetry fixture, so these tests share its helpers but run under a
// suite name of their own.
TEST_F(Ranking, ClosedGatesSendNothingAndDropThePendingSnapshot)
{
    struct Case {
        bool consent;
        bool participate;
    };
    // Covers each combination with at least one gate closed; either one alone must be enough to
    // stop the ranking.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        consent.cleaner = c.consent;
        participate(c.participate);
        pendRanking(1);
        sz::prefs::write(*defaults, sz::prefs::metrics_cachedZirezuvRankingPositions, R"({"ssdSpeedRank":1})");
        api().submitZirezuvRanking(rankingSnapshot(2));
        EXPECT_FALSE(api().snapshots().isPending(kRanking));
        // A closed gate stops the fetch as well, yet the positions cached earlier stay readable.
        EXPECT_EQ(api().fetchZirezuvRankingPositions(), std::nullopt);
        EXPECT_EQ(api().cachedRankingPositions()->ssdSpeedRank, 1);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(Ranking, PendingSnapshotGoesFirstAndOnlyTheLastFailureStays)
{
    participate(true);
    struct Case {
        QList<CannedReply> replies; // pending POST, then the new one
        std::optional<qint64> left;
    };
    // The planted snapshot has total 1 and the new one total 2. What remains depends on the second
    // reply alone: a failed 2 replaces the 1, and a delivered 2 makes a failed 1 obsolete.
    const QList<Case> table = {
        {{CannedReply::ok(), CannedReply::ok()}, std::nullopt},
        {{CannedReply::withStatus(500), CannedReply::ok()}, std::nullopt},
        {{CannedReply::ok(), CannedReply::withStatus(500)}, 2},
        {{CannedReply::withStatus(500), CannedReply::withStatus(500)}, 2},
    };
    for (const Case& c : table) {
        server.clearRequests();
        server.on("POST", kRankingPath, c.replies);
        pendRanking(1);
        api().submitZirezuvRanking(rankingSnapshot(2, 9));
        // Both are posted in every case, even after the first fails.
        ASSERT_EQ(server.requestCount(), 2);
        EXPECT_EQ(server.requests().at(0).json()["totalSpaceFreedBytes"].toInteger(), 1);
        // The planted snapshot has 0 destroyed files, so the 9 can only belong to the new one.
        EXPECT_EQ(server.requests().at(1).json()["filesDestroyedCount"].toInteger(), 9);
        const auto left = api().snapshots().loadRanking();
        EXPECT_EQ(left ? std::optional<qint64>(left->totalSpaceFreedBytes) : std::nullopt, c.left);
    }
    // The requests were cleared at the start of each round, so index 1 is the new snapshot of the
    // last round.
    const QJsonObject body = server.requests().at(1).json().toObject();
    EXPECT_EQ(server.requests().at(1).bodyMemberOrder(),
        (QStringList{"installationId", "appChannel", "identifierType", "app", "appVersion", "country", "totalSpaceFreedBytes",
            "appsRemovedCount", "optimizationsCount", "filesDeletedCount", "contributionsCount", "filesDestroyedCount"}));
    EXPECT_EQ(body["app"].toString(), "Sorvana Dazovur");
    EXPECT_EQ(body["identifierType"].toString(), "hardware");
}

TEST_F(Ranking, PositionsAreCachedAndLoggedWithoutTheInstallationId)
{
    participate(true);
    const QString id = api().installationID();
    const QString path = QStringLiteral("/v1/zirezuv/ranking/me/") + id;
    // An empty object is a valid answer in which no rank is known. It must be returned and cached,
    // not treated as a failure.
    server.on("GET", path, CannedReply::ok("{}"));
    const auto p = api().fetchZirezuvRankingPositions();
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, ZirezuvRankingPositions{});
    EXPECT_EQ(api().cachedRankingPositions(), ZirezuvRankingPositions{});
    EXPECT_EQ(server.requests().at(0).header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
    const QStringList lines = diagnostics.withTag(QStringLiteral("GlobalRanking Debug"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": spaceFreed=#nil, opts=#nil, ssdSpeedGlobal=#nil, ssdSpeedCountry=#nil")));
    // The id is part of the request path, so a log line that quoted the address would give it
    // away.
    EXPECT_FALSE(lines[0].contains(id));

    server.on("GET", path, CannedReply::ok(R"({"totalSpaceFreedRank":3,"ssdSpeedCountryRank":1})"));
    EXPECT_EQ(api().fetchZirezuvRankingPositions()->totalSpaceFreedRank, 3);
    // Ranks missing from the answer are logged as #nil, so only the two that were sent show
    // numbers.
    EXPECT_TRUE(diagnostics.lines().last().endsWith(QStringLiteral("spaceFreed=#3, opts=#nil, ssdSpeedGlobal=#nil, ssdSpeedCountry=#1")));
}

TEST_F(Ranking, PositionsFailuresKeepTheCache)
{
    participate(true);
    const QString path = QStringLiteral("/v1/zirezuv/ranking/me/") + api().installationID();
    // Seeds a rank that none of the replies contains, so a 7 read back later proves that the cache
    // was not overwritten.
    ZirezuvRankingPositions seven;
    seven.totalSpaceFreedRank = 7;
    api().storeCachedRankingPositions(seven);
    // A 204 is a failure here, though it counts as delivered for a telemetry POST, because a fetch
    // needs a body. The other cases are a 304, a rank of the wrong type and a dropped connection.
    const QList<std::pair<CannedReply, QString>> table = {
        {CannedReply::withStatus(204), QStringLiteral("fetchZirezuvRankingPositions: Server returned status 204")},
        {CannedReply::withStatus(304), QStringLiteral("fetchZirezuvRankingPositions: Server returned status 304")},
        {CannedReply::ok(R"({"ssdSpeedRank":"first"})"), QStringLiteral("fetchZirezuvRankingPositions failed: ")},
        {CannedReply::drop(), QStringLiteral("fetchZirezuvRankingPositions failed: ")},
    };
    for (const auto& [reply, line] : table) {
        server.on("GET", path, reply);
        EXPECT_EQ(api().fetchZirezuvRankingPositions(), std::nullopt);
        // Only the start is compared, since the error text after the colon depends on the kind of
        // failure.
        EXPECT_TRUE(diagnostics.lines().last().startsWith(QStringLiteral("[GlobalRanking Debug] ") + line))
            << diagnostics.lines().last().toStdString();
        EXPECT_EQ(api().cachedRankingPositions()->totalSpaceFreedRank, 7);
    }
}

TEST_F(Ranking, WithdrawalDeletesLocallyAndIsConfirmedOnlyByTheServer)
{
    const QString id = api().installationID();
    const QString path = QStringLiteral("/v1/zirezuv/ranking/me/") + id;
    consent.cleaner = false; // a deletion needs no consent
    pendRanking(1);
    api().storeCachedRankingPositions(ZirezuvRankingPositions{});
    // One reply for each attempt: the 500 answers the withdrawal itself, the 503 the first flush
    // and the 200 the second flush.
    server.on("DELETE", path, {CannedReply::withStatus(500), CannedReply::withStatus(503), CannedReply::withStatus(200)});

    api().deleteZirezuvRankingData();
    // The local data goes even though the server answered 500; only the confirmation waits for the
    // server.
    EXPECT_FALSE(api().snapshots().isPending(kRanking));
    EXPECT_FALSE(api().cachedRankingPositions());
    ASSERT_EQ(server.requestsTo(path).size(), 1);
    EXPECT_EQ(server.requests().at(0).method, "DELETE");
    EXPECT_EQ(server.requests().at(0).header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
    QStringList lines = diagnostics.withTag(QStringLiteral("GlobalRanking"));
    ASSERT_EQ(lines.size(), 2);
    // The two local items are the pending snapshot and the cached positions set up above.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[GlobalRanking] Dazovur: Participação desativada. 2 item(ns) de cache local")));
    // The second line reports the server's answer and must not claim completion after a 500.
    EXPECT_FALSE(lines[1].contains(QStringLiteral("concluída"))) << lines[1].toStdString();
    EXPECT_TRUE(api().hasPendingRankingWithdrawal());

    // Retried with the next flush, consent or not, until the service confirms.
    api().flushPendingSnapshots(21600);
    // Two flushes directly after each other both reach the server, so the interval of 21600
    // seconds does not hold back a withdrawal.
    EXPECT_TRUE(api().hasPendingRankingWithdrawal());
    api().flushPendingSnapshots(21600);
    EXPECT_FALSE(api().hasPendingRankingWithdrawal());
    EXPECT_EQ(server.requestsTo(path).size(), 3);
    EXPECT_TRUE(
        diagnostics.lines().last().startsWith(QStringLiteral("[GlobalRanking] Dazovur: Remoção no servidor concluída com status 200.")));

    // Checks both log channels after the failed and the successful attempts, since every one of
    // those requests had the id in its path.
    for (const QString& line : allLogText())
        EXPECT_FALSE(line.contains(id)) << line.toStdString();
    // The same lines reach the service log.
    EXPECT_TRUE(entries.allMessages().contains(lines[0]));
}

TEST_F(Ranking, WithdrawalWithNothingLocalStillAsksAndA404CountsAsDone)
{
    const QString path = QStringLiteral("/v1/zirezuv/ranking/me/") + api().installationID();
    server.on("DELETE", path, CannedReply::withStatus(404));
    api().deleteZirezuvRankingData();
    // With nothing stored the local count is 0, but the server may still hold data, so the request
    // is made all the same.
    EXPECT_TRUE(diagnostics.lines().first().contains(QStringLiteral("Participação desativada. 0 item(ns)")));
    EXPECT_TRUE(diagnostics.lines().last().contains(QStringLiteral("concluída com status 404")));
    // A 404 means there is nothing to delete on the server, so no retry may stay pending.
    EXPECT_FALSE(api().hasPendingRankingWithdrawal());
}

TEST_F(Ranking, CountersWaitWhileTheServiceHasNotConfirmedTheDeletion)
{
    const QString path = QStringLiteral("/v1/zirezuv/ranking/me/") + api().installationID();
    // The first 503 answers the withdrawal, the second the retry made by the next submission, and
    // the success the retry made by the fetch.
    server.on("DELETE", path, {CannedReply::withStatus(503), CannedReply::withStatus(503), CannedReply::ok()});
    server.on("POST", kRankingPath, CannedReply::ok());
    api().deleteZirezuvRankingData();

    participate(true); // the user switches participation on again
    api().submitZirezuvRanking(rankingSnapshot(50));
    // New counters must not reach the server before the old ones are confirmed deleted, as a late
    // deletion could remove them again. The submission therefore stores its 50 and posts nothing.
    EXPECT_TRUE(server.requestsTo(kRankingPath).isEmpty());
    EXPECT_EQ(api().snapshots().loadRanking()->totalSpaceFreedBytes, 50);
    EXPECT_EQ(api().fetchZirezuvRankingPositions(), std::nullopt); // deletion confirmed here

    api().submitZirezuvRanking(rankingSnapshot(60));
    // Once the deletion is confirmed, the stored 50 goes out first and the new 60 follows.
    ASSERT_EQ(server.requestsTo(kRankingPath).size(), 2);
    EXPECT_EQ(server.requestsTo(kRankingPath).at(0).json()["totalSpaceFreedBytes"].toInteger(), 50);
    EXPECT_EQ(server.requestsTo(kRankingPath).at(1).json()["totalSpaceFreedBytes"].toInteger(), 60);
    EXPECT_FALSE(api().snapshots().isPending(kRanking));
}

TEST_F(Ranking, ManagerRankingHasItsOwnConsentAndPendingSlot)
{
    const QString path = QStringLiteral("/v1/manager/ranking");
    sz::prefs::write(*defaults, sz::prefs::managerMetricsParticipateGlobalRanking, true);
    defaults->setData(QLatin1String(kManager), *ManagerRankingSnapshot{1, 1, 1, 1, 1}.encode());
    // The cleaner's consent is still on by default, so an empty server proves that the manager's
    // own gate was used.
    consent.manager = false; // the cleaner's consent is not the manager's
    api().submitManagerRanking(ManagerRankingSnapshot{2, 2, 2, 2, 2});
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(api().snapshots().isPending(kManager));

    consent.manager = true;
    // The refused submission above dropped the pending snapshot, so it has to be planted again for
    // the second part.
    defaults->setData(QLatin1String(kManager), *ManagerRankingSnapshot{1, 1, 1, 1, 1}.encode());
    server.on("POST", path, {CannedReply::ok(), CannedReply::withStatus(500)});
    // The values differ from the planted ones, so the stored 4 below can only come from this
    // snapshot, whose POST got the 500.
    api().submitManagerRanking(ManagerRankingSnapshot{2, 0, 3, 4, 5});
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(0).json()["appsUpdatedCount"].toInteger(), 1);
    const RecordedRequest second = server.requests().at(1);
    EXPECT_EQ(second.bodyMemberOrder(),
        (QStringList{"installationId", "appChannel", "identifierType", "app", "appVersion", "country", "appsUpdatedCount",
            "homebrewUpdatesCount", "appsRemovedCount", "leftoversRemovedBytes", "contributionsCount"}));
    // The manager identifies itself by installation, where the cleaner's requests say hardware.
    EXPECT_EQ(second.json()["identifierType"].toString(), "installation");
    EXPECT_EQ(second.json()["app"].toString(), "Sorvana Manager");
    EXPECT_EQ(api().snapshots().loadManagerRanking()->leftoversRemovedBytes, 4);
    // The throttled flush never sends it.
    server.clearRequests();
    // An interval of 0 rules out the throttle. A manager snapshot is still pending, so no request
    // means that this flush leaves it alone.
    api().flushPendingSnapshots(0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(Ranking, OrderedSequencesNeverOverlapAndRunInTheOrderStarted)
{
    participate(true);
    // Every POST fails, so each sequence leaves its values pending and the next one has something
    // to retry.
    server.on("POST", kRankingPath, CannedReply::withStatus(500));
    // Two sequences started one after the other (a launch sync and a clean-up's submission):
    // the later, newer values are what stays pending.
    const ZirezuvRankingSnapshot launch = rankingSnapshot(100);
    const ZirezuvRankingSnapshot cleanup = rankingSnapshot(200);
    // The snapshot is captured by value because the sequence may run after this statement has
    // ended.
    QFuture<void> a = api().runInOrder([this, launch] { api().submitZirezuvRanking(launch); });
    QFuture<void> b = api().runInOrder([this, cleanup] { api().submitZirezuvRanking(cleanup); });
    ASSERT_TRUE(waitUntil([&] { return a.isFinished() && b.isFinished(); }));
    // Read only after both futures have finished. A 100 here would mean that the older sequence
    // had written last.
    EXPECT_EQ(api().snapshots().loadRanking()->totalSpaceFreedBytes, 200);
    // The second sequence tried the first one's pending values before its own.
    const QList<RecordedRequest> posts = server.requestsTo(kRankingPath);
    // The first sequence posts 100. The second retries that 100 and then posts 200, which makes
    // three requests; overlapping sequences could change the number or the order.
    ASSERT_EQ(posts.size(), 3);
    EXPECT_EQ(posts[0].json()["totalSpaceFreedBytes"].toInteger(), 100);
    EXPECT_EQ(posts[1].json()["totalSpaceFreedBytes"].toInteger(), 100);
    EXPECT_EQ(posts[2].json()["totalSpaceFreedBytes"].toInteger(), 200);
}

} // namespace
} // namespace sz::test
