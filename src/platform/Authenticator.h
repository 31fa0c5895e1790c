#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sz {

class Defaults;
struct ProcStat;

// Asks the person at the machine to prove they are its user before an operation that the
// settings protect. Backed by polkit: an action of ours whose default is "auth_self" (the user's
// own password, or whatever the session's authentication agent offers), checked through pkcheck
// for this process. The dialog is the session agent's, in the words of the action's own message:
// polkit takes no text from a caller that is not root, so what is confirmed (a clean-up, or a
// change of the setting that guards them) chooses the action, and the reason is the same text in
// the program's words. Nothing is retried and no answer other than a successful authentication
// counts as yes.
//
// This is a user setting's gate, not a security boundary: a program running as the same user can
// change the setting itself.
class Authenticator {
public:
    // How a request ended: the user proved who they are; the user (or the agent on their behalf)
    // said no or dismissed the dialog; or no one could be asked at all (no polkit, no agent, our
    // action not installed).
    enum class Outcome { Authenticated, Refused, Unavailable };
    // Why no one could be asked (Unavailable): polkit is not there or does not answer, the
    // session has no authentication agent, or our action is not installed where polkit reads
    // actions (a program run from its build tree). `unknown` for anything else.
    enum class Unavailability { none, noPolkit, noAgent, actionNotInstalled, unknown };
    // How a request ended, with the reason when no one could be asked.
    struct Verdict {
        Outcome outcome = Outcome::Unavailable;
        Unavailability why = Unavailability::none;
        Verdict(Outcome o = Outcome::Unavailable, Unavailability w = Unavailability::none)
            : outcome(o),
              why(o == Outcome::Unavailable && w == Unavailability::none ? Unavailability::unknown : w)
        {
        }
    };

    // What the person is asked to confirm: a protected clean-up, or a change of the setting that
    // protects clean-ups. Each has its own prompt.
    enum class Confirmation { cleanup, gateChange };

    virtual ~Authenticator() = default;

    // Starts the request and returns at once. `completion` is called exactly once, on the main
    // thread, on a later turn of its event loop (never from within this call), with how the
    // request ended. Safe to call from any thread.
    void evaluate(const QString& reason, std::function<void(Outcome)> completion);
    // The same with the reason when no one could be asked.
    void evaluate(const QString& reason, std::function<void(Verdict)> completion);
    // The forms above confirm a clean-up; this one says what is confirmed.
    void evaluate(Confirmation what, const QString& reason, std::function<void(Verdict)> completion);

    // The same with the plain answer: true exactly when the user authenticated.
    void authenticate(const QString& reason, std::function<void(bool)> completion);

    // The waiting form: a future that ends with the same answer, on the main thread.
    QFuture<bool> authenticate(const QString& reason);

    static Authenticator& shared();
    static void setShared(Authenticator* authenticator); // nullptr restores the machine's

    // The polkit actions that the installed program registers, for a clean-up and for a change of
    // the setting ("<id>.authenticate-setting"); their names carry the install's own (the
    // package's, or a prefix's), so two installs side by side never share one.
    static const char* const kActionId;
    static const char* const kGateChangeActionId;

protected:
    // Runs the request. `answer` may be called on any thread, also from within this call; the
    // public forms bring it to a later turn of the main thread and call their completion once.
    virtual void startRequest(Confirmation what, const QString& reason, std::function<void(Verdict)> answer) = 0;
};

// Told when a gated clean-up could not ask anyone (authentication unavailable), with why, so the
// window can say why nothing was removed. Called on the main thread, before the clean-up's own
// completion.
using CleanupGateNotice = std::function<void(Authenticator::Unavailability why)>;
void setCleanupGateNotice(CleanupGateNotice notice);

// The gate of every destructive clean-up: while "requireTouchIDForCleanup" is on (a missing key
// or another type reads off) it asks `authenticator` with `reason`; otherwise it passes. The
// completion runs on the main thread on a later turn, true when the clean-up may go on. When no
// one could be asked, the clean-up does not go on and the notice above says why.
void authorizeCleanup(Defaults& defaults, Authenticator& authenticator, const QString& reason, std::function<void(bool allowed)> completion);

// polkit through pkcheck.
class PolkitAuthenticator final : public Authenticator {
public:
    using Authenticator::authenticate;
    // `pkcheckPath` empty is /usr/bin/pkcheck, never one found on PATH.
    explicit PolkitAuthenticator(QString pkcheckPath = {});

    // The outcome that pkcheck's exit gives: 0 authenticated; 1 (not authorised) and 3 (the
    // dialog was dismissed) refused; 2 (no authentication agent could ask), anything else, or no
    // pkcheck at all, unavailable.
    static Outcome outcomeFor(bool started, bool exitedNormally, int exitCode);
    // The same with the reason when no one could be asked: no pkcheck, or polkit not answering
    // (127), is no polkit; 2 is no agent; polkit's "not registered" for our action (127 with that
    // on standard error) is the action not installed.
    static Verdict verdictFor(bool started, bool exitedNormally, int exitCode, const QByteArray& standardError);
    // The subject pkcheck is asked about, "pid,start-time,uid" (its race-free form), from the
    // process's stat record; empty when there is none for `pid` (nothing is asked then).
    static QString processSubject(qint64 pid, const std::optional<ProcStat>& stat, uint uid);
    // What pkcheck is given: the action, the subject, and leave to ask the user.
    static QStringList pkcheckArguments(const QString& actionId, const QString& subject);

protected:
    void startRequest(Confirmation what, const QString& reason, std::function<void(Verdict)> answer) override;

private:
    QString m_pkcheck;
};

} // namespace sz
