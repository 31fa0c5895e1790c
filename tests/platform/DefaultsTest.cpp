#include "platform/Defaults.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSize>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

using sz::Defaults;

namespace {

QString freshPath(const char* name)
{
    const QString dir = sz::test::homeDir() + QStringLiteral("/defaults-") + QString::fromUtf8(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
}

} // namespace

TEST(Defaults, TypesSurviveARestart)
{
    const QString path = freshPath("types");
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'765'000'000'123, Qt::UTC);
    const qint64 big = std::numeric_limits<qint64>::max() - 7;
    {
        Defaults d(path);
        d.setBool("flag", true);
        d.setInt("count", 42);
        d.setInt("big", big);
        d.setDouble("ratio", 0.1);
        d.setDouble("whole", 3.0);
        d.setString("name", QStringLiteral("Sorvana ✓"));
        d.setString("empty", QString());
        d.setData("blob", QByteArray("\x00\x01\xff", 3));
        d.setDate("when", when);
        d.setArray("list", {1, QStringLiteral("two"), false});
        d.setDictionary("dict", {{"a", 1.5}, {"b", QVariantList{true}}});
        d.flush();
    }
    Defaults d(path);
    EXPECT_EQ(d.kind("flag"), Defaults::Kind::Bool);
    EXPECT_EQ(d.getBool("flag"), true);
    EXPECT_EQ(d.kind("count"), Defaults::Kind::Integer);
    EXPECT_EQ(d.getInt("count"), 42);
    EXPECT_EQ(d.getInt("big"), big);
    EXPECT_EQ(d.getDouble("ratio"), 0.1);
    EXPECT_EQ(d.kind("whole"), Defaults::Kind::Double);
    EXPECT_EQ(d.getString("name"), QStringLiteral("Sorvana ✓"));
    EXPECT_EQ(d.kind("empty"), Defaults::Kind::String);
    EXPECT_EQ(d.getData("blob"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(d.getDate("when"), when);
    const QVariantList list = d.getArray("list").value();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(list[1].toString(), QStringLiteral("two"));
    EXPECT_EQ(list[2].metaType().id(), QMetaType::Bool);
    const QVariantMap dict = d.getDictionary("dict").value();
    EXPECT_EQ(dict.value("a").toDouble(), 1.5);
    EXPECT_EQ(dict.value("b").toList().value(0).metaType().id(), QMetaType::Bool);
}

TEST(Defaults, AbsentIsNotTheSameAsAnotherType)
{
    Defaults d;
    EXPECT_EQ(d.kind("x"), Defaults::Kind::Absent);
    EXPECT_FALSE(d.contains("x"));
    d.setString("x", QStringLiteral("true"));
    EXPECT_TRUE(d.contains("x"));
    EXPECT_EQ(d.getBool("x"), std::nullopt); // stored, but not a Boolean
    EXPECT_EQ(d.kind("x"), Defaults::Kind::String);
    EXPECT_TRUE(d.boolOr("x", true));
    d.setBool("b", false);
    EXPECT_EQ(d.getInt("b"), std::nullopt);
    EXPECT_FALSE(d.boolOr("b", true)); // a stored false is not the default
    d.setInt("n", 7);
    EXPECT_EQ(d.getDouble("n"), 7.0); // integers read as doubles
    EXPECT_EQ(d.getBool("n"), std::nullopt);
    d.remove("n");
    EXPECT_EQ(d.kind("n"), Defaults::Kind::Absent);
    EXPECT_FALSE(d.setValue("bad", QVariant::fromValue(QSize(1, 2))));
    EXPECT_FALSE(d.contains("bad"));
}

TEST(Defaults, ChangeSignalArrivesOnTheMainThread)
{
    Defaults d;
    QSignalSpy spy(&d, &Defaults::changed);
    d.setInt("a", 1);
    d.setInt("a", 1); // unchanged: no signal
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().value(0).toString(), QStringLiteral("a"));

    QThread* mainThread = QThread::currentThread();
    QThread* seenOn = nullptr;
    QObject::connect(&d, &Defaults::changed, &d, [&] { seenOn = QThread::currentThread(); });
    std::thread worker([&] { d.setString("b", QStringLiteral("from worker")); });
    worker.join();
    EXPECT_EQ(d.getString("b"), QStringLiteral("from worker")); // visible at once
    ASSERT_TRUE(sz::test::waitUntil([&] { return spy.count() == 1; }));
    EXPECT_EQ(seenOn, mainThread);
}

TEST(Defaults, ConcurrentReadersAndWritersAgree)
{
    const QString path = freshPath("concurrent");
    Defaults d(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                d.setInt(QStringLiteral("k%1").arg(t), i);
                (void)d.getInt(QStringLiteral("k%1").arg((t + 1) % 4));
            }
        });
    for (auto& th : threads)
        th.join();
    d.flush();
    Defaults reread(path);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(reread.getInt(QStringLiteral("k%1").arg(t)), 499);
}

TEST(Defaults, AnUnreadableFileIsKeptAsideAndStartsEmpty)
{
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"garbage", QByteArray("{ not json")},
        {"wrong-layout", QByteArray("[1,2,3]")},
        {"bad-tag", QByteArray(R"({"values": {"k": {"int": "twelve"}}})")},
    };
    for (const auto& c : cases) {
        const QString path = freshPath(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        sz::test::CapturedDiagnostics diagnostics;
        Defaults d(path);
        EXPECT_TRUE(d.keys().isEmpty()) << c.name;
        const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                      .entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.name;
        QFile kept(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.content) << c.name;
        EXPECT_EQ(diagnostics.withTag(QStringLiteral("Defaults")).size(), 1) << c.name;

        // The store works from there on and writes a fresh file.
        d.setBool("fresh", true);
        d.flush();
        EXPECT_EQ(Defaults(path).getBool("fresh"), true);
    }
}

TEST(Defaults, AWriterKilledMidWriteLeavesAWholeFile)
{
    const QString path = freshPath("killed");
    const QByteArray filler(200'000, 'x');
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Defaults d(path);
            for (int i = 0;; ++i) {
                d.setString(QStringLiteral("filler"), QString::fromLatin1(filler) + QString::number(i));
                d.setInt(QStringLiteral("i"), i);
                d.flush();
            }
        }
        usleep(useconds_t(40'000 + round * 37'000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        QFile f(path);
        if (!f.exists())
            continue; // killed before the first write finished
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        ASSERT_EQ(err.error, QJsonParseError::NoError) << "round " << round;
        Defaults reread(path);
        EXPECT_TRUE(reread.getInt(QStringLiteral("i")).has_value());
        EXPECT_TRUE(reread.getString(QStringLiteral("filler")).value_or(QString()).startsWith(QLatin1String("xxx")));
    }
}

TEST(Defaults, EncodingRejectsValuesItCannotKeep)
{
    bool ok = true;
    Defaults::encode(QVariant::fromValue(std::numeric_limits<qulonglong>::max()), &ok);
    EXPECT_FALSE(ok);
    Defaults::encode(QVariant(std::numeric_limits<double>::infinity()), &ok);
    EXPECT_TRUE(ok);
    const QVariant back = Defaults::decode(Defaults::encode(QVariant(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isinf(back.toDouble()) && back.toDouble() < 0);
}
