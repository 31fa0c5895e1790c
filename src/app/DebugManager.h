#pragma once

#include <QByteArray>
#include "platform/SettingsKeys.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>

#include "platform/OutputCapture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace sz {

class Clock;
class Defaults;

// One line stamped with the date: "[2025-01-31 14:05:09 +0000] message", on standard output.
void debugLog(const QString& message);
void debugLog(const QString& message, const Clock& clock);

// The hidden debug mode: typing the keyword switches it on or off. While it is on, everything
// the process writes to standard output and standard error is also appended to the debug log.
// Switching it off offers the log for upload to the maker's service, only with the user's
// privacy consent: the log holds whatever the program printed, the names of the user's files
// among it, and no rule can find every name in free text, so the user is shown exactly the text
// that would go (the home folder written as "~") and it goes only when the user says Send. The
// file is removed after a successful upload and kept otherwise.
//
// The log lives in the application's data folder ("<XDG data>/Sorvana Dazovur/Debug"), never
// beside the installed program, which is read-only.
class DebugManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDebugModeActive READ isDebugModeActive NOTIFY isDebugModeActiveChanged)
    // A log waits for the user's answer, and the lines it would send.
    Q_PROPERTY(bool logUploadOffered READ logUploadOffered NOTIFY logUploadOfferChanged)
    Q_PROPERTY(QStringList offeredLogLines READ offeredLogLines NOTIFY logUploadOfferChanged)
public:
    static constexpr const char* kKeyword = "trace427";
    static constexpr const char* kLogFileName = "SorvanaZirezuv_Debug.log";
    static constexpr const char* kUploadPath = "/api/debug-logs/upload";
    static constexpr int kTypedWindow = 20;

    struct UploadOutcome {
        bool failed = false; // no response at all
        QString error;       // its description when failed
        int status = 0;      // 0: no HTTP status
        QByteArray body;
    };
    using Uploader = std::function<void(const QUrl& url, const QByteArray& jsonBody, std::function<void(const UploadOutcome&)> done)>;

    struct Environment {
        Defaults* defaults = nullptr;              // the standard defaults when null
        QString logFilePath;                       // the data folder's when empty
        std::function<QUrl()> apiHost;             // the maker's service; invalid: no upload
        std::function<bool()> hasPrivacyConsent;   // uploads only while this says yes
        std::function<QVariantMap()> machineFacts; // country, language, model, versions
        Uploader upload;                           // the HTTP POST
        std::function<void(const QString&)> print; // progress lines (standard output)
        QString homeFolder;                        // written as "~" in what is sent; the user's when empty
    };

    explicit DebugManager(Environment environment, QObject* parent = nullptr);
    ~DebugManager() override;

    // Created on first use with the application's environment; creating it starts the capture
    // of standard output and standard error.
    static DebugManager& shared();
    // The application's environment (installed by the scene before the first use).
    static void setSharedEnvironment(Environment environment);

    bool isDebugModeActive() const { return m_active.load(); }
    QString logFilePath() const { return m_env.logFilePath; }
    QString typedString() const { return m_typed; }

    // Main thread. Feeds typed characters to the keyword detector.
    void handleTypedCharacters(const QString& characters);
    Q_INVOKABLE void toggleDebugMode();
    Q_INVOKABLE void deactivateByUser();

    // Captures descriptors 1 and 2 (once per manager).
    void startCapturingOutput();
    // Captures other descriptors instead (tests).
    void startCapturing(std::vector<int> descriptors);

    // Any thread: queues the append of a chunk when the mode is on.
    void appendToLog(const QByteArray& chunk);
    // Queues on the log queue the reading of the log for the user to see before it is sent (with
    // the consent only); logUploadOffered then says it waits for the answer.
    void offerUpload();
    // Main thread: the user's answer. Send uploads the very text offered; Keep leaves the log.
    Q_INVOKABLE void sendOfferedLog();
    Q_INVOKABLE void keepOfferedLog();
    bool logUploadOffered() const { return m_offer.has_value(); }
    QStringList offeredLogLines() const;
    QString offeredLogText() const { return m_offer ? m_offer->text : QString(); }
    // Blocks until the log queue is idle (tests, shutdown).
    void waitForLogQueue();

    // The upload's JSON body (exposed for tests).
    static QByteArray uploadBody(const QString& logContent, const QVariantMap& facts);
    // `text` with every mention of the home folder `home` written "~".
    static QString withHomeAsTilde(QString text, const QString& home);
    // The default machine facts.
    static QVariantMap currentMachineFacts();
    static QString defaultLogFilePath();

signals:
    void isDebugModeActiveChanged();
    void logUploadOfferChanged();

private:
    struct Offer {
        QString text;     // exactly what goes
        qint64 fileBytes; // of the log file it was read from
    };
    void setActive(bool on);
    void toggleOnMain();
    void readForOffer();             // on the log queue
    void upload(const Offer& offer); // on the log queue
    void finishUpload(const UploadOutcome& outcome, qint64 sentSize);
    void print(const QString& line) const;

    Environment m_env;
    std::optional<Offer> m_offer; // main thread
    std::atomic<bool> m_active{false};
    QString m_typed;
    QThreadPool m_logQueue;
    std::unique_ptr<OutputCapture> m_capture;
};

} // namespace sz
