/*
 * Plays sounds through a separate module library that is loaded when the first effect is needed. A
 * QtSoundLibrary turns a name into a URL and returns a QtSound, which at first only keeps that
 * URL. play() and setVolume() create the effect through effect(), while the other calls do nothing
 * or answer false as long as there is none. Without the module each call does nothing, so callers
 * need no check of their own.
 */
#include "platform/linux/QtSound.h"

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/linux/sound/SoundModule.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace sz {

namespace {
std::atomic<SoundLibrary*> g_shared{nullptr};

// Loaded once, on the main thread, when the first sound is made to play; null where it cannot be.
const SzSoundModuleV1* soundModule()
{
    // The static keeps a failure too: a module that did not load is not tried again, and the
    // message is logged once.
    static const SzSoundModuleV1* const module = []() -> const SzSoundModuleV1* {
        QLibrary library(QtSoundLibrary::modulePath());
        const auto entry = reinterpret_cast<SzSoundModuleEntry>(library.resolve(SZ_SOUND_MODULE_ENTRY));
        if (!entry) {
            Log::diagnostic(QStringLiteral("Sound"), QStringLiteral("Sound module not loaded: ") + library.errorString());
            return nullptr;
        }
        return entry(); // the library stays loaded: QLibrary unloads only when asked
    }();
    return module;
}
} // namespace

QString QtSoundLibrary::modulePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/" SZ_SOUND_MODULE); }

bool QtSoundLibrary::moduleLoaded() { return soundModule() != nullptr; }

SoundLibrary& SoundLibrary::shared()
{
    if (SoundLibrary* s = g_shared.load(std::memory_order_acquire))
        return *s;
    static QtSoundLibrary machine;
    return machine;
}

void SoundLibrary::setShared(SoundLibrary* instance) { g_shared.store(instance, std::memory_order_release); }

QtSound::QtSound(QUrl source) : m_source(std::move(source)) {}

QtSound::~QtSound()
{
    if (m_effect) {
        // The effect must be destroyed on the main thread. The posted task holds a QPointer, so if
        // the application object deletes the effect first, the task deletes null, which does
        // nothing.
        if (MainThread::isCurrent())
            delete m_effect.data();
        else
            MainThread::post([e = m_effect] { delete e.data(); });
    }
}

QObject* QtSound::effect()
{
    if (!m_effect) {
        // A parent must live in the thread that creates the child, so the application object is
        // passed only on the main thread. The effect is made again if the application object has
        // deleted it.
        if (const SzSoundModuleV1* module = soundModule())
            m_effect = module->create(
                m_source.toString().toUtf8().constData(), MainThread::isCurrent() ? QCoreApplication::instance() : nullptr);
    }
    return m_effect;
}

// An effect can only come from the module, so a non-null m_effect means that soundModule() is not
// null; isLoading() and stop() rely on the same.
bool QtSound::isPlaying() const { return m_effect && soundModule()->isPlaying(m_effect); }

bool QtSound::isLoading() const { return m_effect && soundModule()->isLoading(m_effect); }

void QtSound::stop()
{
    if (m_effect)
        soundModule()->stop(m_effect);
}

// A sound effect always starts from the beginning once stopped.
void QtSound::rewind() {}

void QtSound::play()
{
    if (QObject* e = effect())
        soundModule()->play(e);
}

void QtSound::setVolume(double volume)
{
    if (QObject* e = effect())
        soundModule()->setVolume(e, float(qBound(0.0, volume, 1.0)));
}

QString QtSoundLibrary::namedSoundPath(const QString& name)
{
    // The first lookup fills the table, and concurrent ones wait for it. Afterwards it is only
    // read, so no lock is needed.
    std::call_once(m_indexed, [this] {
        // The program's own resources, which only Qt can list: no folder of the file system.
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // The folder directly above the file must be "sounds". Of two files with the same base
            // name the first one found stays.
            if (info.dir().dirName() == QLatin1String("sounds") && !m_named.contains(info.completeBaseName()))
                m_named.insert(info.completeBaseName(), info.filePath());
        }
    });
    return m_named.value(name);
}

std::shared_ptr<Sound> QtSoundLibrary::namedSound(const QString& name)
{
    const QString path = namedSoundPath(name);
    if (path.isEmpty())
        return nullptr;
    // ":/sounds/ping.wav" becomes "qrc:/sounds/ping.wav", the URL form of the same resource.
    return std::make_shared<QtSound>(QUrl(QStringLiteral("qrc") + path));
}

QString QtSoundLibrary::resourceFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sorvana-dazovur/sounds");
}

std::shared_ptr<Sound> QtSoundLibrary::resourceSound(const QString& name, const QString& extension)
{
    const QFileInfo file(resourceFolder() + QLatin1Char('/') + name + QLatin1Char('.') + extension);
    if (!file.isFile())
        return nullptr;
    return std::make_shared<QtSound>(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace sz
