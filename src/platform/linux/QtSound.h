#pragma once

#include "platform/Sound.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <mutex>

namespace sz {

// A sound played through Qt Multimedia, in the sound module the program loads with its first
// sound. The effect decodes the whole file into memory the first time it is used; it is created,
// played and destroyed on the main thread. Where the module cannot be loaded the sound stays
// silent.
class QtSound final : public Sound {
public:
    explicit QtSound(QUrl source);
    ~QtSound() override;

    bool isPlaying() const override;
    void stop() override;
    void rewind() override;
    void play() override;
    void setVolume(double volume) override;

    QUrl source() const { return m_source; }
    // Whether the sound's file is still being loaded (exposed for tests: a process that ends
    // while Qt Multimedia's loading thread reads a file leaves that read's objects behind).
    bool isLoading() const;

private:
    QObject* effect();

    QUrl m_source;
    // Held by the application object, which deletes it when it goes: a sound kept in a
    // process-wide library outlives the application, and an effect deleted after the multimedia
    // back end is gone crashes the exit.
    QPointer<QObject> m_effect;
};

// Named sounds are the WAV files in a "sounds" folder of the program's Qt resources, by base
// name; installed resources live in "<executable dir>/../share/sorvana-dazovur/sounds".
class QtSoundLibrary final : public SoundLibrary {
public:
    std::shared_ptr<Sound> namedSound(const QString& name) override;
    std::shared_ptr<Sound> resourceSound(const QString& name, const QString& extension) override;

    // The resource path of a named sound, empty when none (exposed for tests).
    QString namedSoundPath(const QString& name);
    static QString resourceFolder();
    // Where the sound module is, beside the program; whether it loaded (exposed for tests).
    static QString modulePath();
    static bool moduleLoaded();

private:
    std::once_flag m_indexed;
    QHash<QString, QString> m_named;
};

} // namespace sz
