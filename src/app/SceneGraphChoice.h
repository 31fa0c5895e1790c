#pragma once

#include <QString>

#include <optional>

namespace sz {

// How Qt Quick draws the windows. Where the only OpenGL is a software rasteriser (llvmpipe or
// softpipe, with no graphics device, or on an X display that cannot render directly, such as a
// virtual frame buffer or a forwarded display), Qt Quick's own software renderer draws the same
// look with less memory, fewer threads and less start-up work; the effects that need shader
// effects are left out there. A backend the user chose in the environment is always kept.
enum class SceneGraphBackend { Default, Software };

struct GraphicsFacts {
    // QT_QUICK_BACKEND or QSG_RHI_BACKEND set: the user's choice stands.
    bool backendChosenByUser = false;
    // Mesa told to rasterise in software (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER=llvmpipe|softpipe).
    bool softwareGLRequested = false;
    // A kernel graphics device a hardware OpenGL driver could use: a render node (/dev/dri/renderD*)
    // or NVIDIA's /dev/nvidia0. Display-only devices (simple frame buffers) have a card node only.
    bool hasGraphicsDevice = false;
    // On X: whether the server offers direct rendering (DRI3 or DRI2); none for other platforms.
    std::optional<bool> displayRendersDirectly;
};

SceneGraphBackend chooseSceneGraphBackend(const GraphicsFacts& facts);

// The facts of this process, read before the application object exists: its environment, /dev
// and, where Qt will use X, the display's extensions over a connection of its own (a few stat
// calls and one round trip to the X server).
GraphicsFacts readGraphicsFacts();

// The facts as read from an environment and a device folder (for tests).
GraphicsFacts readGraphicsFacts(const QStringList& environment, const QString& deviceFolder, std::optional<bool> displayRendersDirectly);

// The backend for this process; call before the application object (the campaign's web view is
// prepared by it). Platforms other than X and Wayland (offscreen, say) keep Qt's own choice.
SceneGraphBackend chooseSceneGraphBackend();

// The pause Qt leaves between two frames of the software renderer, and the environment variable
// it reads it from: applySceneGraphBackend sets it for the software renderer.
inline constexpr const char* kUpdateIdleTimeVariable = "QT_QPA_UPDATE_IDLE_TIME";
inline constexpr int kSoftwareFramePauseMs = 16;

// Applies the choice and closes the probe's X connection; after the application object exists and
// before the first Qt Quick window.
void applySceneGraphBackend(SceneGraphBackend backend);

// Where Qt keeps the compiled OpenGL programs of this machine's build: "qtshadercache-<ABI>" in
// the cache home (`genericCache`, the cache home of the standard paths when empty).
QString shaderCacheFolder(const QString& genericCache = {});
// Makes that folder, where OpenGL draws, before Qt makes it after the umask (0777 under umask
// 000, with every user able to plant a program binary in it): missing folders are the user's
// alone, one that exists keeps its mode. Nothing with the software renderer, which keeps no cache.
bool makeShaderCacheFolder(SceneGraphBackend backend, const QString& genericCache = {});

} // namespace sz
