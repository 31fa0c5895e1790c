#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <optional>

namespace sz {

// The desktop's file manager, for showing the user where an entry lies.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Opens the file manager on the folder of `path` with the entry selected, where the file
    // manager can select; otherwise on the folder. Returns at once.
    virtual void revealInFileManager(const QString& path) = 0;
    // Opens the file manager on the folder itself. Returns at once.
    virtual void openFolder(const QString& folder) = 0;

    // Told, on the main thread, each time neither could show anything (no file manager, no
    // application for folders): the entry or folder it was asked to show. The window says so.
    using FailureHandler = std::function<void(const QString& path)>;
    static void setFailureHandler(FailureHandler handler);

    static Workspace& shared();
    static void setShared(Workspace* workspace); // nullptr restores the desktop's

protected:
    // Calls the failure handler on a later turn of the main thread; callable from any thread.
    static void reportFailure(const QString& path);
};

// The freedesktop file manager interface (org.freedesktop.FileManager1, which the bus starts the
// desktop's file manager for) on the session bus, else the folder opened with the application
// the desktop names for folders. Where none is named, nothing is started and the failure is
// reported: opening a folder would then only ever reach a program that cannot show it.
class DesktopWorkspace final : public Workspace {
public:
    // How a folder is opened when no file manager answers on the bus.
    struct FolderOpening {
        // Whether the desktop names an application for folders; nothing when that cannot be told.
        // Blocking: called off the main thread.
        std::function<std::optional<bool>()> hasFolderApplication;
        // Opens the folder; whether an opener started. Main thread.
        std::function<bool(const QString& folder)> open;
    };
    // The session bus, "xdg-mime query default inode/directory" and the desktop's URL opener.
    DesktopWorkspace();
    DesktopWorkspace(QDBusConnection bus, FolderOpening opening);

    void revealInFileManager(const QString& path) override;
    void openFolder(const QString& folder) override;

private:
    void call(const QString& method, const QString& path, const QString& folder);
    static void openWithApplication(const FolderOpening& opening, const QString& folder, const QString& shown);

    QDBusConnection m_bus;
    FolderOpening m_opening;
};

} // namespace sz
