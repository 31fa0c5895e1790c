#pragma once

#include "core/AppNotice.h"
#include "net/ServiceRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

class Clock;
class VelkoraAPIService;

// What the notices ask of the maker's service. Every call blocks its thread until the answer and
// runs on a worker of the service's executor, never on the main thread.
class NoticesRemote {
public:
    virtual ~NoticesRemote() = default;

    // The per-tool availability; nothing without an answer.
    virtual std::optional<ToolAvailabilityMap> fetchToolAvailability() = 0;
    // The accepted suggestions of one edition ("zirezuv" or "manager"); a new one comes back as a
    // local notice through the service's hooks, on the main thread.
    virtual void checkAcceptedSuggestions(const QString& edition) = 0;
    // The notices of an edition; nothing when no answer came (see VelkoraAPIService::fetchNotices).
    virtual std::optional<QList<AppNotice>> fetchNotices(const QString& edition) = 0;
    virtual void postNoticeRead(const QString& noticeId) = 0;
    virtual void postNoticesRead(const QStringList& noticeIds) = 0;
};

// The remote over the service client (the shared one, read at each call, unless given).
class ServiceNoticesRemote final : public NoticesRemote {
public:
    explicit ServiceNoticesRemote(VelkoraAPIService* service = nullptr, const Clock* clock = nullptr) : m_service(service), m_clock(clock)
    {
    }

    std::optional<ToolAvailabilityMap> fetchToolAvailability() override;
    void checkAcceptedSuggestions(const QString& edition) override;
    std::optional<QList<AppNotice>> fetchNotices(const QString& edition) override;
    void postNoticeRead(const QString& noticeId) override;
    void postNoticesRead(const QStringList& noticeIds) override;

private:
    VelkoraAPIService& service() const;
    VelkoraAPIService* m_service;
    const Clock* m_clock;
};

} // namespace sz
