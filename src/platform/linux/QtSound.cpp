#include "platform/linux/QtSound.h"

#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QSoundEffect>

#include <atomic>

namespace sz {

namespace {
std::atomic<SoundLibrary*> g_shared{nullptr};
}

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
        if (MainThread::isCurrent())
            delete m_effect.data();
        else
            MainThread::post([e = m_effect] { delete e.data(); });
    }
}

QSoundEffect* QtSound::effect()
{
    if (!m_effect) {
        m_effect = new QSoundEffect(MainThread::isCurrent() ? QCoreApplication::instance() : nullptr);
        m_effect->setSource(m_source);
    }
    return m_effect;
}

bool QtSound::isPlaying() const { return m_effect && m_effect->isPlaying(); }

void QtSound::stop()
{
    if (m_effect)
        m_effect->stop();
}

// A sound effect always starts from the beginning once stopped.
void QtSound::rewind() {}

void QtSound::play() { effect()->play(); }

void QtSound::setVolume(double volume) { effect()->setVolume(float(qBound(0.0, volume, 1.0))); }

QString QtSoundLibrary::namedSoundPath(const QString& name)
{
    std::call_once(m_indexed, [this] {
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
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
