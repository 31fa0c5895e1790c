#pragma once

// What the sound module offers: Qt Multimedia's sound effect behind plain functions. The program
// loads the module when it first plays a sound, so starting it maps no audio library (Qt
// Multimedia brings a dozen: PulseAudio, libsndfile and its codecs).

class QObject;

extern "C" {

struct SzSoundModuleV1 {
    // An effect that plays the file at `url` (UTF-8; "qrc:/…" or "file:/…"), owned by `parent`.
    QObject* (*create)(const char* url, QObject* parent);
    bool (*isPlaying)(const QObject* effect);
    void (*play)(QObject* effect);
    void (*stop)(QObject* effect);
    // 0 (silent) to 1 (full).
    void (*setVolume)(QObject* effect, float volume);
    // Whether the file is still being read and decoded, on Qt Multimedia's loading thread.
    bool (*isLoading)(const QObject* effect);
};

// The name the program looks the table up by.
#define SZ_SOUND_MODULE_ENTRY "sz_sound_module_v1"
typedef const SzSoundModuleV1* (*SzSoundModuleEntry)();
}
