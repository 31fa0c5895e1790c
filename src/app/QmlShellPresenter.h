#pragma once

#include "app/AppDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <memory>

class QQmlEngine;

namespace sz {

class UpdateCheckWindowManager;

// Where a window of `size` comes up over `anchor` (the window it belongs to): centred on it, moved
// in to lie whole inside `area` (the screen's available area) where it would reach past it.
QPoint positionOver(const QRect& anchor, const QSize& size, const QRect& area);

// What a shell window's view may ask of its owner: named actions with one argument
// (`actions.trigger("cancel")`, `actions.trigger("confirm", "ejectOnly")`).
class WindowActions : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariant&)>;
    using QObject::QObject;
    void on(const QString& name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
    Q_INVOKABLE void trigger(const QString& name, const QVariant& argument = {});

private:
    QHash<QString, Handler> m_handlers;
};

// The shell's windows and alerts: the drop confirmation and unlock windows, the drop target,
// the storage prompts and the failure alert, built from the QML views of this module and
// standard message boxes.
class QmlShellPresenter final : public QObject, public ShellPresenter {
    Q_OBJECT
public:
    QmlShellPresenter(QQmlEngine* engine, QObject* parent = nullptr);
    ~QmlShellPresenter() override;

    void setDelegate(AppDelegate* delegate) { m_delegate = delegate; }
    void setMainWindow(QQuickWindow* window) { m_mainWindow = window; }
    QQuickWindow* mainWindow() const { return m_mainWindow; }
    QQuickWindow* dropWindow() const { return m_dropWindow; }
    QQuickWindow* dropTargetWindow() const { return m_dropTarget; }
    QQuickWindow* storagePromptWindow() const { return m_storagePrompt; }
    UpdateCheckWindowManager* updateCheck() const { return m_updates.get(); }

    bool hasVisibleMainWindow() const override;
    void openMainWindow() override;
    void showDropConfirmation(const ZirezuvDropRequest& request) override;
    void showSafeUnlock(const ZirezuvDropRequest& request, const QList<ZirezuvProcessBlocker>& blockers) override;
    void dismissDropWindow() override;
    void showDropFailure(const QString& message) override;
    void showDropTarget() override;
    void showPremiumStoragePrompt(const QString& volumeName, const QString& volumePath) override;
    void closePremiumStoragePrompt() override;
    bool runStorageAlert(const QString& volumeName, bool& checkboxOn) override;
    void showUpdateCheck() override;
    void openUrl(const QUrl& url) override;
    void quit() override;

    // Places a floating window in the middle of the screen and brings it forward.
    static void presentCentred(QQuickWindow* window);

private:
    QQuickWindow* create(const QString& file, QVariantMap properties, WindowActions* actions);
    // The drop target while it shows: the drop road's cards and alerts come up over it.
    QWindow* shownDropTarget() const;
    // A card or alert of the drop road: over the drop target while it shows (the target stays on
    // top of every other window, and would hide a card or alert placed under it), in front of it
    // and kept above it (its transient), else in the middle of the screen.
    void presentOnDropRoad(QQuickWindow* window);

    QQmlEngine* m_engine;
    QPointer<AppDelegate> m_delegate;
    QPointer<QQuickWindow> m_mainWindow;
    QPointer<QQuickWindow> m_dropWindow;
    QPointer<QQuickWindow> m_dropTarget;
    QPointer<QQuickWindow> m_storagePrompt;
    std::unique_ptr<UpdateCheckWindowManager> m_updates;
};

} // namespace sz
