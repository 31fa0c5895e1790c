#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWindow;

namespace sz {

// The one way the program asks the user for files or folders: the desktop's own chooser where
// the session has the file chooser portal (org.freedesktop.portal.FileChooser), else Qt's dialog.
// Either starts in the home folder unless told otherwise, and neither writes anything into the
// user's configuration.
class FileChooser {
public:
    struct Request {
        QString title;
        QString acceptLabel;  // empty: the chooser's own
        bool folders = false; // folders rather than files
        bool multiple = false;
        QString startFolder;       // empty: the home folder
        QWindow* parent = nullptr; // the window it belongs to, where the chooser can tell
    };
    // The chosen paths; nothing when the user cancelled or no chooser could be shown.
    using Done = std::function<void(const std::optional<QStringList>& chosen)>;

    virtual ~FileChooser() = default;
    // Shows the chooser and returns at once; `done` is called once, later, on the main thread.
    virtual void choose(const Request& request, Done done) = 0;

    static FileChooser& shared();
    static void setShared(FileChooser* chooser); // nullptr restores the desktop's
};

// The portal on the given bus; where it does not answer, `withoutPortal` (by default Qt's dialog,
// its state kept in a folder of its own that is removed when it closes).
class DesktopFileChooser final : public FileChooser {
public:
    using Fallback = std::function<void(const Request& request, Done done)>;
    DesktopFileChooser();
    DesktopFileChooser(QDBusConnection bus, Fallback withoutPortal);

    void choose(const Request& request, Done done) override;

    // Qt's own dialog (not the platform's), as the portal's stand-in.
    static void qtDialog(const Request& request, Done done);

    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.FileChooser";

private:
    QDBusConnection m_bus;
    Fallback m_withoutPortal;
};

} // namespace sz
