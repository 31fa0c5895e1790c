#pragma once

#include "platform/Sound.h"

#include <QStringList>

namespace sz::test {

// A sound that records what was done to it; it "plays" until the test ends it.
class FakeSound final : public Sound {
public:
    bool isPlaying() const override { return m_playing; }
    void stop() override
    {
        m_calls << QStringLiteral("stop");
        m_playing = false;
    }
    void rewind() override { m_calls << QStringLiteral("rewind"); }
    void play() override
    {
        m_calls << QStringLiteral("play");
        if (m_playing)
            ++m_overlaps; // a second copy on top of one still playing
        m_playing = true;
    }
    void setVolume(double volume) override { m_volume = volume; }
    void endPlaying() { m_playing = false; }
    double volume() const { return m_volume; }

    QStringList calls() const { return m_calls; }
    int overlaps() const { return m_overlaps; }

private:
    bool m_playing = false;
    int m_overlaps = 0;
    double m_volume = 1;
    QStringList m_calls;
};

// Offers the named sound, the resource file, both or neither.
class FakeSoundLibrary final : public SoundLibrary {
public:
    FakeSoundLibrary(bool hasNamed, bool hasResource) : m_hasNamed(hasNamed), m_hasResource(hasResource) {}

    std::shared_ptr<Sound> namedSound(const QString& name) override
    {
        m_lookups << QStringLiteral("named:") + name;
        return m_hasNamed ? m_named : nullptr;
    }
    std::shared_ptr<Sound> resourceSound(const QString& name, const QString& extension) override
    {
        m_lookups << QStringLiteral("resource:") + name + QLatin1Char('.') + extension;
        return m_hasResource ? m_resource : nullptr;
    }

    FakeSound& named() { return *m_named; }
    FakeSound& resource() { return *m_resource; }
    QStringList lookups() const { return m_lookups; }

private:
    bool m_hasNamed;
    bool m_hasResource;
    std::shared_ptr<FakeSound> m_named = std::make_shared<FakeSound>();
    std::shared_ptr<FakeSound> m_resource = std::make_shared<FakeSound>();
    QStringList m_lookups;
};

} // namespace sz::test
