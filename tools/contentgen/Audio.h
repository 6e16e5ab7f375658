// Sound synthesis for the content generator: short effects and small multi-part tunes,
// written as 16-bit mono WAV files; tunes are then encoded to MP3 with the lame encoder.
#pragma once

#include <string>
#include <vector>

namespace wobble::contentgen {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One synthesized voice: a tone gliding from one frequency to another under an envelope.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;
    float seconds = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f; // seconds
    float release = 0.1f;  // seconds of fade at the end
    float vibratoHz = 0;
    float vibratoDepth = 0; // fraction of the frequency
};

class Track {
  public:
    explicit Track(float seconds);
    // Mixes a tone in starting at the given time.
    void Add(const Tone& tone, float at);
    // Mixes a plucked or struck note of the given MIDI pitch, with a few harmonics.
    void Note(int midi, float at, float seconds, float volume, Wave wave = Wave::Triangle);
    // A simple percussion hit: 0 kick, 1 snare, 2 closed hat.
    void Drum(int kind, float at, float volume);
    // Soft echo: the signal repeated after the delay, scaled by feedback.
    void Echo(float delaySeconds, float feedback);
    // Scales so that the loudest sample reaches the given peak.
    void Normalise(float peak);
    void WriteWav(const std::string& path) const;

  private:
    std::vector<float> samples_;
    unsigned noise_ = 22222u;
};

// Encodes every WAV file to the MP3 file beside it in the list, running the encoders side by
// side; throws std::runtime_error when an encoder cannot run or fails.
void EncodeMp3(const std::string& lame,
               const std::vector<std::pair<std::string, std::string>>& jobs);

float MidiHz(int midi);

} // namespace wobble::contentgen
