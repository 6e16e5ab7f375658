/*
 * Synthesises sound into a mono float buffer at kSampleRate, saves it as a 16-bit PCM WAV file,
 * and converts WAV files to MP3 with an external encoder run in parallel. Track::Add mixes one
 * tone into the buffer, with pitch glide, vibrato, attack and release; Note and Drum are presets
 * built on Add. Echo and Normalise work on the whole buffer, so they belong after all tones are
 * added and before WriteWav.
 */
#include "Audio.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

// environ is handed to posix_spawnp so that each encoder inherits this process's environment.
extern char** environ;

namespace wobble::contentgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

void PutU16(std::ofstream& out, std::uint32_t v) {
    // Bytes are written least significant first, the byte order WAV uses.
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

void PutU32(std::ofstream& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

float MidiHz(int midi) {
    // MIDI 69 is 440 Hz and each step is a factor of 2^(1/12), so 81 gives 880 Hz and 57 gives 220
    // Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Track::Track(float seconds)
    : samples_(static_cast<size_t>(seconds * static_cast<float>(kSampleRate)) + 1, 0.0f) {}

void Track::Add(const Tone& tone, float at) {
    const int start = static_cast<int>(at * kSampleRate);
    const int count = static_cast<int>(tone.seconds * kSampleRate);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const int index = start + i;
        // Samples outside the buffer are skipped one by one, so a tone that starts early or runs
        // past the end is clipped, not refused.
        if (index < 0 || index >= static_cast<int>(samples_.size())) {
            continue;
        }
        const float t = static_cast<float>(i) / kSampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // The pitch glides exponentially from startHz to endHz; startHz must not be zero, which is
        // why the noise presets pass 1.
        float hz = tone.startHz * std::pow(tone.endHz / tone.startHz, progress);
        if (tone.vibratoHz > 0) {
            hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        }
        // The phase accumulates and wraps into [0, 1), so changes of pitch never make the waveform
        // jump.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (tone.wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * phase);
            break;
        case Wave::Square:
            v = phase < 0.5f ? 0.7f : -0.7f;
            break;
        case Wave::Triangle:
            v = 4.0f * std::abs(phase - 0.5f) - 1.0f;
            break;
        case Wave::Saw:
            v = 2.0f * phase - 1.0f;
            break;
        case Wave::Noise:
            // The noise_ state persists between calls, so every noise burst differs. The top 23
            // bits divided by 2^22, minus 1, give a value in [-1, 1).
            noise_ = noise_ * 1664525u + 1013904223u;
            v = static_cast<float>(noise_ >> 9) / 4194304.0f - 1.0f;
            break;
        }
        float envelope = 1.0f;
        // The tone fades in linearly over attack and out linearly over the last release seconds;
        // where the two overlap their factors multiply.
        if (t < tone.attack) {
            envelope = t / tone.attack;
        }
        const float left = tone.seconds - t;
        if (left < tone.release) {
            envelope *= std::max(0.0f, left / tone.release);
        }
        samples_[static_cast<size_t>(index)] += v * envelope * tone.volume;
    }
}

void Track::Note(int midi, float at, float seconds, float volume, Wave wave) {
    const float hz = MidiHz(midi);
    // A struck note decays: split into a short loud part and a longer fading tail.
    Add({wave, hz, hz, seconds, volume, 0.004f, seconds * 0.85f}, at);
    Add({Wave::Sine, hz * 2, hz * 2, seconds * 0.6f, volume * 0.25f, 0.004f, seconds * 0.5f}, at);
}

void Track::Drum(int kind, float at, float volume) {
    switch (kind) {
    // Kind 0 is a sine falling from 140 to 45 Hz, and kind 1 is noise plus a short falling
    // triangle. Any other kind is a 40 ms noise tick.
    case 0:
        Add({Wave::Sine, 140, 45, 0.22f, volume, 0.002f, 0.18f}, at);
        break;
    case 1:
        Add({Wave::Noise, 1, 1, 0.16f, volume * 0.6f, 0.001f, 0.15f}, at);
        Add({Wave::Triangle, 220, 160, 0.1f, volume * 0.5f, 0.001f, 0.09f}, at);
        break;
    default:
        Add({Wave::Noise, 1, 1, 0.04f, volume * 0.3f, 0.001f, 0.035f}, at);
        break;
    }
}

void Track::Echo(float delaySeconds, float feedback) {
    // Working forward in place means echoed samples echo again, so each repeat is quieter by
    // feedback; a feedback of 1 or more never dies away.
    const size_t delay = static_cast<size_t>(delaySeconds * kSampleRate);
    for (size_t i = delay; i < samples_.size(); ++i) {
        samples_[i] += samples_[i - delay] * feedback;
    }
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (const float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (loudest > 0) {
        for (float& s : samples_) {
            s *= peak / loudest;
        }
    }
}

void Track::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // In the 44-byte header the RIFF size is 36 plus the data bytes. Format 1 means PCM, with one
    // channel, a byte rate of twice the rate, a block of 2 bytes and 16 bits per sample.
    const auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, bytes);
    for (const float s : samples_) {
        // Samples are clamped to [-1, 1] and scaled by 32000, just under the 16-bit limit.
        const auto v = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000.0f);
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    // Stream errors are sticky, so one check after all the writes catches a failure anywhere in
    // the file.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void EncodeMp3(const std::string& lame,
               const std::vector<std::pair<std::string, std::string>>& jobs) {
    std::vector<pid_t> running;
    // Every encoder is started before any is waited for, so they run at the same time. If one
    // cannot be started, this throws at once.
    for (const auto& [wav, mp3] : jobs) {
        std::vector<std::string> args = {lame, "--silent", "-b", "64", wav, mp3};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot run the MP3 encoder " + lame);
        }
        running.push_back(pid);
    }
    bool failed = false;
    // Every child is waited for, even after a failure, and then a single error covers non-zero
    // exits, deaths by signal and failed waits.
    for (const pid_t pid : running) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed = true;
        }
    }
    if (failed) {
        throw std::runtime_error("the MP3 encoder failed");
    }
}

} // namespace wobble::contentgen
