#include "platform/SecretStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <atomic>

namespace sz {

namespace {

constexpr const char* kService = "org.freedesktop.secrets";
constexpr const char* kPath = "/org/freedesktop/secrets";

// The Secret Service on the session bus: SearchItems, then Delete on each unlocked item. A
// locked item would need the keyring's own prompt, so it is reported instead of left silently.
class SecretServiceStore final : public SecretStore {
public:
    Result removeItems(const QMap<QString, QString>& attributes) override
    {
        static const int registered = (qDBusRegisterMetaType<QMap<QString, QString>>(), 0);
        (void)registered;
        Result r;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return r; // no session: nothing can have been stored
        QDBusConnectionInterface* iface = bus.interface();
        const bool present = iface
            && (iface->isServiceRegistered(QLatin1String(kService)).value()
                || iface->activatableServiceNames().value().contains(QLatin1String(kService)));
        if (!present)
            return r;
        QDBusMessage search = QDBusMessage::createMethodCall(
            QLatin1String(kService), QLatin1String(kPath), QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
        search << QVariant::fromValue(attributes);
        const QDBusMessage answer = bus.call(search, QDBus::Block, 10000);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() < 2) {
            r.ok = false;
            r.error = answer.errorMessage().isEmpty() ? QStringLiteral("the secret service did not answer") : answer.errorMessage();
            return r;
        }
        const auto paths = [](const QVariant& v) {
            QList<QDBusObjectPath> out;
            v.value<QDBusArgument>() >> out;
            return out;
        };
        const QList<QDBusObjectPath> unlocked = paths(answer.arguments().at(0));
        const QList<QDBusObjectPath> locked = paths(answer.arguments().at(1));
        for (const QDBusObjectPath& item : unlocked) {
            QDBusMessage del = QDBusMessage::createMethodCall(
                QLatin1String(kService), item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Delete"));
            const QDBusMessage done = bus.call(del, QDBus::Block, 10000);
            const bool deleted = done.type() == QDBusMessage::ReplyMessage && !done.arguments().isEmpty()
                && qvariant_cast<QDBusObjectPath>(done.arguments().at(0)).path() == QLatin1String("/");
            if (deleted) {
                ++r.removed;
            } else {
                r.ok = false;
                r.error = done.errorMessage().isEmpty() ? QStringLiteral("a secret could not be removed") : done.errorMessage();
            }
        }
        if (!locked.isEmpty()) {
            r.ok = false;
            r.error = QStringLiteral("%1 secret(s) are in a locked keyring; unlock it and remove them there").arg(locked.size());
        }
        return r;
    }
};

std::atomic<SecretStore*> g_shared{nullptr};

} // namespace

SecretStore& SecretStore::shared()
{
    if (SecretStore* s = g_shared.load())
        return *s;
    static SecretServiceStore store;
    return store;
}

void SecretStore::setShared(SecretStore* store) { g_shared.store(store); }

} // namespace sz
