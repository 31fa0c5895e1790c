#pragma once

#include <QObject>
#include <QQmlEngine>

namespace sz::ui {

// Where the system keeps its Full Disk Access list.
inline constexpr const char* kFullDiskAccessSettingsUrl =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles";

// Asks the desktop to open the Full Disk Access settings; the answer is not read.
void openFullDiskAccessSettings();

// QML singleton `FullDiskAccess`.
class FullDiskAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void openSettings() const { openFullDiskAccessSettings(); }
};

} // namespace sz::ui
