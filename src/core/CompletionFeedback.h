#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace sz {

class CleanupReport;
class Defaults;
class LocalNotifications;
class Sound;
class SoundLibrary;
class UserAttention;

// What tells the user that a clean-up or a scan ended: the completion sound, a local
// notification and a request for attention, each switched by its setting (absent means on).
// Called on the main thread; none of it waits or fails.
class CompletionFeedback {
public:
    static constexpr const char* kSoundName = "SomNotificacao";

    CompletionFeedback(Defaults& defaults, LocalNotifications& notifications, SoundLibrary& sounds, UserAttention& attention);

    static CompletionFeedback& shared();

    // Plays the completion sound from its start; a sound still playing is restarted, never
    // doubled. Silent when the sound is switched off or missing.
    void playCleanupCompletionSound();
    // For a report that asks for it (postSystemNotification), the notification "cleanup-<id>"
    // and the attention request.
    void notifyCleanupCompletion(const CleanupReport& report);
    // The notification "scan-<new UUID>" and the attention request after a finished scan.
    void notifyScanCompletion(const QString& durationText, const QString& sizeText);

private:
    void postWhenAuthorized(std::function<void()> post);
    void requestAttentionIfOn();
    Sound* completionSound();

    Defaults& m_defaults;
    LocalNotifications& m_notifications;
    SoundLibrary& m_sounds;
    UserAttention& m_attention;
    std::once_flag m_soundOnce;
    std::shared_ptr<Sound> m_sound;
};

} // namespace sz
