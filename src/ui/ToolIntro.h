#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QVariant>

namespace sz::ui {

// The intros started during this launch: a set of keys that only grows and is never saved.
// Main thread only.
namespace toolIntroSessionKeys {
void insert(const QString& key);
bool contains(const QString& key);
void clearForTesting();
} // namespace toolIntroSessionKeys

// The key an intro records when started: its session key, or its title when it has none.
QString introSessionKey(const QString& title, const QVariant& sessionKey);

// Whether the start button's glow pulses: the application is active, the look is premium and
// transitions are on.
bool introPulses(bool appActive, bool premium, bool transitions);

// The state of one intro card's start and redo question. The card calls pressAction() for its
// start button, confirm() and dismiss() from either form of the question; `started` is emitted
// when the tool is to start, after the key is recorded.
class ToolIntroController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // Absent (null or undefined) means the title is the key.
    Q_PROPERTY(QVariant sessionKey READ sessionKey WRITE setSessionKey NOTIFY sessionKeyChanged)
    Q_PROPERTY(bool requiresConfirmation READ requiresConfirmation WRITE setRequiresConfirmation NOTIFY requiresConfirmationChanged)
    Q_PROPERTY(bool premium READ premium WRITE setPremium NOTIFY premiumChanged)
    Q_PROPERTY(bool showRedoConfirmation READ showRedoConfirmation WRITE setShowRedoConfirmation NOTIFY showRedoConfirmationChanged)
    // The two forms of the question read the same state; each shows only in its own look.
    Q_PROPERTY(bool premiumQuestionShown READ premiumQuestionShown NOTIFY questionShownChanged)
    Q_PROPERTY(bool systemQuestionShown READ systemQuestionShown WRITE setSystemQuestionShown NOTIFY questionShownChanged)
public:
    using QObject::QObject;

    QString title() const { return m_title; }
    void setTitle(const QString& v);
    QVariant sessionKey() const { return m_sessionKey; }
    void setSessionKey(const QVariant& v);
    bool requiresConfirmation() const { return m_requiresConfirmation; }
    void setRequiresConfirmation(bool v);
    bool premium() const { return m_premium; }
    void setPremium(bool v);
    bool showRedoConfirmation() const { return m_show; }
    void setShowRedoConfirmation(bool v);
    bool premiumQuestionShown() const { return m_show && m_premium; }
    bool systemQuestionShown() const { return m_show && !m_premium; }
    void setSystemQuestionShown(bool v) { setShowRedoConfirmation(v); }

    QString effectiveKey() const { return introSessionKey(m_title, m_sessionKey); }

    Q_INVOKABLE void pressAction();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void dismiss();

signals:
    void started();
    void titleChanged();
    void sessionKeyChanged();
    void requiresConfirmationChanged();
    void premiumChanged();
    void showRedoConfirmationChanged();
    void questionShownChanged();

private:
    void start();

    QString m_title;
    QVariant m_sessionKey;
    bool m_requiresConfirmation = false;
    bool m_premium = true;
    bool m_show = false;
};

// QML singleton `ToolIntroRules`: the session set and the pulse rule for the screens.
class ToolIntroRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void insertSessionKey(const QString& key) { toolIntroSessionKeys::insert(key); }
    Q_INVOKABLE bool hasSessionKey(const QString& key) const { return toolIntroSessionKeys::contains(key); }
    Q_INVOKABLE bool pulses(bool appActive, bool premium, bool transitions) const { return introPulses(appActive, premium, transitions); }
};

} // namespace sz::ui
