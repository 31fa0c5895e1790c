/*
 * Finds the login name and picture of the user the process runs as. The name comes from the
 * password database; the picture takes two D-Bus calls, one turning the uid into an object path
 * and one reading that object's IconFile, with ~/.face as the fallback. Callers reach it through
 * shared(), which prefers an account given to setShared().
 */
#include "platform/UserAccount.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

#include <atomic>

#include <pwd.h>
#include <unistd.h>

namespace sz {

namespace {

// The password database for the name, AccountsService (over the system bus) for the picture.
class AccountsServiceUser final : public UserAccount {
public:
    QString loginName() const override
    {
        // Null when the uid has no entry in the password database; $USER is used then.
        if (const passwd* pw = ::getpwuid(::getuid()))
            return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }

    // Each call blocks for up to 2 seconds, so about 4 in all when the service stalls. An empty
    // string means no picture.
    QString pictureFile() const override
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (bus.isConnected()) {
            QDBusMessage find = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Accounts"),
                QStringLiteral("/org/freedesktop/Accounts"), QStringLiteral("org.freedesktop.Accounts"), QStringLiteral("FindUserById"));
            // QtDBus marshals by C++ type and the method takes a signed 64-bit integer, hence the
            // cast.
            find << static_cast<qint64>(::getuid());
            const QDBusMessage r = bus.call(find, QDBus::Block, 2000);
            if (r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty()) {
                QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Accounts"),
                    r.arguments().first().value<QDBusObjectPath>().path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("Get"));
                get << QStringLiteral("org.freedesktop.Accounts.User") << QStringLiteral("IconFile");
                const QDBusMessage icon = bus.call(get, QDBus::Block, 2000);
                if (icon.type() == QDBusMessage::ReplyMessage && !icon.arguments().isEmpty()) {
                    const QString path = icon.arguments().first().value<QDBusVariant>().variant().toString();
                    // A path that is empty or names no regular file falls through to ~/.face.
                    if (!path.isEmpty() && QFileInfo(path).isFile())
                        return path;
                }
            }
        }
        const QString face = QDir::homePath() + QStringLiteral("/.face");
        return QFileInfo(face).isFile() ? face : QString();
    }
};

// Not owned: an account set here must outlive its use.
std::atomic<const UserAccount*> g_shared{nullptr};

} // namespace

const UserAccount& UserAccount::shared()
{
    static const AccountsServiceUser machine;
    const UserAccount* a = g_shared.load(std::memory_order_acquire);
    return a ? *a : machine;
}

void UserAccount::setShared(const UserAccount* account) { g_shared.store(account, std::memory_order_release); }

} // namespace sz
