#pragma once

#include <QString>

#include <memory>

namespace sz {

// One sound, loaded whole into memory. Used on the main thread.
class Sound {
public:
    virtual ~Sound() = default;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // Moves the play position back to the start.
    virtual void rewind() = 0;
    virtual void play() = 0;
    // 0 (silent) to 1 (full); a sound that cannot change its volume ignores it.
    virtual void setVolume(double volume) { (void)volume; }
};

// Finds the application's sounds.
class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    // The sound of that name among the sounds built into the program; null when none.
    virtual std::shared_ptr<Sound> namedSound(const QString& name) = 0;
    // The file "<name>.<extension>" among the application's installed resources; null when none.
    virtual std::shared_ptr<Sound> resourceSound(const QString& name, const QString& extension) = 0;

    static SoundLibrary& shared();
    static void setShared(SoundLibrary* instance); // nullptr restores the machine's
};

} // namespace sz
