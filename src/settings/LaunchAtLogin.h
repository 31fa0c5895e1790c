#pragma once

#include <QString>
#include <QStringList>

namespace sz::settings {

// Launch at login on a freedesktop session: a desktop entry of ours in the user's autostart
// folder ("$XDG_CONFIG_HOME/autostart/<app id>.desktop"). The entry is the registration itself,
// so the switch shows whether it exists and is not switched off (as Login Items switches it).
class LaunchAtLogin {
public:
    // `autostartFolder` is "<config home>/autostart"; `appId` names the entry file; `program` and
    // `arguments` are what the session starts.
    LaunchAtLogin(QString autostartFolder, QString appId, QString program, QStringList arguments = {});

    // The entry of the running program ($XDG_CONFIG_HOME from Locations, the desktop file name
    // and the executable of this process).
    static LaunchAtLogin forThisProgram();

    QString entryPath() const;
    bool isEnabled() const;
    // Writes the entry (atomically: a whole file or none) or removes it. True when the entry now
    // is as asked. Touches the disk: call off the main thread.
    bool setEnabled(bool enabled) const;

    // The entry's text.
    QString entryText() const;

    // One argument of an Exec line in the desktop entry format: quoted when it
    // holds a reserved character, with '"', '`', '$' and '\' escaped inside the quotes, '%' as
    // "%%", and then the value escapes of every string ('\' as "\\").
    static QString quoteExecArgument(const QString& argument);
    static QString execLine(const QString& program, const QStringList& arguments);

private:
    QString m_folder;
    QString m_appId;
    QString m_program;
    QStringList m_arguments;
};

} // namespace sz::settings
