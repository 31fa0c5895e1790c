#pragma once

#include <QString>

namespace sz {

// The desktop's file manager, for showing the user where an entry lies.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Opens the file manager on the folder of `path` with the entry selected, where the file
    // manager can select; otherwise on the folder. Returns at once; a failure is logged only.
    virtual void revealInFileManager(const QString& path) = 0;

    static Workspace& shared();
    static void setShared(Workspace* workspace); // nullptr restores the desktop's
};

// The freedesktop file manager interface (org.freedesktop.FileManager1.ShowItems) on the
// session bus, else the folder opened as a URL.
class DesktopWorkspace final : public Workspace {
public:
    void revealInFileManager(const QString& path) override;
};

} // namespace sz
