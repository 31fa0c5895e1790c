#include "platform/SingleInstance.h"

#include "platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sz {

namespace {

// One line each way: "show\n" from the second start, "shown\n" back from the first.
constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
// A peer that sends more than this without a line is no second start.
constexpr qint64 kMaxRequestBytes = 256;

// The runs of one settings file meet under one name: its path's digest, so that the name stays
// short enough for a socket address whatever the path is.
QString instanceName(const QString& settingsFile)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath()));
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, const QString& runtimeFolder, QObject* parent) : QObject(parent)
{
    const QString base = runtimeFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeFolder;
    if (base.isEmpty()) {
        m_problem = QStringLiteral("no runtime folder");
        return;
    }
    const QString folder = base + QStringLiteral("/sorvana-dazovur");
    if (!privatefiles::makeOwnFolder(folder)) {
        m_problem = QStringLiteral("cannot make ") + folder;
        return;
    }
    const QString name = instanceName(settingsFile);
    m_lockPath = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
    m_socketPath = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
    m_lockFd = ::open(QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, privatefiles::kNewFileMode);
    if (m_lockFd < 0) {
        m_problem = QStringLiteral("cannot open ") + m_lockPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    int locked;
    while ((locked = ::flock(m_lockFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int error = errno;
        ::close(m_lockFd);
        m_lockFd = -1;
        if (error == EWOULDBLOCK) {
            m_role = Role::Second;
        } else {
            m_problem = QStringLiteral("cannot lock ") + m_lockPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
        }
        return;
    }
    m_role = Role::First;
    takeRequests();
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        QLocalServer::removeServer(m_socketPath);
    }
    // The lock goes last: until then no other run may take the socket's name.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void SingleInstance::takeRequests()
{
    // Only the lock's holder reaches here, so a socket left by a run that crashed is stale.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        // The lock still keeps a second run away; a second start then only cannot raise this one.
        m_problem = QStringLiteral("cannot listen on ") + m_socketPath + QStringLiteral(": ") + m_server->errorString();
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine()) {
                    if (peer->bytesAvailable() > kMaxRequestBytes)
                        peer->abort();
                    return;
                }
                if (peer->readLine(kMaxRequestBytes) != kShowRequest) {
                    peer->abort();
                    return;
                }
                peer->write(kShownAnswer);
                peer->disconnectFromServer();
                emit showRequested();
            });
        }
    });
}

bool SingleInstance::askFirstToShow(int timeoutMs) const
{
    if (m_role != Role::Second || m_socketPath.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first takes the lock before it listens: a start at that very moment waits for it.
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        const bool more = socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        answer += socket.readAll();
        if (!more)
            break;
    }
    return answer == kShownAnswer;
}

} // namespace sz
