#include "platform/Authenticator.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"
#include "platform/MainThread.h"

#include <QPromise>

#include <atomic>
#include <memory>
#include <mutex>

namespace sz {

void Authenticator::evaluate(const QString& reason, std::function<void(Verdict)> completion)
{
    evaluate(Confirmation::cleanup, reason, std::move(completion));
}

void Authenticator::evaluate(Confirmation what, const QString& reason, std::function<void(Verdict)> completion)
{
    // Whatever thread the implementation answers on, and even when it answers at once, the
    // completion runs on a later turn of the main thread, and only for the first answer.
    auto once = std::make_shared<std::atomic<bool>>(false);
    auto shared = std::make_shared<std::function<void(Verdict)>>(std::move(completion));
    startRequest(what, reason, [once, shared](Verdict verdict) {
        if (once->exchange(true))
            return;
        MainThread::post([shared, verdict] { (*shared)(verdict); });
    });
}

void Authenticator::evaluate(const QString& reason, std::function<void(Outcome)> completion)
{
    evaluate(reason, std::function<void(Verdict)>([completion = std::move(completion)](Verdict v) { completion(v.outcome); }));
}

void Authenticator::authenticate(const QString& reason, std::function<void(bool)> completion)
{
    evaluate(reason, [completion = std::move(completion)](Outcome o) { completion(o == Outcome::Authenticated); });
}

QFuture<bool> Authenticator::authenticate(const QString& reason)
{
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    authenticate(reason, [promise](bool ok) {
        promise->addResult(ok);
        promise->finish();
    });
    return future;
}

namespace {
std::mutex g_noticeLock;
CleanupGateNotice& noticeSlot()
{
    static CleanupGateNotice notice;
    return notice;
}
} // namespace

void setCleanupGateNotice(CleanupGateNotice notice)
{
    std::lock_guard g(g_noticeLock);
    noticeSlot() = std::move(notice);
}

void authorizeCleanup(Defaults& defaults, Authenticator& authenticator, const QString& reason, std::function<void(bool allowed)> completion)
{
    if (!defaults.getBool(sz::prefs::name(sz::prefs::requireTouchIDForCleanup)).value_or(false)) {
        MainThread::post([completion = std::move(completion)] { completion(true); });
        return;
    }
    authenticator.evaluate(reason, std::function<void(Authenticator::Verdict)>([completion = std::move(completion)](Authenticator::Verdict v) {
        if (v.outcome == Authenticator::Outcome::Unavailable) {
            CleanupGateNotice notice;
            {
                std::lock_guard g(g_noticeLock);
                notice = noticeSlot();
            }
            if (notice)
                notice(v.why);
        }
        completion(v.outcome == Authenticator::Outcome::Authenticated);
    }));
}

namespace {
std::atomic<Authenticator*> g_auth{nullptr};
}

Authenticator& Authenticator::shared()
{
    if (Authenticator* a = g_auth.load(std::memory_order_acquire))
        return *a;
    static PolkitAuthenticator machine;
    return machine;
}

void Authenticator::setShared(Authenticator* authenticator) { g_auth.store(authenticator, std::memory_order_release); }

} // namespace sz
