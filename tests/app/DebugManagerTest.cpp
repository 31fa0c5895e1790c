/*
 * Follows a debug log from captured output to the upload body, with DebugManager's server, console
 * and machine facts replaced by lambdas and its log file kept in a scratch folder. Sending takes
 * two steps: offerUpload or deactivateByUser has the log read and offered, then sendOfferedLog or
 * keepOfferedLog gives the user's answer. The offer reaches the main thread as a posted event, so
 * the tests drain the log queue and deliver events between the steps. The fixture's lambdas record
 * into shared lists under one mutex and capture the fixture itself, so a manager must be gone
 * before the fixture is.
 */
#include "app/DebugManager.h"

#include "platform/Defaults.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

using namespace sz;

namespace {

// A file that cannot be opened reads as empty, so a test can poll a path before the file exists.
// An empty result therefore does not prove that the file is there.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A debug manager with a fake server and its own log file; progress lines are collected.
class DebugFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths
        // below an invalid folder.
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. A test that needs an existing log has to write it before the
        // manager reads it.
        logPath = dir.filePath(QStringLiteral("data/Debug/SorvanaZirezuv_Debug.log"));
    }

    // Each call builds a new manager over the same settings and log path, so a second call acts as
    // a restart of the program.
    std::unique_ptr<DebugManager> make()
    {
        DebugManager::Environment env;
        env.defaults = &*defaults;
        env.logFilePath = logPath;
        env.apiHost = [] { return QUrl(QStringLiteral("https://api.example.test/v1/base")); };
        env.hasPrivacyConsent = [this] { return consent; };
        // No machineId is among these facts, and the upload body then says "Unknown" for it.
        env.machineFacts = [] {
            return QVariantMap{{QStringLiteral("country"), QStringLiteral("BR")}, {QStringLiteral("language"), QStringLiteral("pt-BR")},
                {QStringLiteral("machineModel"), QStringLiteral("ThinkPad X1")}, {QStringLiteral("appVersion"), QStringLiteral("1.0.0")},
                {QStringLiteral("macosVersion"), QStringLiteral("Debian GNU/Linux 12 (bookworm)")}};
        };
        env.upload = [this](const QUrl& url, const QByteArray& body, std::function<void(const DebugManager::UploadOutcome&)> done) {
            {
                // The lock ends with this block, before done runs. The outcome handler prints, and
                // print takes the same mutex, which is not recursive: holding it across done could
                // deadlock.
                std::lock_guard g(mutex);
                uploads.append({url, body});
            }
            // The answer comes inside the upload call, so no test has to wait for a real reply. It
            // is read at this moment, so a test may change it between uploads.
            done(answer);
        };
        env.print = [this](const QString& line) {
            std::lock_guard g(mutex);
            printed << line;
        };
        // Copied when the manager is made, unlike consent and answer, which are read at each call.
        // A test must set homeFolder before make().
        env.homeFolder = homeFolder;
        return std::make_unique<DebugManager>(env);
    }

    // Returns a copy taken under the lock, so the caller can search it while another thread goes
    // on printing.
    QStringList printedLines()
    {
        std::lock_guard g(mutex);
        return printed;
    }
    int uploadCount()
    {
        std::lock_guard g(mutex);
        return int(uploads.size());
    }
    // Waits until the log read for the user's answer is offered (false when none came). The
    // offer is posted to the main thread before the reading ends.
    static bool waitForOffer(DebugManager& m)
    {
        // The queue is drained first, so that the offer has been posted by the time the events are
        // delivered. The limit of three rounds lets a case where no offer comes end with false
        // instead of hanging.
        for (int round = 0; round < 3 && !m.logUploadOffered(); ++round) {
            m.waitForLogQueue();
            QCoreApplication::sendPostedEvents();
        }
        return m.logUploadOffered();
    }
    // The upload as it happens when the user has seen the log and said Send.
    static void uploadWithTheUsersAnswer(DebugManager& m)
    {
        // Without consent or without a log file no offer comes; the send is then skipped and only
        // the printed lines tell what happened.
        m.offerUpload();
        if (waitForOffer(m))
            m.sendOfferedLog();
        // The second wait covers work that a job may itself have queued while the first wait was
        // running.
        m.waitForLogQueue();
        m.waitForLogQueue();
    }

    QTemporaryDir dir;
    QString logPath;
    sz::test::ScopedDefaults defaults;
    bool consent = true;
    QString homeFolder; // the user's when empty
    // In order: whether the request itself failed, its error text, the status and the reply's
    // body. The default is a successful 201.
    DebugManager::UploadOutcome answer{false, {}, 201, "{\"ok\":true}"};
    // Guards uploads and printed. Tests read uploads directly only after waiting for the work that
    // could add to it.
    std::mutex mutex;
    QList<std::pair<QUrl, QByteArray>> uploads;
    QStringList printed;
};

} // namespace

TEST_F(DebugFixture, KeywordDetection)
{
    // Each entry of typed is one call of handleTypedCharacters. "hello world trace427" is exactly
    // 20 characters, so the keyword still fits. In the last case "trace" and the alphabet make 31
    // characters, of which only "g" to "z" remain, and the "427" that follows completes nothing.
    struct Case {
        QStringList typed;
        int toggles;
        const char* why;
    } cases[] = {
        {{QStringLiteral("trace427")}, 1, "the keyword"},
        {{QStringLiteral("TRACE427")}, 1, "in capitals"},
        {{QStringLiteral("t"), QStringLiteral("r"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e"), QStringLiteral("4"),
             QStringLiteral("2"), QStringLiteral("7")},
            1, "one key at a time"},
        {{QStringLiteral("hello world trace427")}, 1, "after other text"},
        {{QStringLiteral("trace4x27")}, 0, "broken by another character"},
        {{QStringLiteral("trace427trace427")}, 1, "the first match empties the window, the rest is not a whole keyword"},
        {{QStringLiteral("trace427"), QStringLiteral("trace427")}, 2, "typed twice"},
        {{QStringLiteral("trace"), QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("427")}, 0,
            "the start fell out of the last 20 characters"},
    };
    for (const Case& c : cases) {
        // The mode is persisted, so a case that switched it on would otherwise make the next
        // manager start switched on.
        defaults->remove(QStringLiteral("isDebugModeActive"));
        auto m = make();
        // Attached after construction, so a mode restored from the settings would not count as a
        // toggle.
        QSignalSpy spy(m.get(), &DebugManager::isDebugModeActiveChanged);
        for (const QString& t : c.typed)
            m->handleTypedCharacters(t);
        // Toggles may take effect through the event loop, so pending events are delivered before
        // the signals are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.size(), c.toggles) << c.why;
        EXPECT_LE(m->typedString().size(), 20) << c.why;
    }
}

TEST_F(DebugFixture, TheModeIsPersistedAndRestored)
{
    {
        // The inner scope destroys the first manager before the second is built, which leaves the
        // stored setting as the only way for the mode to pass between them.
        auto m = make();
        EXPECT_FALSE(m->isDebugModeActive());
        m->toggleDebugMode();
        ASSERT_TRUE(sz::test::waitUntil([&] { return m->isDebugModeActive(); }));
        EXPECT_EQ(defaults->getBool(QStringLiteral("isDebugModeActive")), true);
    }
    auto again = make();
    EXPECT_TRUE(again->isDebugModeActive());
}

TEST_F(DebugFixture, CapturedOutputIsEchoedAlwaysAndLoggedOnlyWhileOn)
{
    // A descriptor of our own stands in for standard output: its writes go to `echo.txt`.
    const QString echoPath = dir.filePath(QStringLiteral("echo.txt"));
    // The descriptor must be open on its file before capturing starts, because that file is the
    // target the echo goes to and the one restored at the end.
    const int fd = ::open(QFile::encodeName(echoPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    auto m = make();
    m->startCapturing({fd});
    auto say = [fd](const char* s) { ASSERT_EQ(::write(fd, s, strlen(s)), ssize_t(strlen(s))); };

    say("before the mode\n");
    // The echo is awaited before the mode changes. Otherwise this text could still be in the pipe
    // when the mode goes on, and would be logged.
    ASSERT_TRUE(sz::test::waitUntil([&] { return readFile(echoPath).contains("before the mode"); }));
    m->toggleDebugMode();
    ASSERT_TRUE(sz::test::waitUntil([&] { return m->isDebugModeActive(); }));
    say("while on\n");
    ASSERT_TRUE(sz::test::waitUntil([&] { return readFile(echoPath).contains("while on"); }));
    m->waitForLogQueue();
    // The echo can show up before the chunk is queued for the log, so one drain may come too
    // early; each round drains again before it looks.
    ASSERT_TRUE(sz::test::waitUntil([&] {
        m->waitForLogQueue();
        return readFile(logPath).contains("while on");
    }));
    EXPECT_FALSE(readFile(logPath).contains("before the mode"));

    // This must come before the close: restoring a descriptor number that is already closed could
    // hit some other file that has since received it.
    m.reset(); // gives the descriptor its old target back
    ::close(fd);
    // The log sits in the data folder it was given, created on the first chunk.
    EXPECT_TRUE(QFileInfo(logPath).absolutePath().endsWith(QStringLiteral("/Debug")));
}

TEST_F(DebugFixture, DebugLogLinesCarryTheDate)
{
    sz::test::CapturedDiagnostics lines;
    // The month, minute and second have one digit, so the expected "01", "05" and "09" also check
    // the padding, and UTC gives "+0000".
    sz::test::FakeClock clock(QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9), Qt::UTC));
    debugLog(QStringLiteral("DEBUG MODE ATIVADO"), clock);
    EXPECT_EQ(lines.lines(), QStringList{QStringLiteral("[2025-01-31 14:05:09 +0000] DEBUG MODE ATIVADO")});
}

TEST_F(DebugFixture, SwitchingOffUploadsTheLogAndASuccessRemovesIt)
{
    sz::test::writeFile(logPath, "line one\nline two\n");
    // Stored before make(), so the manager starts switched on; deactivateByUser does nothing when
    // the mode is already off.
    defaults->setBool(QStringLiteral("isDebugModeActive"), true);
    auto m = make();
    m->deactivateByUser();
    ASSERT_TRUE(waitForOffer(*m));
    EXPECT_EQ(uploadCount(), 0) << "nothing goes before the user has seen it";
    // The newline at the end of the log yields no empty third line.
    EXPECT_EQ(m->offeredLogLines(), (QStringList{QStringLiteral("line one"), QStringLiteral("line two")}));
    m->sendOfferedLog();
    // The file is removed after the server's answer has been handled, so the test polls for it and
    // drains the queue in each round.
    ASSERT_TRUE(sz::test::waitUntil([&] {
        m->waitForLogQueue();
        return !QFileInfo::exists(logPath);
    }));
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().first, QUrl(QStringLiteral("https://api.example.test/api/debug-logs/upload")));
    const QJsonObject body = QJsonDocument::fromJson(uploads.first().second).object();
    EXPECT_EQ(body.size(), 7);
    EXPECT_EQ(body.value(QStringLiteral("logContent")).toString(), QStringLiteral("line one\nline two\n"));
    EXPECT_EQ(body.value(QStringLiteral("machineId")).toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(body.value(QStringLiteral("language")).toString(), QStringLiteral("pt-BR"));
    EXPECT_EQ(defaults->getBool(QStringLiteral("isDebugModeActive")), false);
    EXPECT_TRUE(printedLines().contains(QStringLiteral("Status code da resposta: 201")));

    // Off already: nothing is printed or sent.
    const int before = int(printedLines().size());
    m->deactivateByUser();
    QCoreApplication::processEvents();
    m->waitForLogQueue();
    EXPECT_EQ(printedLines().size(), before);
    EXPECT_EQ(uploads.size(), 1);
}

TEST_F(DebugFixture, UploadOutcomes)
{
    // The first two cases stop before the upload, so their 201 is never used. A 500 and a failed
    // request both keep the file; only the successful answer removes it.
    struct Case {
        bool consent;
        bool fileExists;
        DebugManager::UploadOutcome answer;
        bool sent;
        bool fileKept;
        const char* line;
    } cases[] = {
        {false, true, {false, {}, 201, {}}, false, true,
            "Envio do log cancelado: consentimento de privacidade pendente, arquivo de log mantido localmente"},
        {true, false, {false, {}, 201, {}}, false, false, "Arquivo de log não encontrado no caminho: "},
        {true, true, {false, {}, 500, "oops"}, true, true, "Envio falhou, arquivo de log mantido localmente"},
        {true, true, {true, QStringLiteral("Connection refused"), 0, {}}, true, true, "Erro na requisição: Connection refused"},
        {true, true, {false, {}, 201, {}}, true, false, "Arquivo de log removido localmente após envio bem sucedido"},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the file and both records are cleared first; a log kept
        // by one case would otherwise be found by the next.
        QFile::remove(logPath);
        uploads.clear();
        printed.clear();
        if (c.fileExists)
            sz::test::writeFile(logPath, "log\n");
        consent = c.consent;
        answer = c.answer;
        auto m = make();
        uploadWithTheUsersAnswer(*m);
        EXPECT_EQ(!uploads.isEmpty(), c.sent) << c.line;
        EXPECT_EQ(QFileInfo::exists(logPath), c.fileKept && c.fileExists) << c.line;
        const QStringList lines = printedLines();
        EXPECT_EQ(lines.value(0), QStringLiteral("Iniciando envio de log file para a API...")) << c.line;
        // Compared by its start because the line about a missing file goes on with the path, which
        // differs from run to run.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(QString::fromUtf8(c.line)); }))
            << c.line << " in " << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(DebugFixture, OutputWrittenAfterTheUploadReadTheFileIsKept)
{
    // These 10 bytes are what the upload reads. After success only they may go, and the 11 bytes
    // appended meanwhile must remain.
    sz::test::writeFile(logPath, "sent part\n");
    DebugManager::Environment env;
    env.defaults = &*defaults;
    env.logFilePath = logPath;
    env.apiHost = [] { return QUrl(QStringLiteral("https://api.example.test")); };
    env.hasPrivacyConsent = [] { return true; };
    env.print = [](const QString&) {};
    // The server answers after more output reached the file.
    env.upload = [this](const QUrl&, const QByteArray&, std::function<void(const DebugManager::UploadOutcome&)> done) {
        // The file is closed before done is called, so the later bytes are on disk when the
        // manager drops the sent part.
        QFile f(logPath);
        f.open(QIODevice::Append);
        f.write("later part\n");
        f.close();
        done({false, {}, 200, {}});
    };
    DebugManager m(env);
    uploadWithTheUsersAnswer(m);
    EXPECT_EQ(readFile(logPath), QByteArray("later part\n"));
}

// The card says file names, paths and contents are not sent; the log once went without asking
// with the home folder's paths in it (the applications' mime cache, removed Trash and Downloads
// entries). It goes only once the user has seen exactly what goes, the home folder as "~".
TEST_F(DebugFixture, TheLogGoesOnlyAsShownAndHoldsNoHomePath)
{
    const QString home = QStringLiteral("/home/alice");
    // The last line tests where the home path ends: before a comma it becomes "~", but
    // "/home/alicebob" and "/home/alice.old" are other names and stay whole.
    const QByteArray log = "[Maintenance] counted /home/alice/.local/share/applications/mimeinfo.cache\n"
                           "[TrashDownloads] removed: path=/home/alice/Downloads/tax return.pdf, bytes=10\n"
                           "home /home/alice, not /home/alicebob/x nor /home/alice.old\n";
    sz::test::writeFile(logPath, log);
    defaults->setBool(QStringLiteral("isDebugModeActive"), true);
    const QString shown = DebugManager::withHomeAsTilde(QString::fromUtf8(log), home);
    EXPECT_EQ(shown,
        QStringLiteral("[Maintenance] counted ~/.local/share/applications/mimeinfo.cache\n"
                       "[TrashDownloads] removed: path=~/Downloads/tax return.pdf, bytes=10\n"
                       "home ~, not /home/alicebob/x nor /home/alice.old\n"));

    // The manager of a user whose home is that folder: Don't Send keeps the log and sends nothing.
    homeFolder = home;
    auto m = make();
    m->deactivateByUser();
    ASSERT_TRUE(waitForOffer(*m));
    EXPECT_EQ(m->offeredLogText(), shown);
    m->keepOfferedLog();
    EXPECT_FALSE(m->logUploadOffered());
    m->waitForLogQueue();
    EXPECT_EQ(uploadCount(), 0);
    // Only the offered text has the home folder replaced; the file on disk keeps its full paths.
    EXPECT_EQ(readFile(logPath), log) << "kept as it was";

    // Send: the body carries the text shown, and no home path.
    uploadWithTheUsersAnswer(*m);
    ASSERT_EQ(uploadCount(), 1);
    const QString sent = QJsonDocument::fromJson(uploads.first().second).object().value(QStringLiteral("logContent")).toString();
    EXPECT_EQ(sent, shown);
    // Searched with a slash and, below, with a comma, because the bare "/home/alice" still occurs
    // rightly in the two longer names.
    EXPECT_FALSE(QString::fromUtf8(uploads.first().second).contains(QStringLiteral("/home/alice/")));
    EXPECT_FALSE(QString::fromUtf8(uploads.first().second).contains(QStringLiteral("/home/alice,")));
}
