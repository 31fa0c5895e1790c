#include "app/SceneGraphChoice.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QSysInfo>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define SZ_HAVE_XCB 1
#endif

#include <cstring>

namespace sz {

namespace {

QString valueOf(const QStringList& environment, const QString& name)
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString& entry : environment)
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    return {};
}

bool hasEntry(const QStringList& environment, const QString& name)
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString& entry : environment)
        if (entry.startsWith(prefix))
            return true;
    return false;
}

// Mesa reads LIBGL_ALWAYS_SOFTWARE as on unless it is empty, "0" or "false".
bool mesaFlagOn(const QString& value)
{
    const QString v = value.trimmed().toLower();
    return !v.isEmpty() && v != QLatin1String("0") && v != QLatin1String("false");
}

#ifdef SZ_HAVE_XCB
// The probe's connection stays open until Qt has its own: an X server whose last client leaves
// resets itself (a virtual frame buffer does, without other clients), and Qt would wait for that.
xcb_connection_t* g_probe = nullptr;

std::optional<bool> xDisplayRendersDirectly()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return std::nullopt;
    }
    g_probe = c;
    // Both questions go out before either answer is awaited: one round trip.
    const xcb_query_extension_cookie_t dri3 = xcb_query_extension(c, std::strlen("DRI3"), "DRI3");
    const xcb_query_extension_cookie_t dri2 = xcb_query_extension(c, std::strlen("DRI2"), "DRI2");
    bool direct = false;
    for (xcb_query_extension_cookie_t cookie : {dri3, dri2}) {
        if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr)) {
            direct = direct || reply->present;
            free(reply);
        }
    }
    return direct;
}
#endif

enum class Platform { X, Wayland, Other };

// The platform Qt will pick: the one named in QT_QPA_PLATFORM, else Wayland in a Wayland session,
// else X where there is a display.
Platform expectedPlatform()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
    if (!named.isEmpty())
        return named == QLatin1String("xcb")             ? Platform::X
            : named.startsWith(QLatin1String("wayland")) ? Platform::Wayland
                                                         : Platform::Other;
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return Platform::Wayland;
    return qEnvironmentVariableIsSet("DISPLAY") ? Platform::X : Platform::Other;
}

} // namespace

SceneGraphBackend chooseSceneGraphBackend(const GraphicsFacts& facts)
{
    if (facts.backendChosenByUser)
        return SceneGraphBackend::Default;
    if (facts.softwareGLRequested || !facts.hasGraphicsDevice)
        return SceneGraphBackend::Software;
    if (facts.displayRendersDirectly.has_value() && !*facts.displayRendersDirectly)
        return SceneGraphBackend::Software;
    return SceneGraphBackend::Default;
}

GraphicsFacts readGraphicsFacts(const QStringList& environment, const QString& deviceFolder, std::optional<bool> displayRendersDirectly)
{
    GraphicsFacts f;
    f.backendChosenByUser = hasEntry(environment, QStringLiteral("QT_QUICK_BACKEND"))
        || hasEntry(environment, QStringLiteral("QSG_RHI_BACKEND"));
    const QString gallium = valueOf(environment, QStringLiteral("GALLIUM_DRIVER")).trimmed().toLower();
    f.softwareGLRequested = mesaFlagOn(valueOf(environment, QStringLiteral("LIBGL_ALWAYS_SOFTWARE")))
        || gallium == QLatin1String("llvmpipe") || gallium == QLatin1String("softpipe");
    const QDir dri(deviceFolder + QStringLiteral("/dri"));
    f.hasGraphicsDevice = !dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty()
        || QFileInfo::exists(deviceFolder + QStringLiteral("/nvidia0"));
    f.displayRendersDirectly = displayRendersDirectly;
    return f;
}

GraphicsFacts readGraphicsFacts()
{
    std::optional<bool> direct;
#ifdef SZ_HAVE_XCB
    if (expectedPlatform() == Platform::X)
        direct = xDisplayRendersDirectly();
#endif
    return readGraphicsFacts(QProcessEnvironment::systemEnvironment().toStringList(), QStringLiteral("/dev"), direct);
}

SceneGraphBackend chooseSceneGraphBackend()
{
    // The offscreen and other platforms without OpenGL already draw with the software renderer.
    if (expectedPlatform() == Platform::Other)
        return SceneGraphBackend::Default;
    return chooseSceneGraphBackend(readGraphicsFacts());
}

QString shaderCacheFolder(const QString& genericCache)
{
    const QString base = genericCache.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) : genericCache;
    return base.isEmpty() ? QString() : base + QStringLiteral("/qtshadercache-") + QSysInfo::buildAbi();
}

bool makeShaderCacheFolder(SceneGraphBackend backend, const QString& genericCache)
{
    if (backend == SceneGraphBackend::Software)
        return true;
    const QString folder = shaderCacheFolder(genericCache);
    return !folder.isEmpty() && privatefiles::makeFolder(folder);
}

void applySceneGraphBackend(SceneGraphBackend backend)
{
    if (backend == SceneGraphBackend::Software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Nothing paces the software renderer (there is no vertical sync to wait for): while
        // anything animates, Qt draws the next frame 5 ms after the last one is done, about 120
        // frames a second, each painted by the processor. A pause of 16 ms keeps them near a
        // display's 60. A pause the user set stands.
        if (!qEnvironmentVariableIsSet(kUpdateIdleTimeVariable))
            qputenv(kUpdateIdleTimeVariable, QByteArray::number(kSoftwareFramePauseMs));
    }
#ifdef SZ_HAVE_XCB
    if (g_probe) {
        xcb_disconnect(g_probe);
        g_probe = nullptr;
    }
#endif
}

} // namespace sz
