#include "platform/Defaults.h"
#include "platform/PrivateFiles.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz {

namespace {

std::atomic<Defaults*> g_standard{nullptr};
std::once_flag g_standardOnce;
Defaults* g_ownedStandard = nullptr;

quint64 nextInstanceId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1);
}

QString isoDate(const QDateTime& d) { return d.toUTC().toString(Qt::ISODateWithMs); }

} // namespace

Defaults::Defaults(QString filePath, QObject* parent)
    : QObject(parent), m_path(std::move(filePath)), m_instanceId(nextInstanceId()), m_openedAt(qint64(::time(nullptr)))
{
    if (!m_path.isEmpty()) {
        load();
        m_writer = std::jthread([this](std::stop_token st) { writerLoop(st); });
    }
}

Defaults::~Defaults()
{
    if (m_writer.joinable()) {
        m_writer.request_stop();
        m_writeCv.notify_all();
        m_writer.join();
    }
}

QString Defaults::homeDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home);
    // A relative $HOME would put the settings wherever the program was started.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir
        && QDir::isAbsolutePath(QFile::decodeName(found->pw_dir)))
        return QDir::cleanPath(QFile::decodeName(found->pw_dir));
    return QDir::rootPath();
}

namespace {
QString xdgBase(const char* variable, const char* belowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return Defaults::homeDirectory() + QLatin1String(belowHome);
}
} // namespace

QString Defaults::configHome() { return xdgBase("XDG_CONFIG_HOME", "/.config"); }
QString Defaults::dataHome() { return xdgBase("XDG_DATA_HOME", "/.local/share"); }

QString Defaults::standardFilePath()
{
    return configHome() + QLatin1Char('/') + QLatin1String(kDomain) + QStringLiteral(".json");
}

Defaults& Defaults::standard()
{
    if (Defaults* d = g_standard.load(std::memory_order_acquire))
        return *d;
    std::call_once(g_standardOnce, [] {
        if (g_standard.load())
            return;
        g_ownedStandard = new Defaults(standardFilePath());
        g_standard.store(g_ownedStandard, std::memory_order_release);
        // The shared instance lives to the end of the run; what it still has to write goes out
        // before the process ends.
        std::atexit([] { g_ownedStandard->flush(); });
    });
    return *g_standard.load(std::memory_order_acquire);
}

void Defaults::setStandard(Defaults* instance)
{
    if (!instance) {
        if (!g_ownedStandard)
            g_ownedStandard = new Defaults(standardFilePath());
        instance = g_ownedStandard;
    }
    g_standard.store(instance, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------------
// Tagged JSON form of a value: {"bool": true}, {"int": "42"}, {"double": 1.5}, {"string": "x"},
// {"data": "<base64>"}, {"date": "<ISO 8601 UTC>"}, {"array": [...]}, {"dict": {...}}.
// Integers are written as text so 64-bit values survive exactly.

QJsonValue Defaults::encode(const QVariant& v, bool* ok)
{
    bool good = true;
    QJsonObject o;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        o.insert(QStringLiteral("bool"), v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        o.insert(QStringLiteral("int"), QString::number(v.toLongLong()));
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            good = false;
            break;
        }
        o.insert(QStringLiteral("int"), QString::number(qint64(u)));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            o.insert(QStringLiteral("double"), QStringLiteral("nan"));
        else if (std::isinf(d))
            o.insert(QStringLiteral("double"), d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
        else
            o.insert(QStringLiteral("double"), d);
        break;
    }
    case QMetaType::QString:
        o.insert(QStringLiteral("string"), v.toString());
        break;
    case QMetaType::QByteArray:
        o.insert(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        o.insert(QStringLiteral("date"), isoDate(v.toDateTime()));
        break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray a;
        for (const QVariant& e : v.toList()) {
            bool eok = true;
            a.append(encode(e, &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("array"), a);
        break;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject m;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool eok = true;
            m.insert(it.key(), encode(it.value(), &eok));
            good = good && eok;
        }
        o.insert(QStringLiteral("dict"), m);
        break;
    }
    default:
        good = false;
    }
    if (ok)
        *ok = good;
    return good ? QJsonValue(o) : QJsonValue();
}

QVariant Defaults::decode(const QJsonValue& jv, bool* ok)
{
    auto fail = [&] {
        if (ok)
            *ok = false;
        return QVariant();
    };
    if (ok)
        *ok = true;
    if (!jv.isObject())
        return fail();
    const QJsonObject o = jv.toObject();
    if (o.size() != 1)
        return fail();
    const QString tag = o.begin().key();
    const QJsonValue x = o.begin().value();
    if (tag == QLatin1String("bool") && x.isBool())
        return QVariant(x.toBool());
    if (tag == QLatin1String("int") && x.isString()) {
        bool good = false;
        const qlonglong n = x.toString().toLongLong(&good);
        return good ? QVariant(n) : fail();
    }
    if (tag == QLatin1String("double")) {
        if (x.isDouble())
            return QVariant(x.toDouble());
        const QString s = x.toString();
        if (s == QLatin1String("nan"))
            return QVariant(std::nan(""));
        if (s == QLatin1String("inf"))
            return QVariant(HUGE_VAL);
        if (s == QLatin1String("-inf"))
            return QVariant(-HUGE_VAL);
        return fail();
    }
    if (tag == QLatin1String("string") && x.isString())
        return QVariant(x.toString());
    if (tag == QLatin1String("data") && x.isString()) {
        auto r = QByteArray::fromBase64Encoding(x.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return r ? QVariant(*r) : fail();
    }
    if (tag == QLatin1String("date") && x.isString()) {
        QDateTime d = QDateTime::fromString(x.toString(), Qt::ISODateWithMs);
        return d.isValid() ? QVariant(d) : fail();
    }
    if (tag == QLatin1String("array") && x.isArray()) {
        QVariantList list;
        for (const QJsonValue& e : x.toArray()) {
            bool eok = true;
            QVariant ev = decode(e, &eok);
            if (!eok)
                return fail();
            list.append(ev);
        }
        return QVariant(list);
    }
    if (tag == QLatin1String("dict") && x.isObject()) {
        QVariantMap map;
        const QJsonObject m = x.toObject();
        for (auto it = m.begin(); it != m.end(); ++it) {
            bool eok = true;
            QVariant ev = decode(it.value(), &eok);
            if (!eok)
                return fail();
            map.insert(it.key(), ev);
        }
        return QVariant(map);
    }
    return fail();
}

// ---------------------------------------------------------------------------------------------

namespace {

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Makes the missing folders of `folder` owner-only, as the base directory rules ask; a folder
// that exists (the user's ~/.config) is left as the user has it.
void makeMissingFolders(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        privatefiles::makeOwnFolder(folder);
}

enum class ReadOutcome { Read, Missing, Failed };

// The whole file, or why it could not be had. A file that is not there is not a failure.
ReadOutcome readWholeFile(const QString& path, QByteArray& out, QString& error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) // no file there (ENOTDIR: a folder on the way is not one)
            return ReadOutcome::Missing;
        error = errnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(qsizetype(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got > 0) {
            out.append(buf, got);
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        error = errnoText(errno);
        ::close(fd);
        return ReadOutcome::Failed;
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// Replaces `path` with `bytes` or leaves it as it was: a new file beside it, written and synced,
// renamed over the old one, and the folder synced. On failure `error` says which step failed and
// why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, const QString& modeFrom = {}, bool syncFolder = true)
{
    const QFileInfo fi(path);
    const QString dir = fi.absolutePath();
    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(dir) + "/." + QFile::encodeName(fi.fileName()) + ".tmp-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privatefiles::kNewFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = QStringLiteral("cannot create a file in %1: %2").arg(dir, errnoText(errno));
        return false;
    }
    auto fail = [&](const QString& step) {
        error = step + QStringLiteral(": ") + errnoText(errno);
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return false;
    };
    // The file is the user's alone (it holds the installation ID and keys the user set). One that
    // replaces another keeps that one's mode where it is stricter (side files take the settings
    // file's).
    struct stat st{};
    if (::stat(modeFrom.isEmpty() ? target.constData() : QFile::encodeName(modeFrom).constData(), &st) == 0)
        ::fchmod(fd, privatefiles::fileMode(st.st_mode & 07777));
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(temporary)));
        done += n;
    }
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("cannot sync %1").arg(QFile::decodeName(temporary)));
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0)
        return fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(temporary)));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(QStringLiteral("cannot replace %1").arg(fi.absoluteFilePath()));
    // The rename itself is on disk once the folder is.
    const int dirFd = syncFolder ? ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// The stored form of a value that is kept in a side file, with its tag; nothing when the value
// belongs in the settings file itself. Data and text are kept as their raw bytes, anything else as
// its tagged JSON form.
struct SidePayload {
    QByteArray bytes;
    QString type;
};

std::optional<SidePayload> largePayload(const QVariant& v, const QJsonValue& encoded)
{
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        if (v.toByteArray().size() > Defaults::kSideFileThreshold)
            return SidePayload{v.toByteArray(), QStringLiteral("data")};
        return std::nullopt;
    case QMetaType::QString: {
        if (v.toString().size() * 3 <= Defaults::kSideFileThreshold) // UTF-8 takes at most 3 bytes a unit
            return std::nullopt;
        QByteArray utf8 = v.toString().toUtf8();
        if (utf8.size() > Defaults::kSideFileThreshold)
            return SidePayload{std::move(utf8), QStringLiteral("string")};
        return std::nullopt;
    }
    default:
        break;
    }
    if (!encoded.isObject())
        return std::nullopt;
    const QJsonObject o = encoded.toObject();
    if (o.size() != 1 || !(o.begin().value().isArray() || o.begin().value().isObject()))
        return std::nullopt;
    QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (json.size() <= Defaults::kSideFileThreshold)
        return std::nullopt;
    return SidePayload{std::move(json), o.begin().key()};
}

// The value a side file holds, from its bytes and tag.
std::optional<QVariant> sideValue(const QByteArray& bytes, const QString& type)
{
    if (type == QLatin1String("data"))
        return QVariant(bytes);
    if (type == QLatin1String("string"))
        return QVariant(QString::fromUtf8(bytes));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject() || doc.object().size() != 1
        || doc.object().begin().key() != type)
        return std::nullopt;
    bool ok = false;
    QVariant v = Defaults::decode(doc.object(), &ok);
    return ok ? std::optional<QVariant>(std::move(v)) : std::nullopt;
}

// Side file names: the key made safe for a file name, for whoever looks into the folder, and a
// random part, so a new version never replaces a file that the settings file on disk still names.
QString sideFileName(const QString& key)
{
    QString safe;
    for (const QChar c : key.left(48))
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return safe + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'))
        + QStringLiteral(".value");
}

bool isSideFileName(const QString& name)
{
    return name.endsWith(QLatin1String(".value")) && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

bool knownType(const QString& type)
{
    static const QStringList types = {QStringLiteral("bool"), QStringLiteral("int"), QStringLiteral("double"), QStringLiteral("string"),
        QStringLiteral("data"), QStringLiteral("date"), QStringLiteral("array"), QStringLiteral("dict")};
    return types.contains(type);
}

Defaults::Kind kindOfType(const QString& type)
{
    if (type == QLatin1String("bool"))
        return Defaults::Kind::Bool;
    if (type == QLatin1String("int"))
        return Defaults::Kind::Integer;
    if (type == QLatin1String("double"))
        return Defaults::Kind::Double;
    if (type == QLatin1String("string"))
        return Defaults::Kind::String;
    if (type == QLatin1String("data"))
        return Defaults::Kind::Data;
    if (type == QLatin1String("date"))
        return Defaults::Kind::Date;
    if (type == QLatin1String("array"))
        return Defaults::Kind::Array;
    if (type == QLatin1String("dict"))
        return Defaults::Kind::Dictionary;
    return Defaults::Kind::Absent;
}

QString asideStamp() { return QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")); }

} // namespace

void Defaults::load()
{
    QByteArray bytes;
    QString readError;
    switch (readWholeFile(m_path, bytes, readError)) {
    case ReadOutcome::Missing:
        return;
    case ReadOutcome::Failed:
        // Nothing is known about what the file holds: it stays as it is, and so does every
        // setting in it for the next start that can read it.
        m_keepFileAsItIs = true;
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not read %1 (%2); running on defaults and leaving the file as it is").arg(m_path, readError));
        return;
    case ReadOutcome::Read:
        // A file an earlier version wrote under the umask (0644) becomes the user's alone now.
        privatefiles::narrowFile(m_path);
        break;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(QStringLiteral("values")).isObject()) {
        const QString problem = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("unexpected layout");
        // Keep the file that does not parse for the user or for support, with the side files it
        // may name; start from nothing.
        const QString stamp = asideStamp();
        const QString aside = m_path + stamp;
        const bool moved = QFile::rename(m_path, aside);
        if (moved)
            privatefiles::narrowFile(aside);
        if (moved && QFileInfo(sideFolder()).isDir() && QFile::rename(sideFolder(), sideFolder() + stamp))
            privatefiles::makeOwnFolder(sideFolder() + stamp);
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not parse %1 (%2); %3, starting empty")
                .arg(m_path, problem, moved ? QStringLiteral("kept it as ") + aside : QStringLiteral("left it in place")));
        return;
    }
    const QJsonObject o = doc.object().value(QStringLiteral("values")).toObject();
    QStringList dropped;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonObject tagged = it.value().toObject();
        if (tagged.size() == 1 && tagged.contains(QLatin1String("side"))) {
            loadSideReference(it.key(), tagged.value(QLatin1String("side")).toObject(), dropped);
            continue;
        }
        bool ok = true;
        QVariant v = decode(it.value(), &ok);
        if (!ok) {
            dropped << it.key();
            continue;
        }
        m_values.insert(it.key(), std::move(v));
        m_persisted.insert(it.key(), Persisted{0, it.value(), std::nullopt});
    }
    if (!dropped.isEmpty())
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("dropped values of %1 that could not be restored: %2").arg(m_path, dropped.join(QStringLiteral(", "))));
}

void Defaults::loadSideReference(const QString& key, const QJsonObject& reference, QStringList& dropped)
{
    SideFile side{reference.value(QLatin1String("file")).toString(), reference.value(QLatin1String("type")).toString(),
        qint64(reference.value(QLatin1String("size")).toDouble(-1))};
    if (!isSideFileName(side.name) || !knownType(side.type) || side.size < 0) {
        dropped << key;
        return;
    }
    // Only the file's presence and size are checked now; it is read when first asked for.
    const QString path = sideFolder() + QLatin1Char('/') + side.name;
    struct stat st{};
    const bool found = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (!found && errno == ENOENT) {
        dropped << key;
        return;
    }
    if (!found || !S_ISREG(st.st_mode)) {
        const QString why = found ? errnoText(EISDIR) : errnoText(errno);
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not read %1 (%2); the value of %3 is kept there but not used").arg(path, why, key));
        m_unavailable.insert(key, side);
    } else if (qint64(st.st_size) != side.size) {
        const QString aside = path + asideStamp();
        if (QFile::rename(path, aside))
            privatefiles::narrowFile(aside);
        dropped << key;
        return;
    } else {
        m_unread.insert(key, side);
    }
    m_persisted.insert(key, Persisted{0, QJsonValue(), side});
}

QVariant Defaults::readSideValue(const QString& key) const
{
    for (;;) {
        SideFile side;
        {
            std::shared_lock r(m_lock);
            if (auto v = m_values.constFind(key); v != m_values.cend())
                return *v;
            const auto it = m_unread.constFind(key);
            if (it == m_unread.cend())
                return {};
            side = *it;
        }
        // Read without the lock: other keys stay available meanwhile.
        const QString path = sideFolder() + QLatin1Char('/') + side.name;
        QByteArray bytes;
        QString error;
        const ReadOutcome outcome = readWholeFile(path, bytes, error);
        std::optional<QVariant> value;
        if (outcome == ReadOutcome::Read && bytes.size() == side.size)
            value = sideValue(bytes, side.type);

        std::unique_lock w(m_lock);
        if (auto v = m_values.constFind(key); v != m_values.cend())
            return *v;
        const auto it = m_unread.find(key);
        if (it == m_unread.end() || !(*it == side))
            continue; // changed meanwhile: look again
        m_unread.erase(it);
        if (value) {
            m_values.insert(key, *value);
            return *value;
        }
        if (outcome == ReadOutcome::Failed) {
            // A read error says nothing about the value: it stays on disk for a later start.
            m_unavailable.insert(key, side);
            w.unlock();
            Log::diagnostic(QStringLiteral("Defaults"),
                QStringLiteral("could not read %1 (%2); the value of %3 is kept there but not used").arg(path, error, key));
            return {};
        }
        // Read, but not a value: dropped alone, as a bad value in the settings file would be.
        ++m_generation;
        w.unlock();
        Log::diagnostic(QStringLiteral("Defaults"), QStringLiteral("dropped the value of %1: %2 does not hold it").arg(key, path));
        return {};
    }
}

void Defaults::scheduleWrite()
{
    if (m_path.isEmpty())
        return;
    {
        std::lock_guard g(m_writeMutex);
        std::shared_lock r(m_lock);
        m_requested = m_generation.load();
    }
    m_writeCv.notify_all();
}

void Defaults::writerLoop(std::stop_token stop)
{
    std::unique_lock lk(m_writeMutex);
    for (;;) {
        m_writeCv.wait(lk, stop, [this] { return m_requested > m_written; });
        if (m_requested <= m_written) {
            if (stop.stop_requested())
                return;
            continue;
        }
        if (m_keepFileAsItIs) {
            // Changes live in memory only; flush() reports that they are not on disk.
            m_written = m_requested;
            m_lastWriteOk = false;
            m_flushedCv.notify_all();
            continue;
        }
        lk.unlock();
        quint64 generation;
        {
            std::shared_lock r(m_lock);
            generation = m_generation.load();
        }
        QString error;
        const bool ok = writeState(error);
        if (!ok && error != m_lastWriteError)
            Log::diagnostic(QStringLiteral("Defaults"), QStringLiteral("could not write %1: %2").arg(m_path, error));
        m_lastWriteError = ok ? QString() : error;
        lk.lock();
        m_written = std::max(m_written, generation);
        m_lastWriteOk = ok;
        m_flushedCv.notify_all();
    }
}

namespace {
QJsonObject sideReference(const QString& name, const QString& type, qint64 size)
{
    QJsonObject side;
    side.insert(QStringLiteral("file"), name);
    side.insert(QStringLiteral("type"), type);
    side.insert(QStringLiteral("size"), double(size));
    QJsonObject o;
    o.insert(QStringLiteral("side"), side);
    return o;
}
} // namespace

bool Defaults::writeState(QString& error)
{
    struct Item {
        QString key;
        quint64 version;
        QVariant value;
        std::optional<SideFile> kept; // a side value not read (or not readable): stays as it is
    };
    std::vector<Item> items;
    {
        std::shared_lock r(m_lock);
        items.reserve(size_t(m_values.size() + m_unread.size() + m_unavailable.size()));
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            items.push_back({it.key(), m_versions.value(it.key(), 0), it.value(), std::nullopt});
        for (const auto* side : {&m_unread, &m_unavailable})
            for (auto it = side->cbegin(); it != side->cend(); ++it)
                items.push_back({it.key(), 0, QVariant(), it.value()});
    }

    const QString folder = sideFolder();
    QHash<QString, Persisted> next;
    next.reserve(qsizetype(items.size()));
    QStringList written; // side files new in this round
    QJsonObject values;
    bool ok = true;
    // Another instance of the program on the same settings may have replaced a side file this
    // one still names: a value held in memory is then written again, one not read is let go.
    auto onDisk = [&folder](const SideFile& side) {
        struct stat st{};
        return ::stat(QFile::encodeName(folder + QLatin1Char('/') + side.name).constData(), &st) == 0 || errno != ENOENT;
    };
    for (const Item& item : items) {
        const auto old = m_persisted.constFind(item.key);
        if (item.kept) {
            if (!onDisk(*item.kept))
                continue;
            next.insert(item.key, Persisted{0, QJsonValue(), item.kept});
        } else if (old != m_persisted.cend() && old->version == item.version && (!old->side || onDisk(*old->side))) {
            next.insert(item.key, *old); // unchanged since it was last written: not encoded again
        } else {
            const bool large = item.value.metaType().id() == QMetaType::QByteArray || item.value.metaType().id() == QMetaType::QString;
            const QJsonValue encoded = large ? QJsonValue() : encode(item.value);
            std::optional<SidePayload> payload = largePayload(item.value, encoded);
            if (!payload) {
                next.insert(item.key, Persisted{item.version, large ? encode(item.value) : encoded, std::nullopt});
            } else {
                const SideFile side{sideFileName(item.key), payload->type, payload->bytes.size()};
                privatefiles::makeOwnFolder(folder);
                if (!writeFileAtomically(folder + QLatin1Char('/') + side.name, payload->bytes, error, m_path)) {
                    ok = false;
                    break;
                }
                written << side.name;
                next.insert(item.key, Persisted{item.version, QJsonValue(), side});
            }
        }
        const Persisted& p = next[item.key];
        values.insert(item.key, p.side ? QJsonValue(sideReference(p.side->name, p.side->type, p.side->size)) : p.inlineValue);
    }
    // Side files of earlier versions that the new settings file no longer names.
    QSet<QString> named;
    for (const Persisted& p : std::as_const(next))
        if (p.side)
            named.insert(p.side->name);
    QStringList superseded;
    for (const Persisted& p : std::as_const(m_persisted))
        if (p.side && !named.contains(p.side->name))
            superseded << p.side->name;
    if (ok) {
        QJsonObject root;
        root.insert(QStringLiteral("domain"), QLatin1String(kDomain));
        root.insert(QStringLiteral("values"), values);
        // The settings file's folder is the user's configuration folder: only made when missing.
        makeMissingFolders(QFileInfo(m_path).absolutePath());
        // Each side file's folder was synced after its rename, so the settings file never names
        // one that a crash could lose. The settings file's own folder is synced where a side file
        // is removed next: the earlier settings file, which names it, must not come back.
        ok = writeFileAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented), error, {}, !superseded.isEmpty());
    }
    if (!ok) {
        // The settings file on disk still names the earlier side files.
        for (const QString& name : std::as_const(written))
            QFile::remove(folder + QLatin1Char('/') + name);
        return false;
    }
    for (const QString& name : std::as_const(superseded))
        QFile::remove(folder + QLatin1Char('/') + name);
    m_persisted = std::move(next);
    if (!m_sideFolderSwept) {
        m_sideFolderSwept = true;
        sweepSideFolder(m_persisted);
    }
    return true;
}

void Defaults::sweepSideFolder(const QHash<QString, Persisted>& keep)
{
    // Left by a run that ended between writing a side file and the settings file that names it,
    // or while writing: side files no settings file names, and temporary files.
    QSet<QString> named;
    for (const Persisted& p : keep)
        if (p.side)
            named.insert(p.side->name);
    // Only files from before this store was opened: a newer one may belong to another instance
    // of the program that is writing at the same time.
    auto leftOver = [this](const QString& file) {
        struct stat st{};
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && qint64(st.st_mtime) < m_openedAt;
    };
    const QDir folder(sideFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (((isSideFileName(name) && !named.contains(name)) || (name.startsWith(QLatin1Char('.')) && name.contains(QLatin1String(".value.tmp-"))))
            && leftOver(folder.filePath(name)))
            QFile::remove(folder.filePath(name));
    const QFileInfo main(m_path);
    const QString temporaries = QLatin1Char('.') + main.fileName() + QStringLiteral(".tmp-");
    for (const QString& name : main.dir().entryList({temporaries + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (leftOver(main.dir().filePath(name)))
            QFile::remove(main.dir().filePath(name));
}

bool Defaults::flush()
{
    if (m_path.isEmpty())
        return true;
    quint64 target;
    {
        std::shared_lock r(m_lock);
        target = m_generation.load();
    }
    std::unique_lock lk(m_writeMutex);
    if (m_keepFileAsItIs)
        return target == 0; // nothing changed since the start, so nothing is missing on disk
    m_requested = std::max(m_requested, target);
    m_writeCv.notify_all();
    m_flushedCv.wait(lk, [&] { return m_written >= target; });
    return m_lastWriteOk;
}

// ---------------------------------------------------------------------------------------------

bool Defaults::contains(const QString& key) const
{
    std::shared_lock r(m_lock);
    return m_values.contains(key) || m_unread.contains(key);
}

QVariant Defaults::value(const QString& key) const
{
    {
        std::shared_lock r(m_lock);
        if (auto it = m_values.constFind(key); it != m_values.cend())
            return *it;
        if (!m_unread.contains(key))
            return {};
    }
    return readSideValue(key);
}

QStringList Defaults::keys() const
{
    std::shared_lock r(m_lock);
    QStringList k = m_values.keys();
    k += m_unread.keys();
    k.sort();
    return k;
}

Defaults::Kind Defaults::kind(const QString& key) const
{
    QVariant v;
    {
        std::shared_lock r(m_lock);
        if (auto it = m_unread.constFind(key); it != m_unread.cend())
            return kindOfType(it->type); // known without reading the side file
        v = m_values.value(key);
    }
    switch (v.metaType().id()) {
    case QMetaType::UnknownType: return Kind::Absent;
    case QMetaType::Bool: return Kind::Bool;
    case QMetaType::LongLong: return Kind::Integer;
    case QMetaType::Double: return Kind::Double;
    case QMetaType::QString: return Kind::String;
    case QMetaType::QByteArray: return Kind::Data;
    case QMetaType::QDateTime: return Kind::Date;
    case QMetaType::QVariantList: return Kind::Array;
    case QMetaType::QVariantMap: return Kind::Dictionary;
    default: return Kind::Absent;
    }
}

std::optional<bool> Defaults::getBool(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

std::optional<qint64> Defaults::getInt(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::LongLong)
        return v.toLongLong();
    return std::nullopt;
}

std::optional<double> Defaults::getDouble(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong)
        return v.toDouble();
    return std::nullopt;
}

std::optional<QString> Defaults::getString(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

std::optional<QByteArray> Defaults::getData(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

std::optional<QDateTime> Defaults::getDate(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return std::nullopt;
}

std::optional<QVariantList> Defaults::getArray(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantList)
        return v.toList();
    return std::nullopt;
}

std::optional<QVariantMap> Defaults::getDictionary(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

void Defaults::setBool(const QString& key, bool v) { store(key, QVariant(v)); }
void Defaults::setInt(const QString& key, qint64 v) { store(key, QVariant(qlonglong(v))); }
void Defaults::setDouble(const QString& key, double v) { store(key, QVariant(v)); }
void Defaults::setString(const QString& key, const QString& v) { store(key, QVariant(v)); }
void Defaults::setData(const QString& key, const QByteArray& v) { store(key, QVariant(v)); }
void Defaults::setDate(const QString& key, const QDateTime& v) { store(key, QVariant(v)); }
void Defaults::setArray(const QString& key, const QVariantList& v) { setValue(key, QVariant(v)); }
void Defaults::setDictionary(const QString& key, const QVariantMap& v) { setValue(key, QVariant(v)); }

bool Defaults::setValue(const QString& key, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        if (v.metaType().id() != QMetaType::QString && v.metaType().id() != QMetaType::QByteArray) {
            remove(key);
            return true;
        }
    }
    // Normalise through the file form so what is read back now equals what a restart reads.
    bool ok = false;
    const QJsonValue j = encode(v, &ok);
    if (!ok)
        return false;
    store(key, decode(j));
    return true;
}

void Defaults::remove(const QString& key)
{
    {
        std::unique_lock w(m_lock);
        const bool had = m_values.remove(key);
        const bool hadSide = m_unread.remove(key);
        if (!m_unavailable.remove(key) && !had && !hadSide)
            return;
        m_versions.remove(key);
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

void Defaults::store(const QString& key, QVariant v)
{
    if (v.metaType().id() == QMetaType::QDateTime) {
        // Dates are kept to the millisecond in UTC, as the file keeps them.
        v = QVariant(QDateTime::fromMSecsSinceEpoch(v.toDateTime().toMSecsSinceEpoch(), Qt::UTC));
    }
    {
        std::unique_lock w(m_lock);
        auto it = m_values.find(key);
        if (it != m_values.end() && it->metaType() == v.metaType() && *it == v)
            return;
        m_unread.remove(key);
        m_unavailable.remove(key);
        m_values.insert(key, std::move(v));
        m_versions.insert(key, ++m_generation);
    }
    scheduleWrite();
    emitChanged(key);
}

void Defaults::emitChanged(const QString& key)
{
    if (QThread::currentThread() == thread()) {
        emit changed(key);
    } else {
        QMetaObject::invokeMethod(this, [this, key] { emit changed(key); }, Qt::QueuedConnection);
    }
}

} // namespace sz
