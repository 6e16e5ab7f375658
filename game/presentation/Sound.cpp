/*
 * Wraps the platform mixer for the game. Samples are shared through a registry keyed by file name
 * and counted by reference. Streams each hold one music handle. Two player volumes and a mute flag
 * feed the mixer's master levels. Each LoadSample reference needs one ReleaseSample, because the
 * last release deletes the sample.
 */
#include "game/presentation/Sound.h"

#include "game/base/Debugger.h"
#include "platform/Audio.h"

#include <algorithm>

namespace {

constexpr int kMixFrequency = 44100;
constexpr int kEffectChannels = 32;

// Never destroyed: holders that keep their samples until exit may still release them while
// the program's other globals are being destroyed.
TSampleRegistry& Registry() {
    static auto* const registry = new TSampleRegistry();
    return *registry;
}

} // namespace

void TWobSound::ReportError() {
    // With no handler set, a failure is neither reported nor logged.
    if (!OnError) {
        return;
    }
    OnError(platform::AudioErrorText(), this);
    WriteLog("SOUND ERROR: " + platform::AudioErrorText());
}

TWobSample::~TWobSample() {
    platform::FreeChunk(Handle);
}

TWobStream::~TWobStream() {
    platform::FreeMusic(Handle);
}

const TSampleRegistry& SampleRegistry() {
    return Registry();
}

bool InitSound() {
    if (platform::OpenAudio(kMixFrequency, kEffectChannels)) {
        return true;
    }
    WriteLog("No sound device: the game plays silently (" + platform::AudioErrorText() + ")");
    return false;
}

// The mixer plays whatever window has the focus; there is nothing to bind.
void SetSoundWindow() {}

void CloseSound() {
    platform::CloseAudio();
}

TSampleRef LoadSample(const std::string& fileName) {
    // A match on the exact file name returns the existing object with one more reference instead
    // of reading the file again.
    for (TWobSample* sample : Registry()) {
        if (sample->FileName == fileName) {
            ++sample->RefCount;
            return TSampleRef(sample);
        }
    }
    auto* sample = new TWobSample(fileName);
    sample->Handle = platform::LoadChunk(fileName);
    // A sample whose file failed to load is still registered, with a null handle, so later loads
    // of that path reuse it without retrying; the log line is written only while the mixer is
    // open.
    if (sample->Handle == nullptr && platform::AudioIsOpen()) {
        WriteLog("PANIC MODE: Could not load file " + fileName + " : " +
                 platform::AudioErrorText());
    }
    Registry().push_front(sample);
    return TSampleRef(sample);
}

void ReleaseSample(TWobSample* sample) {
    if (sample == nullptr) {
        return;
    }
    TSampleRegistry& registry = Registry();
    // Looked up by file name rather than by pointer, so the registered sample for that path is the
    // one released.
    const auto node = std::find_if(registry.begin(), registry.end(), [&](const TWobSample* s) {
        return s->FileName == sample->FileName;
    });
    if (node == registry.end()) {
        return;
    }
    TWobSample* const held = *node;
    // A count of 1 or less removes and deletes the sample; the caller's pointer is dangling
    // afterwards.
    if (held->RefCount <= 1) {
        registry.erase(node);
        delete held;
    } else {
        --held->RefCount;
    }
}

void PlaySample(TWobSample* sample) {
    if (sample == nullptr) {
        return;
    }
    // Stopping first restarts a sample still sounding on its last channel instead of starting a
    // second copy.
    if (platform::ChunkIsPlaying(sample->Channel, sample->Handle)) {
        StopSample(sample);
    }
    const int channel = platform::PlayChunk(sample->Handle);
    // On failure the previous channel number is kept.
    if (channel == -1) {
        sample->ReportError();
    } else {
        sample->Channel = channel;
    }
}

void StopSample(TWobSample* sample) {
    if (sample != nullptr) {
        platform::StopChunk(sample->Channel, sample->Handle);
    }
}

void SetSoundVolume(TWobSound* sound, int volume) {
    const int clamped = std::clamp(volume, 0, 255);
    // Rounds to the nearest step: 255 gives exactly kAudioMaxVolume and 0 gives 0, because the
    // added 127 is below 255; 300 is first clamped to 255.
    const int mixerVolume = (clamped * platform::kAudioMaxVolume + 127) / 255;
    if (const auto* sample = dynamic_cast<const TWobSample*>(sound)) {
        platform::SetChunkVolume(sample->Channel, sample->Handle, mixerVolume);
    } else if (const auto* stream = dynamic_cast<const TWobStream*>(sound)) {
        platform::SetMusicVolume(stream->Handle, mixerVolume);
    }
}

namespace {

int musicPercent = 100;
int effectsPercent = 100;
bool muted = false;

void ApplyVolumes() {
    const auto level = [](int percent) {
        // Integer scaling truncates; muting sends 0 to both levels while the stored percents stay,
        // so unmuting restores them.
        return muted ? 0 : percent * platform::kAudioMaxVolume / 100;
    };
    platform::SetMasterVolumes(level(musicPercent), level(effectsPercent));
}

} // namespace

void SetVolumes(int music, int effects) {
    musicPercent = std::clamp(music, 0, 100);
    effectsPercent = std::clamp(effects, 0, 100);
    ApplyVolumes();
}

int MusicVolume() {
    return musicPercent;
}

int EffectsVolume() {
    return effectsPercent;
}

void SetMuted(bool on) {
    muted = on;
    ApplyVolumes();
}

bool Muted() {
    return muted;
}

void OpenStream(TWobStream* stream, const std::string& fileName) {
    if (stream == nullptr) {
        return;
    }
    platform::AudioMusic* const music = platform::OpenMusic(fileName);
    // The new music is opened before the old one is freed, so a failed open leaves the stream's
    // previous handle in place.
    if (music == nullptr) {
        stream->ReportError();
        return;
    }
    platform::FreeMusic(stream->Handle);
    stream->Handle = music;
}

// Music has no effect channel of its own: a stream's Channel stays as it is.
void PlayStream(TWobStream* stream, bool looping) {
    if (stream != nullptr && !platform::PlayMusic(stream->Handle, looping)) {
        stream->ReportError();
    }
}

void StopStream(TWobStream* stream) {
    if (stream != nullptr) {
        platform::StopMusic(stream->Handle);
    }
}

void CloseStream(TWobStream* stream) {
    if (stream != nullptr) {
        platform::FreeMusic(stream->Handle);
        // Cleared so that the destructor does not free the handle a second time.
        stream->Handle = nullptr;
    }
}

void PlaySampleAtFullVolume(TWobSample* sample) {
    if (sample == nullptr) {
        return;
    }
    PlaySample(sample);
    // Set after playing, because PlaySample picks the channel this volume applies to.
    SetSoundVolume(sample, 255);
}
