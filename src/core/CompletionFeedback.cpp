#include "core/CompletionFeedback.h"
#include "platform/SettingsKeys.h"

#include "core/CleanupReport.h"
#include "core/DefaultsReading.h"
#include "core/JsonForm.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/LocalNotifications.h"
#include "platform/Sound.h"
#include "platform/UserAttention.h"

namespace sz {

namespace {

using Status = LocalNotifications::AuthorizationStatus;

LocalNotifications::Request cleanupRequest(const CleanupReport& report)
{
    // Files moved to the Trash still take their space until it is emptied: the body says where
    // they went, never that their bytes were freed.
    const char* body = report.movedToTrash() ? "cleanup_notification_trash_body_format" : "cleanup_notification_body_format";
    return {QStringLiteral("cleanup-") + json::uuidText(report.id()), localized("cleanup_notification_title"),
        countText(body, report.itemsRemoved(), formatByteCount(report.bytesFreed()), report.itemsRemoved()), true};
}

LocalNotifications::Request scanRequest(const QString& durationText, const QString& sizeText)
{
    return {QStringLiteral("scan-") + json::uuidText(QUuid::createUuid()), localized("scan_notification_title"),
        format(localized("dashboard_scan_summary_format"), durationText, sizeText), true};
}

} // namespace

CompletionFeedback::CompletionFeedback(Defaults& defaults, LocalNotifications& notifications, SoundLibrary& sounds, UserAttention& attention)
    : m_defaults(defaults),
      m_notifications(notifications),
      m_sounds(sounds),
      m_attention(attention)
{
}

CompletionFeedback& CompletionFeedback::shared()
{
    static CompletionFeedback feedback(Defaults::standard(), LocalNotifications::shared(), SoundLibrary::shared(), UserAttention::shared());
    return feedback;
}

Sound* CompletionFeedback::completionSound()
{
    // Looked up once per run; when neither form exists the run stays silent.
    std::call_once(m_soundOnce, [this] {
        const QString name = QString::fromLatin1(kSoundName);
        m_sound = m_sounds.namedSound(name);
        if (!m_sound)
            m_sound = m_sounds.resourceSound(name, QStringLiteral("wav"));
    });
    return m_sound.get();
}

void CompletionFeedback::playCleanupCompletionSound()
{
    if (!defaults::isSwitchedOn(m_defaults, sz::prefs::name(sz::prefs::cleanupCompletionSoundEnabled)))
        return;
    Sound* sound = completionSound();
    if (!sound)
        return;
    if (sound->isPlaying())
        sound->stop();
    sound->rewind();
    sound->play();
}

void CompletionFeedback::notifyCleanupCompletion(const CleanupReport& report)
{
    if (!report.postSystemNotification())
        return;
    if (defaults::isSwitchedOn(m_defaults, sz::prefs::name(sz::prefs::cleanupCompletionNotificationEnabled))) {
        // Built when it is posted, on the service's thread, from this copy of the report.
        LocalNotifications* notifications = &m_notifications;
        postWhenAuthorized([notifications, report] { notifications->add(cleanupRequest(report)); });
    }
    requestAttentionIfOn();
}

void CompletionFeedback::notifyScanCompletion(const QString& durationText, const QString& sizeText)
{
    if (defaults::isSwitchedOn(m_defaults, sz::prefs::name(sz::prefs::cleanupCompletionNotificationEnabled))) {
        LocalNotifications* notifications = &m_notifications;
        postWhenAuthorized([notifications, durationText, sizeText] { notifications->add(scanRequest(durationText, sizeText)); });
    }
    requestAttentionIfOn();
}

void CompletionFeedback::postWhenAuthorized(std::function<void()> post)
{
    LocalNotifications* notifications = &m_notifications;
    m_notifications.getAuthorizationStatus([notifications, post = std::move(post)](Status status) {
        switch (status) {
        case Status::Authorized:
        case Status::Provisional: post(); return;
        case Status::NotDetermined:
            notifications->requestAuthorization([post](bool granted) {
                if (granted)
                    post();
            });
            return;
        case Status::Denied: return;
        }
    });
}

void CompletionFeedback::requestAttentionIfOn()
{
    if (defaults::isSwitchedOn(m_defaults, sz::prefs::name(sz::prefs::cleanupCompletionDockBounceEnabled)))
        m_attention.requestAttention();
}

} // namespace sz
