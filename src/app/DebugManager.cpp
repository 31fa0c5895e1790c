/*
 * Switches the debug mode when a keyword is typed, copies the process's output to a log file while
 * it is on, and takes that log through the user's answer to an upload. Captured chunks reach
 * appendToLog, and the work on the file runs on m_logQueue, whose single thread keeps appends,
 * reads and removals in order. Switching off leads through offerUpload and readForOffer to
 * m_offer, which is set back on the main thread. From there sendOfferedLog leads to upload and
 * finishUpload, while keepOfferedLog just drops the offer.
 */
#include "app/DebugManager.h"
#include "platform/PrivateFiles.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/SystemLocale.h"

#include <QPointer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTextBoundaryFinder>

#include <cstdio>
#include <mutex>

namespace sz {

namespace {

// Guards g_sharedEnv, which shared() copies once, when it makes the manager.
std::mutex g_envMutex;
std::optional<DebugManager::Environment> g_sharedEnv;

QString dateStamp(const Clock& clock)
{
    // The default description of a date: UTC, "2025-01-31 14:05:09 +0000".
    return clock.now().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

// Counts characters as a reader sees them, so a letter with a combining accent is one. The finder
// starts at 0, so each boundary it reports is the end of a character: "abc" gives 3 and appends 1,
// 2, 3. `boundaries` may be null.
int graphemeCount(const QString& s, QList<qsizetype>* boundaries)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    int count = 0;
    while (f.toNextBoundary() != -1) {
        if (boundaries)
            boundaries->append(f.position());
        ++count;
    }
    return count;
}

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error too, instead of being
    // held for a next call. The decoding happens on conversion to QString, so hasError() means
    // something only after that line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString firmwareModel()
{
    QFile f(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("--");
    const QString s = QString::fromUtf8(f.readAll()).trimmed();
    return s.isEmpty() ? QStringLiteral("--") : s;
}

} // namespace

void debugLog(const QString& message, const Clock& clock) { Log::diagnostic(dateStamp(clock), message); }
void debugLog(const QString& message) { debugLog(message, Clock::system()); }

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

QString DebugManager::defaultLogFilePath()
{
    // Only builds the path; appendToLog makes the folder when there is something to write.
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share/sorvana-dazovur");
    return base + QStringLiteral("/Debug/") + QLatin1String(kLogFileName);
}

QVariantMap DebugManager::currentMachineFacts()
{
    QVariantMap facts;
    const QLocale locale = QLocale::system();
    const QString country = locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
    facts.insert(QStringLiteral("country"), country.isEmpty() ? QStringLiteral("Unknown") : country);
    // value(0) is an empty string when the list is empty, and the locale's own language is then
    // the fallback.
    QString language = SystemLocale::shared().preferredLanguages().value(0);
    if (language.isEmpty() && locale.language() != QLocale::AnyLanguage)
        language = QLocale::languageToCode(locale.language());
    facts.insert(QStringLiteral("language"), language.isEmpty() ? QStringLiteral("Unknown") : language);
    facts.insert(QStringLiteral("machineModel"), firmwareModel());
    const QString version = QCoreApplication::applicationVersion();
    facts.insert(QStringLiteral("appVersion"), version.isEmpty() ? QStringLiteral("Unknown") : version);
    // uploadBody reads the system's name under this key, so the key must stay the same in both
    // places.
    facts.insert(QStringLiteral("macosVersion"), QSysInfo::prettyProductName());
    return facts;
}

// Reads a fixed set of keys: a fact that is missing or empty goes as "Unknown", and other entries
// in `facts` are ignored.
QByteArray DebugManager::uploadBody(const QString& logContent, const QVariantMap& facts)
{
    auto fact = [&](const char* key) {
        const QString v = facts.value(QLatin1String(key)).toString();
        return v.isEmpty() ? QStringLiteral("Unknown") : v;
    };
    QJsonObject o;
    o.insert(QStringLiteral("logContent"), logContent);
    o.insert(QStringLiteral("machineId"), QStringLiteral("Unknown"));
    o.insert(QStringLiteral("country"), fact("country"));
    o.insert(QStringLiteral("language"), fact("language"));
    o.insert(QStringLiteral("machineModel"), fact("machineModel"));
    o.insert(QStringLiteral("appVersion"), fact("appVersion"));
    o.insert(QStringLiteral("macosVersion"), fact("macosVersion"));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString DebugManager::withHomeAsTilde(QString text, const QString& home)
{
    // Cleaning drops a trailing slash, which would otherwise keep "/home/u/" from matching a bare
    // "/home/u". An empty or root folder is refused below, since replacing "/" would spoil every
    // path in the text.
    QString folder = QDir::cleanPath(home);
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return text;
    // The folder itself, or a path below it: not a longer name that starts the same way.
    static const QString kNameCharacters = QStringLiteral("[^/\\s\"'`:;,()\\[\\]{}<>|=]");
    // The lookahead lets a match stand only before a separator or the end of the text: with home
    // "/home/u", "/home/u/a.txt" becomes "~/a.txt" while "/home/u2" stays.
    const QRegularExpression mention(QRegularExpression::escape(folder) + QStringLiteral("(?!") + kNameCharacters + QLatin1Char(')'));
    return text.replace(mention, QStringLiteral("~"));
}

QStringList DebugManager::offeredLogLines() const
{
    if (!m_offer)
        return {};
    // A final newline leaves one empty piece after the split, so "a\nb\n" is shown as two lines
    // and not three.
    QStringList lines = m_offer->text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

DebugManager::DebugManager(Environment environment, QObject* parent) : QObject(parent), m_env(std::move(environment))
{
    // Fills in the defaults, machine facts and paths the environment left out. The other callbacks
    // may stay empty, so they are tested where they are used.
    if (!m_env.defaults)
        m_env.defaults = &Defaults::standard();
    if (m_env.homeFolder.isEmpty())
        m_env.homeFolder = QDir::homePath();
    if (m_env.logFilePath.isEmpty())
        m_env.logFilePath = defaultLogFilePath();
    if (!m_env.machineFacts)
        m_env.machineFacts = &DebugManager::currentMachineFacts;
    // One thread means one job at a time, in the order started; the removal in finishUpload relies
    // on this to keep later output. The thread does not expire while idle.
    m_logQueue.setMaxThreadCount(1);
    m_logQueue.setExpiryTimeout(-1);
    m_active.store(sz::prefs::read(*m_env.defaults, sz::prefs::isDebugModeActive));
}

DebugManager::~DebugManager()
{
    // The capture's callback calls appendToLog on this object, so it goes first. Waiting then lets
    // queued jobs that use `this` finish while the members still exist.
    m_capture.reset();
    m_logQueue.waitForDone();
}

void DebugManager::setSharedEnvironment(Environment environment)
{
    // Takes effect only before the first shared(): the manager made there keeps its own copy of
    // the environment.
    std::lock_guard g(g_envMutex);
    g_sharedEnv = std::move(environment);
}

DebugManager& DebugManager::shared()
{
    // Made once, even when several threads call at the same time, and never deleted, so the
    // destructor does not run for this instance at exit.
    static DebugManager* manager = [] {
        Environment env;
        {
            std::lock_guard g(g_envMutex);
            if (g_sharedEnv)
                env = *g_sharedEnv;
        }
        auto* m = new DebugManager(std::move(env));
        m->startCapturingOutput();
        return m;
    }();
    return *manager;
}

void DebugManager::print(const QString& line) const
{
    if (m_env.print) {
        m_env.print(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Pushes the line to the descriptor at once rather than leaving it in the stdio buffer.
    std::fflush(stdout);
}

void DebugManager::startCapturingOutput() { startCapturing({1, 2}); }

void DebugManager::startCapturing(std::vector<int> descriptors)
{
    // A second call is ignored, even when it names other descriptors.
    if (m_capture)
        return;
    m_capture = std::make_unique<OutputCapture>(std::move(descriptors), [this](const QByteArray& chunk) { appendToLog(chunk); });
}

void DebugManager::appendToLog(const QByteArray& chunk)
{
    // Chunks that arrive while the mode is off are dropped, but one already queued is still
    // written if the mode goes off meanwhile.
    if (!m_active.load())
        return;
    const QString path = m_env.logFilePath;
    m_logQueue.start([path, chunk] {
        if (!privatefiles::makeOwnFolder(QFileInfo(path).absolutePath()))
            return;
        QFile f(path);
        // These permissions apply only when open creates the file; one already there keeps its
        // own, which is why its handle also goes to narrowFile.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        privatefiles::narrowFile(f.handle());
        f.write(chunk);
    });
}

void DebugManager::waitForLogQueue() { m_logQueue.waitForDone(); }

void DebugManager::handleTypedCharacters(const QString& characters)
{
    // Lowering the case lets the keyword match however it was typed, so kKeyword itself must be in
    // lower case.
    m_typed += characters.toLower();
    QList<qsizetype> ends;
    const int count = graphemeCount(m_typed, &ends);
    if (count > kTypedWindow) {
        // `ends` holds where each character ends: keep what follows the end of the one that
        // falls out of the window.
        m_typed = m_typed.mid(ends.at(count - kTypedWindow - 1));
    }
    if (m_typed.contains(QLatin1String(kKeyword))) {
        // Without this the keyword would still be in the window at the next key and toggle the
        // mode again.
        m_typed.clear();
        toggleDebugMode();
    }
}

void DebugManager::setActive(bool on)
{
    // exchange sets the value and returns the old one in a single step, so setting the same state
    // again neither writes the preference nor signals.
    if (m_active.exchange(on) == on)
        return;
    sz::prefs::write(*m_env.defaults, sz::prefs::isDebugModeActive, on);
    emit isDebugModeActiveChanged();
}

void DebugManager::toggleDebugMode()
{
    // The QPointer turns null if the manager is destroyed before the posted call runs. The new
    // state is worked out in that call, so two toggles in a row end where they began.
    QPointer<DebugManager> self(this);
    MainThread::post([self] {
        if (!self)
            return;
        self->toggleOnMain();
    });
}

void DebugManager::toggleOnMain()
{
    setActive(!m_active.load());
    if (m_active.load()) {
        debugLog(QStringLiteral("DEBUG MODE ATIVADO"));
        return;
    }
    debugLog(QStringLiteral("DEBUG MODE DESATIVADO"));
    offerUpload();
}

void DebugManager::deactivateByUser()
{
    QPointer<DebugManager> self(this);
    MainThread::post([self] {
        // Checked when the call runs: if the mode is already off, there is no second offer.
        if (!self || !self->m_active.load())
            return;
        // Printed while the mode is still on, because appendToLog drops what reaches it
        // afterwards.
        debugLog(QStringLiteral("DEBUG MODE DESATIVADO PELO USUARIO"));
        self->setActive(false);
        self->offerUpload();
    });
}

void DebugManager::offerUpload()
{
    // Queued behind the appends already waiting, so the text read includes them.
    m_logQueue.start([this] { readForOffer(); });
}

void DebugManager::sendOfferedLog()
{
    if (!m_offer)
        return;
    // Copied and cleared before the upload is queued: a second Send finds no offer, and the job
    // works on its own copy of the text shown.
    const Offer offer = *m_offer;
    m_offer.reset();
    emit logUploadOfferChanged();
    m_logQueue.start([this, offer] { upload(offer); });
}

void DebugManager::keepOfferedLog()
{
    if (!m_offer)
        return;
    m_offer.reset();
    emit logUploadOfferChanged();
    print(QStringLiteral("Envio do log cancelado pelo usuário, arquivo de log mantido localmente"));
}

void DebugManager::readForOffer()
{
    print(QStringLiteral("Iniciando envio de log file para a API..."));
    // A missing callback counts as no consent.
    if (!m_env.hasPrivacyConsent || !m_env.hasPrivacyConsent()) {
        // Nothing leaves the machine without the user's consent; the log stays for later.
        print(QStringLiteral("Envio do log cancelado: consentimento de privacidade pendente, arquivo de log mantido localmente"));
        return;
    }
    const QString path = m_env.logFilePath;
    QFile file(path);
    if (!file.exists()) {
        print(QStringLiteral("Arquivo de log não encontrado no caminho: ") + path);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        print(QStringLiteral("Erro ao ler conteúdo do arquivo de log"));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // One invalid byte is enough for no offer to be made; the file stays as it is.
    const std::optional<QString> content = strictUtf8(bytes);
    if (!content) {
        print(QStringLiteral("Erro ao ler conteúdo do arquivo de log"));
        return;
    }
    // Shown to the user as it would go; nothing leaves before the answer.
    const Offer offer{withHomeAsTilde(*content, m_env.homeFolder), bytes.size()};
    QPointer<DebugManager> self(this);
    MainThread::post([self, offer] {
        if (!self)
            return;
        self->m_offer = offer;
        emit self->logUploadOfferChanged();
    });
}

void DebugManager::upload(const Offer& offer)
{
    // Only the path, query and fragment are replaced, so scheme, host and port come from apiHost.
    QUrl url = m_env.apiHost ? m_env.apiHost() : QUrl();
    if (url.isValid() && !url.host().isEmpty()) {
        url.setPath(QLatin1String(kUploadPath));
        url.setQuery(QString());
        url.setFragment(QString());
    }
    if (!url.isValid() || url.host().isEmpty() || !m_env.upload) {
        print(QStringLiteral("URL da API inválida"));
        return;
    }
    // Asked again because the answer may have changed since the log was read for the offer.
    if (!m_env.hasPrivacyConsent || !m_env.hasPrivacyConsent()) {
        print(QStringLiteral("Envio do log cancelado: consentimento de privacidade pendente, arquivo de log mantido localmente"));
        return;
    }
    const QByteArray body = uploadBody(offer.text, m_env.machineFacts());
    // The size of the file as read, not of the text sent, which is shorter once the home folder is
    // "~". finishUpload uses it as an offset into the file.
    const qint64 sent = offer.fileBytes;
    m_env.upload(url, body, [this, sent](const UploadOutcome& outcome) { finishUpload(outcome, sent); });
}

void DebugManager::finishUpload(const UploadOutcome& outcome, qint64 sentSize)
{
    if (outcome.failed) {
        print(QStringLiteral("Erro na requisição: ") + outcome.error);
        return;
    }
    // Without an HTTP status nothing is known to have arrived, so the log is kept.
    if (outcome.status == 0)
        return;
    print(QStringLiteral("Status code da resposta: ") + QString::number(outcome.status));
    if (!outcome.body.isEmpty())
        if (const std::optional<QString> text = strictUtf8(outcome.body))
            print(QStringLiteral("Corpo da resposta: ") + *text);
    if (outcome.status < 200 || outcome.status > 299) {
        print(QStringLiteral("Envio falhou, arquivo de log mantido localmente"));
        return;
    }
    // The removal runs in order with the appends: output written after the upload read the file
    // is kept for the next upload instead of being lost with it.
    const QString path = m_env.logFilePath;
    m_logQueue.start([this, path, sentSize] {
        QFile f(path);
        QByteArray tail;
        if (f.open(QIODevice::ReadOnly)) {
            // If 1000 bytes were read for the offer and the file now holds 1300, the last 300 are
            // kept.
            if (f.size() > sentSize) {
                f.seek(sentSize);
                tail = f.readAll();
            }
            f.close();
        }
        bool ok = false;
        QString why;
        if (tail.isEmpty()) {
            ok = f.remove();
            why = f.errorString();
        } else {
            // The tail takes the place of the whole file, so the part already sent is not offered
            // again.
            ok = privatefiles::writeFile(path, tail, &why);
        }
        if (ok)
            print(QStringLiteral("Arquivo de log removido localmente após envio bem sucedido"));
        else
            print(QStringLiteral("Erro ao remover arquivo de log: ") + why);
    });
}

} // namespace sz
