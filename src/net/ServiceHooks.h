#pragma once

#include "net/ServiceRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace sz {

class Defaults;

// What the service client hands to other subsystems: the usage metrics (accepted suggestions and
// contributions), the in-app notices, local notifications and the machine information's model
// catalogue. The application installs the real owners; the standard hooks keep the same user
// defaults keys so that nothing is lost before then.
class ServiceHooks {
public:
    virtual ~ServiceHooks() = default;

    // Main thread. True exactly when the identifier was not registered before (it is now).
    virtual bool registerZirezuvAcceptedSuggestion(const QString& id) = 0;
    virtual bool registerAcceptedContribution(const QString& id) = 0;
    // Any thread: the number of this edition's accepted suggestions (the contributions counter).
    virtual qint64 zirezuvAcceptedSuggestionCount() = 0;
    // Any thread: the manager edition's counters.
    virtual ManagerRankingSnapshot managerRankingSnapshot() = 0;

    // Main thread: adds the local notice "accepted_sugg_<id>" unless it exists.
    virtual void addAcceptedSuggestionNotice(
        const QString& id, const QString& title, const QString& description, const std::optional<QDateTime>& acceptedAt)
        = 0;
    // Any thread: asks for permission to notify (alert and sound) and, when granted, delivers a
    // notification at once with the default sound.
    virtual void deliverLocalNotification(const QString& identifier, const QString& title, const QString& body) = 0;

    // Any thread: keeps the service's Mac model catalogue and announces NoticeName::modelCatalogueUpdated.
    virtual void storeServerCatalog(const QList<ServerMacModel>& models) = 0;

    static ServiceHooks& shared();
    static void setShared(ServiceHooks* hooks); // nullptr restores the standard hooks
};

// The standard hooks: the shared metrics store, the desktop's notifications, and the notice and
// the model catalogue handed on through the notification centre
// (NoticeName::acceptedSuggestionNotice with the notice's fields as user info;
// NoticeName::modelCatalogueUpdated after the catalogue is stored under "cached_server_mac_models").
class StandardServiceHooks final : public ServiceHooks {
public:
    bool registerZirezuvAcceptedSuggestion(const QString& id) override;
    bool registerAcceptedContribution(const QString& id) override;
    qint64 zirezuvAcceptedSuggestionCount() override;
    ManagerRankingSnapshot managerRankingSnapshot() override;
    void addAcceptedSuggestionNotice(
        const QString& id, const QString& title, const QString& description, const std::optional<QDateTime>& acceptedAt) override;
    void deliverLocalNotification(const QString& identifier, const QString& title, const QString& body) override;
    void storeServerCatalog(const QList<ServerMacModel>& models) override;
};

} // namespace sz
