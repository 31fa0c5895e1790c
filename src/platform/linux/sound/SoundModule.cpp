#include "SoundModule.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

QSoundEffect* asEffect(QObject* o) { return qobject_cast<QSoundEffect*>(o); }
const QSoundEffect* asEffect(const QObject* o) { return qobject_cast<const QSoundEffect*>(o); }

QObject* create(const char* url, QObject* parent)
{
    auto* effect = new QSoundEffect(parent);
    effect->setSource(QUrl(QString::fromUtf8(url)));
    return effect;
}

bool isPlaying(const QObject* effect)
{
    const QSoundEffect* e = asEffect(effect);
    return e && e->isPlaying();
}

void play(QObject* effect)
{
    if (QSoundEffect* e = asEffect(effect))
        e->play();
}

void stop(QObject* effect)
{
    if (QSoundEffect* e = asEffect(effect))
        e->stop();
}

void setVolume(QObject* effect, float volume)
{
    if (QSoundEffect* e = asEffect(effect))
        e->setVolume(volume);
}

bool isLoading(const QObject* effect)
{
    const QSoundEffect* e = asEffect(effect);
    return e && e->status() == QSoundEffect::Loading;
}

constexpr SzSoundModuleV1 kModule{create, isPlaying, play, stop, setVolume, isLoading};

} // namespace

extern "C" __attribute__((visibility("default"))) const SzSoundModuleV1* sz_sound_module_v1() { return &kModule; }
