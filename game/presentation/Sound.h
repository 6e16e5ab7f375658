#pragma once

#include "game/base/RegistryRef.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>

namespace platform {
struct AudioChunk;
struct AudioMusic;
} // namespace platform

class TWobSound;

// Called with the mixer's error text and the sound whose call failed.
using TSoundErrorHandler = std::function<void(const std::string& errorText, TWobSound* sound)>;

// What effects and music have in common: the channel they were last started on and an
// optional error handler (the game sets none, so its sound failures are silent).
class TWobSound {
  public:
    TWobSound() = default;
    virtual ~TWobSound() = default;
    TWobSound(const TWobSound&) = delete;
    TWobSound& operator=(const TWobSound&) = delete;

    std::int32_t Channel = 0;
    TSoundErrorHandler OnError;

    // Calls the handler, when set, then logs "SOUND ERROR: " and the mixer's error text.
    void ReportError();
};

// A sound effect loaded whole into memory, shared by the exact path it was loaded from.
class TWobSample : public TWobSound {
  public:
    explicit TWobSample(std::string fileName) : FileName(std::move(fileName)) {}
    ~TWobSample() override;

    platform::AudioChunk* Handle = nullptr; // null when the file could not be loaded
    std::string FileName;                   // registry key
    std::int32_t RefCount = 1;
};

// A piece of music played while it is read. Its holder creates it and closes it.
class TWobStream : public TWobSound {
  public:
    ~TWobStream() override;

    platform::AudioMusic* Handle = nullptr;
};

// The sample registry, most recently loaded first (for tests and tools).
using TSampleRegistry = std::list<TWobSample*>;
const TSampleRegistry& SampleRegistry();

// Opens the mixer: 44100 Hz, 32 effect channels. False, and a line in the log, when no audio
// device could be opened; every call below is then harmless and silent.
bool InitSound();
void SetSoundWindow();
// Frees every sample's and stream's mixer data and closes the mixer; the objects stay valid.
void CloseSound();

// Gives one reference back; the last one frees the sample.
void ReleaseSample(TWobSample* sample);
using TSampleRef = TRegistryRef<TWobSample, ReleaseSample>;

// The registry's sample for that exact path, one reference more, or a new one read from the
// file (silent when it cannot be read).
TSampleRef LoadSample(const std::string& fileName);
void PlaySample(TWobSample* sample);

// PlaySample, then the channel at volume 255, as the game plays every character effect.
void PlaySampleAtFullVolume(TWobSample* sample);
void StopSample(TWobSample* sample);
// volume 0 to 255 on the sound's channel.
void SetSoundVolume(TWobSound* sound, int volume);

// The player's volumes, 0 to 100, of the music and of all effects; muting silences both and
// keeps them.
void SetVolumes(int music, int effects);
int MusicVolume();
int EffectsVolume();
void SetMuted(bool muted);
bool Muted();

void OpenStream(TWobStream* stream, const std::string& fileName);
// Plays the stream from its beginning; a looping stream starts again each time it ends.
void PlayStream(TWobStream* stream, bool looping = false);
void StopStream(TWobStream* stream);
void CloseStream(TWobStream* stream);
