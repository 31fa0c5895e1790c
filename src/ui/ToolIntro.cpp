/*
 * Carries a tool's intro from the button press to the start. pressAction() starts at once or, when
 * confirmation is required, opens the redo question, which confirm() and dismiss() close. Each
 * start goes through start(), which records the key in a set shared by the whole process.
 */
#include "ui/ToolIntro.h"

namespace sz::ui {

namespace toolIntroSessionKeys {
namespace {
QSet<QString>& keys()
{
    static QSet<QString> set;
    return set;
}
} // namespace
void insert(const QString& key) { keys().insert(key); }
bool contains(const QString& key) { return keys().contains(key); }
void clearForTesting() { keys().clear(); }
} // namespace toolIntroSessionKeys

QString introSessionKey(const QString& title, const QVariant& sessionKey)
{
    // Only a missing or null key falls back to the title.
    if (!sessionKey.isValid() || sessionKey.isNull())
        return title;
    return sessionKey.toString();
}

bool introPulses(bool appActive, bool premium, bool transitions) { return appActive && premium && transitions; }

void ToolIntroController::setTitle(const QString& v)
{
    if (v == m_title)
        return;
    m_title = v;
    emit titleChanged();
}

void ToolIntroController::setSessionKey(const QVariant& v)
{
    m_sessionKey = v;
    emit sessionKeyChanged();
}

void ToolIntroController::setRequiresConfirmation(bool v)
{
    if (v == m_requiresConfirmation)
        return;
    m_requiresConfirmation = v;
    emit requiresConfirmationChanged();
}

void ToolIntroController::setPremium(bool v)
{
    if (v == m_premium)
        return;
    m_premium = v;
    emit premiumChanged();
    // Emitted after the member has changed, so a listener that reads back sees the new state.
    emit questionShownChanged();
}

void ToolIntroController::setShowRedoConfirmation(bool v)
{
    if (v == m_show)
        return;
    m_show = v;
    emit showRedoConfirmationChanged();
    emit questionShownChanged();
}

void ToolIntroController::pressAction()
{
    if (m_requiresConfirmation) {
        setShowRedoConfirmation(true);
        return;
    }
    start();
}

void ToolIntroController::confirm()
{
    // Closed first, so that slots on started() find the question already gone.
    setShowRedoConfirmation(false);
    start();
}

void ToolIntroController::dismiss() { setShowRedoConfirmation(false); }

void ToolIntroController::start()
{
    // Recorded before the signal, so a slot asking contains() for this key already gets true.
    toolIntroSessionKeys::insert(effectiveKey());
    emit started();
}

} // namespace sz::ui
