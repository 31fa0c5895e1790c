#include "notices/NoticesRemote.h"

#include "net/VelkoraAPIService.h"
#include "notices/NoticeRecord.h"
#include "platform/Clock.h"

namespace sz {

VelkoraAPIService& ServiceNoticesRemote::service() const { return m_service ? *m_service : VelkoraAPIService::shared(); }

std::optional<ToolAvailabilityMap> ServiceNoticesRemote::fetchToolAvailability() { return service().fetchToolAvailability(); }

void ServiceNoticesRemote::checkAcceptedSuggestions(const QString& edition)
{
    if (edition == QLatin1String("zirezuv"))
        service().fetchZirezuvAcceptedSuggestions();
    else if (edition == QLatin1String("manager"))
        service().fetchManagerAcceptedSuggestions();
}

std::optional<QList<AppNotice>> ServiceNoticesRemote::fetchNotices(const QString& edition)
{
    const Clock* clock = m_clock ? m_clock : &service().clock();
    return service().fetchNotices(edition, [clock](const QByteArray& body) { return notices::decodeNoticeList(body, *clock); });
}

void ServiceNoticesRemote::postNoticeRead(const QString& noticeId) { service().markNoticeRead(noticeId); }

void ServiceNoticesRemote::postNoticesRead(const QStringList& noticeIds) { service().markNoticesRead(noticeIds); }

} // namespace sz
