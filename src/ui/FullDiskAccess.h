#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sz::ui {

// No system-wide access list guards the user's files here: a tool lacks access where a folder it
// needs cannot be read. The restricted-access banner shows that folder in the file manager (the
// folder selected in its parent), where the user changes its permissions. An empty path shows
// nothing; the file manager's answer is not read (the workspace reports a failure itself).
void showUnreadableFolder(const QString& folder);

// QML singleton `FullDiskAccess`.
class FullDiskAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void showFolder(const QString& folder) const { showUnreadableFolder(folder); }
};

} // namespace sz::ui
