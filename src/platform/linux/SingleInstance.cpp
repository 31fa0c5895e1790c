#include "platform/SingleInstance.h"

#include "platform/Log.h"
#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <limits>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sz {

namespace {

// One line each way: "show\n" from the second start, "shown\n" back from the first.
constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
// A peer that sends more than this without a line is no second start.
constexpr qint64 kMaxRequestBytes = 256;
// What the first writes into the lock file is a few short lines.
constexpr qsizetype kMaxRecordBytes = 4096;
// A request that could not be taken for want of a descriptor (or of kernel memory) is tried
// again this long after; it waits in the socket meanwhile.
constexpr int kAcceptRetryMs = 250;
// The connections taken whose line has not come yet, at most: a second start writes its line as
// it connects, so more than a few at once are no second starts. Each costs a descriptor, which
// the program needs for its own work (GLib aborts the program when it cannot make a pipe); a
// process that opens connections by the thousand and holds them must not take them all.
constexpr qsizetype kMaxWaitingPeers = 8;
// How long a connection may take to send its line before it is closed.
constexpr int kRequestDeadlineMs = 5000;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The runs of one settings file meet under one name: its path's digest, so that the name stays
// short enough for a socket address whatever the path is.
QString instanceName(const QString& settingsFile)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath()));
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the other end of the connection has closed it: a second start that gave up waiting has
// told the user already, and its request is not answered after it.
bool peerHasGone(qintptr descriptor)
{
    pollfd p{int(descriptor), POLLRDHUP, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

} // namespace

// The socket the first listens on. Qt's local server closes its socket, and removes its file,
// on the first accept that fails (no descriptor free, for one), and a run then cannot be reached
// again: this one pauses instead and takes the request once it can.
struct SingleInstance::Listener {
    int fd = -1;
    QByteArray path;
    struct stat bound {}; // the socket file this run made, which alone it removes at its end
    std::unique_ptr<QSocketNotifier> notifier;
    bool failing = false; // an accept failed and has not succeeded since
    // The connections taken whose line has not come yet, oldest first.
    std::deque<QPointer<QLocalSocket>> waiting;
};

// What the lock's holder says of itself in the lock file.
struct SingleInstance::Record {
    bool complete = false;
    qint64 pid = 0;
    QString socket;  // where it listens
    QString problem; // why it does not
};

SingleInstance::SingleInstance(const QString& settingsFile, const QString& runtimeFolder, QObject* parent) : QObject(parent)
{
    const QString settings = QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath());
    m_lockPath = settings + QStringLiteral(".lock");
    const QString base = runtimeFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeFolder;
    const QString name = instanceName(settings);
    if (!base.isEmpty())
        m_socketPath = base + QStringLiteral("/sorvana-dazovur/") + name + QStringLiteral(".socket");

    // The settings' own folder (made owner-only where missing; an existing one keeps its mode).
    privatefiles::makeFolder(QFileInfo(m_lockPath).absolutePath());
    const QByteArray native = QFile::encodeName(m_lockPath);
    for (int attempt = 0; attempt < 3 && m_lockFd < 0; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, privatefiles::kNewFileMode);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) // a folder that cannot be written: its settings cannot be either
            fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            m_problem = QStringLiteral("cannot open ") + m_lockPath + QStringLiteral(": ") + errnoText(errno);
            return;
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                m_role = Role::Second;
            } else {
                m_problem = QStringLiteral("cannot lock ") + m_lockPath + QStringLiteral(": ") + errnoText(error);
            }
            return;
        }
        // A lock on a file removed (and made again by another start) between its opening and
        // its lock would lock nothing that the others see.
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && ::lstat(native.constData(), &named) == 0 && sameFile(opened, named)) {
            m_lockFd = fd;
        } else {
            ::close(fd);
        }
    }
    if (m_lockFd < 0) {
        m_problem = QStringLiteral("cannot lock ") + m_lockPath + QStringLiteral(": it keeps being replaced");
        return;
    }
    m_role = Role::First;
    privatefiles::narrowFile(m_lockFd);
    // What an earlier holder said goes before anyone can take it for this run's.
    // (A cast to void does not quiet the compiler's check of the result; nothing is done on a
    // failure, as the record written next starts with this run's pid.)
    [[maybe_unused]] const int truncated = ::ftruncate(m_lockFd, 0);
    listen(base, name);
    writeRecord();
}

SingleInstance::~SingleInstance()
{
    if (m_listener) {
        m_listener->notifier.reset();
        ::close(m_listener->fd);
        struct stat now {};
        if (::lstat(m_listener->path.constData(), &now) == 0 && sameFile(now, m_listener->bound))
            ::unlink(m_listener->path.constData());
    }
    // The lock goes last: until then no other run may take the socket's name.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void SingleInstance::listen(const QString& runtimeFolder, const QString& name)
{
    // The lock still keeps a second run away where this fails; a second start then only cannot
    // raise this one, and the record says why.
    const auto fail = [this](const QString& why) {
        m_problem = why;
        m_socketPath.clear();
    };
    if (runtimeFolder.isEmpty())
        return fail(QStringLiteral("no runtime folder"));
    const QString folder = runtimeFolder + QStringLiteral("/sorvana-dazovur");
    if (!privatefiles::makeOwnFolder(folder))
        return fail(QStringLiteral("cannot make ") + folder + QStringLiteral(" (an owner-only folder of its own)"));
    m_socketPath = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return fail(QStringLiteral("the socket's name is too long: ") + m_socketPath);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Only the lock's holder reaches here, so what is at the socket's name was left by a run
    // that ended (a crash leaves its socket file).
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(QStringLiteral("a folder is in the socket's place: ") + m_socketPath);
        if (::unlink(path.constData()) != 0)
            return fail(QStringLiteral("cannot remove the old socket ") + m_socketPath + QStringLiteral(": ") + errnoText(errno));
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(QStringLiteral("cannot make a socket: ") + errnoText(errno));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.constData(), 0600) != 0
        || ::listen(fd, SOMAXCONN) != 0 || ::lstat(path.constData(), &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("cannot listen on ") + m_socketPath + QStringLiteral(": ") + errnoText(error));
    }
    m_listener = std::make_unique<Listener>();
    m_listener->fd = fd;
    m_listener->path = path;
    m_listener->bound = st;
    m_listener->notifier = std::make_unique<QSocketNotifier>(qintptr(fd), QSocketNotifier::Read);
    connect(m_listener->notifier.get(), &QSocketNotifier::activated, this, [this] {
        Listener& l = *m_listener;
        for (;;) {
            const int peer = ::accept4(l.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (peer >= 0) {
                if (l.failing) {
                    l.failing = false;
                    Log::diagnostic(QStringLiteral("Instance"), QStringLiteral("takes a second start's request again"));
                }
                takeRequest(peer);
                continue;
            }
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK)
                return;
            if (error == EINTR || error == ECONNABORTED || error == EPROTO)
                continue; // that peer is gone; the next may wait
            // No descriptor (EMFILE, ENFILE) or no memory (ENOBUFS, ENOMEM) for the peer now: the
            // request stays in the socket's queue, and the socket stays for the next.
            if (!l.failing) {
                l.failing = true;
                Log::diagnostic(QStringLiteral("Instance"),
                    QStringLiteral("cannot take a second start's request now (") + errnoText(error) + QStringLiteral("): trying again"));
            }
            l.notifier->setEnabled(false);
            QTimer::singleShot(kAcceptRetryMs, this, [this] {
                if (m_listener)
                    m_listener->notifier->setEnabled(true);
            });
            return;
        }
    });
}

void SingleInstance::takeRequest(qintptr descriptor)
{
    auto* peer = new QLocalSocket(this);
    if (!peer->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete peer;
        return;
    }
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    // Whether the peer's request is read whole (answered or refused): it then waits no more.
    const auto answer = [this, peer]() -> bool {
        if (peer->socketDescriptor() < 0 || peerHasGone(peer->socketDescriptor())) {
            peer->abort();
            return true;
        }
        if (!peer->canReadLine()) {
            if (peer->bytesAvailable() <= kMaxRequestBytes)
                return false;
            peer->abort();
            return true;
        }
        if (peer->readLine(kMaxRequestBytes) != kShowRequest) {
            peer->abort();
            return true;
        }
        // Sent at once, so that the connection closes now rather than once the event loop has
        // written the answer: a burst of answered requests holds no descriptors.
        peer->write(kShownAnswer);
        peer->flush();
        peer->disconnectFromServer();
        emit showRequested();
        return true;
    };
    // What the peer sent before it was taken is read at once: a second start that waited in the
    // socket behind many other connections is answered before any of them can push it out.
    peer->waitForReadyRead(0);
    if (answer())
        return;
    std::deque<QPointer<QLocalSocket>>& waiting = m_listener->waiting;
    std::erase_if(waiting, [](const QPointer<QLocalSocket>& p) { return p.isNull() || p->state() != QLocalSocket::ConnectedState; });
    // The one that has waited longest without its line makes room for the newest.
    while (qsizetype(waiting.size()) >= kMaxWaitingPeers) {
        if (QLocalSocket* oldest = waiting.front())
            oldest->abort();
        waiting.pop_front();
    }
    waiting.emplace_back(peer);
    connect(peer, &QLocalSocket::readyRead, this, answer);
    // A line that never ends holds its descriptor no longer than this; one answered or refused
    // is no longer connected.
    QTimer::singleShot(kRequestDeadlineMs, peer, [peer] {
        if (peer->state() == QLocalSocket::ConnectedState)
            peer->abort();
    });
}

// "pid <id>" and then "socket <path>" or "unreachable <why>", a line each.
void SingleInstance::writeRecord() const
{
    QByteArray record = "pid " + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (m_listener)
        record += "socket " + m_listener->path + '\n';
    else
        record += "unreachable " + m_problem.toUtf8().replace('\n', ' ') + '\n';
    // A file that could only be opened for reading keeps no record: a second start then looks
    // for the socket in its own runtime folder.
    [[maybe_unused]] const ssize_t written = ::pwrite(m_lockFd, record.constData(), size_t(record.size()), 0);
}

SingleInstance::Record SingleInstance::readRecord() const
{
    Record r;
    const int fd = ::open(QFile::encodeName(m_lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return r;
    QByteArray bytes(kMaxRecordBytes, Qt::Uninitialized);
    ssize_t n;
    while ((n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0)) < 0 && errno == EINTR) {}
    ::close(fd);
    // A record still being written has no end yet.
    if (n <= 0 || bytes.at(n - 1) != '\n')
        return r;
    bytes.truncate(n);
    bool said = false;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("pid ")) {
            r.pid = line.mid(4).toLongLong();
        } else if (line.startsWith("socket ")) {
            r.socket = QFile::decodeName(line.mid(7));
            said = true;
        } else if (line.startsWith("unreachable ")) {
            r.problem = QString::fromUtf8(line.mid(12));
            said = true;
        }
    }
    r.complete = r.pid > 0 && said;
    return r;
}

qint64 SingleInstance::firstProcessId() const { return m_role == Role::Second ? readRecord().pid : 0; }

QString SingleInstance::firstProblem() const { return m_role == Role::Second ? readRecord().problem : QString(); }

SingleInstance::Handover SingleInstance::askFirstToShow(int timeoutMs) const
{
    if (m_role != Role::Second)
        return Handover::Unreachable;
    const QDeadlineTimer deadline(timeoutMs);
    const auto remaining = [&deadline](qint64 most = std::numeric_limits<int>::max()) {
        return int(std::max<qint64>(1, std::min(deadline.remainingTime(), most)));
    };
    // The first takes the lock before it listens and says where: a start at that very moment
    // waits for it.
    for (;;) {
        const Record record = readRecord();
        if (record.complete && record.socket.isEmpty())
            return Handover::Unreachable;
        const QString path = record.complete ? record.socket : m_socketPath;
        if (!path.isEmpty()) {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (socket.waitForConnected(remaining(1000))) {
                socket.write(kShowRequest);
                if (!socket.waitForBytesWritten(remaining()))
                    return Handover::NoAnswer;
                QByteArray answer;
                while (!answer.contains('\n') && !deadline.hasExpired()) {
                    const bool more = socket.waitForReadyRead(remaining());
                    answer += socket.readAll();
                    if (!more)
                        break;
                }
                return answer == kShownAnswer ? Handover::Shown : Handover::NoAnswer;
            }
        }
        if (deadline.hasExpired())
            return Handover::Unreachable;
        QThread::msleep(50);
    }
}

} // namespace sz
