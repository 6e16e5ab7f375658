// Our own tunes: the menu and credits music and the level music, synthesized and encoded to MP3.
#include "Audio.h"
#include "Generators.h"

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace wobble::contentgen {

namespace {

// One melody slot: a note or a rest, lasting beats beats.
struct Event {
    int midi = -1; // -1 rests
    float beats = 1;
};

// Parses "E4:1 F#4:0.5 -:2": note name, octave, colon, length in beats; "-" is a rest.
std::vector<Event> ParseLine(const std::string& text) {
    // Words are split on whitespace. Example: "F#4:0.5" gives MIDI 5 + 1 + 60 = 66 lasting half a
    // beat.
    std::vector<Event> events;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // Bar markers only make the text readable; timing comes entirely from the lengths.
        if (word == "|") {
            continue;
        }
        const size_t colon = word.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("tune word without length: " + word);
        }
        Event e;
        // std::stof throws std::invalid_argument when the text after the colon does not start with
        // a number.
        e.beats = std::stof(word.substr(colon + 1));
        if (word[0] != '-') {
            // Semitones above C for each letter, indexed by letter − 'A'; toupper lets the letter
            // be lower case.
            static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
            int midi = kSteps[std::toupper(word[0]) - 'A'];
            size_t i = 1;
            // Only the character right after the letter is checked for a sharp or flat, so "Bb3"
            // is B flat.
            if (word[i] == '#') {
                ++midi;
                ++i;
            } else if (word[i] == 'b') {
                --midi;
                ++i;
            }
            // A single octave digit: midi = step + 12·(octave + 1), so C4 is 60 and E4 is 64.
            midi += 12 * (word[i] - '0' + 1);
            e.midi = midi;
        }
        events.push_back(e);
    }
    return events;
}

// Bass line for each bar: held root, root and fifth alternating, or a four-note walk.
enum class Bass { Root, RootFifth, Walking };

struct Song {
    std::string name;
    float bpm = 120;
    // Example: swing 0.35 at 112 bpm delays each odd eighth by 0.35 × 0.268 s ≈ 0.094 s.
    float swing = 0; // delay of the off-beat eighth, as a fraction of an eighth
    // Each bar lasts four beats; the bass takes chord[0], and Walking also reads chord[1].
    std::vector<std::vector<int>> chords; // one chord per bar, MIDI notes, lowest first
    std::string melody;
    Wave lead = Wave::Square;
    float leadVolume = 0.3f;
    Bass bass = Bass::RootFifth;
    // Only the first eight characters are read, one per eighth of the bar.
    std::string drums; // eight steps per bar: k kick, s snare, h hat, - nothing
    bool arpeggio = true;
    bool pad = false;
    float echo = 0.0f;
    int passes = 2; // the chord cycle and the melody are played this many times
};

void Arrange(const Song& song, const std::string& wav) {
    // Seconds per beat: 112 bpm gives about 0.536 s.
    const float beat = 60.0f / song.bpm;
    const auto bars = static_cast<int>(song.chords.size());
    // Total length plus a 2 s tail for echo and release. Example: the menu, with 8 bars × 3 passes
    // × 4 beats × 0.536 s ≈ 51.4 s, gives 53.4 s.
    const float seconds = static_cast<float>(bars * song.passes) * 4 * beat + 2.0f;
    Track t(seconds);
    const std::vector<Event> melody = ParseLine(song.melody);
    // Eighth number step of a bar, counted from barStart, with the swing delay added on odd steps.
    auto eighthAt = [&](float barStart, int step) {
        const float swingDelay = (step % 2 == 1) ? song.swing * beat / 2 : 0.0f;
        return barStart + static_cast<float>(step) * beat / 2 + swingDelay;
    };
    for (int pass = 0; pass < song.passes; ++pass) {
        for (int bar = 0; bar < bars; ++bar) {
            const float start = static_cast<float>(pass * bars + bar) * 4 * beat;
            const std::vector<int>& chord = song.chords[static_cast<size_t>(bar)];
            // The bass plays one octave below the chord's lowest note: Minor(e3) = 52 gives 40.
            const int root = chord[0] - 12;
            switch (song.bass) {
            case Bass::Root:
                t.Note(root, start, 4 * beat * 0.95f, 0.5f, Wave::Triangle);
                break;
            case Bass::RootFifth:
                for (int b = 0; b < 4; ++b) {
                    // Beats 2 and 4 (b = 1, 3) play the fifth, 7 semitones above the root.
                    t.Note(root + (b % 2 == 1 ? 7 : 0), start + static_cast<float>(b) * beat,
                           beat * 0.8f, 0.5f, Wave::Triangle);
                }
                break;
            case Bass::Walking: {
                // The following bar's bass root; the last bar wraps to bar 0.
                const int next = song.chords[static_cast<size_t>((bar + 1) % bars)][0] - 12;
                // Root, then a minor or major third chosen from the chord's own third, then the
                // fifth, then a note one semitone from the next root on the side of the current
                // root. Example: root 40 with next 45 gives 40, 43, 47, 44.
                const int steps[4] = {root, root + 3 + (chord[1] - chord[0] == 4 ? 1 : 0), root + 7,
                                      next + (next > root ? -1 : 1)};
                for (int b = 0; b < 4; ++b) {
                    t.Note(steps[b], start + static_cast<float>(b) * beat, beat * 0.85f, 0.5f,
                           Wave::Triangle);
                }
                break;
            }
            }
            if (song.pad) {
                for (const int n : chord) {
                    t.Add({Wave::Sine, MidiHz(n), MidiHz(n), 4 * beat, 0.08f, 0.4f, 1.2f}, start);
                }
            }
            if (song.arpeggio) {
                for (int step = 0; step < 8; ++step) {
                    // Walks the chord notes in order on each eighth and lifts the second half an
                    // octave: a triad gives indices 0, 1, 2, 0 then 1, 2, 0, 1 + 12.
                    const int n =
                        chord[static_cast<size_t>(step) % chord.size()] + (step >= 4 ? 12 : 0);
                    t.Note(n, eighthAt(start, step), beat * 0.45f, 0.12f, Wave::Triangle);
                }
            }
            for (size_t step = 0; step < song.drums.size() && step < 8; ++step) {
                const char d = song.drums[step];
                const float at = eighthAt(start, static_cast<int>(step));
                // Characters other than k, s and h stay silent.
                if (d == 'k') {
                    t.Drum(0, at, 0.7f);
                } else if (d == 's') {
                    t.Drum(1, at, 0.5f);
                } else if (d == 'h') {
                    t.Drum(2, at, 0.5f);
                }
            }
        }
        // The melody restarts at the first bar of each pass and is laid end to end by its lengths,
        // apart from the bar loop above.
        float at = static_cast<float>(pass * bars) * 4 * beat;
        for (const Event& e : melody) {
            if (e.midi >= 0) {
                // Only songs with more than two passes play their second pass an octave higher;
                // two-pass songs never shift.
                const float hz = MidiHz(e.midi + (pass == 1 && song.passes > 2 ? 12 : 0));
                t.Add({song.lead, hz, hz, e.beats * beat * 0.9f, song.leadVolume, 0.01f,
                       e.beats * beat * 0.5f, 5.5f, 0.006f},
                      at);
            }
            // Rests add no sound but still move the time forward.
            at += e.beats * beat;
        }
    }
    if (song.echo > 0) {
        // The delay is three quarters of a beat, so it follows the tempo.
        t.Echo(beat * 0.75f, song.echo);
    }
    // Normalising after the echo makes the echoed tails count towards the peak.
    t.Normalise(0.85f);
    t.WriteWav(wav);
}

// Chord builders in semitones above root; Seventh adds a minor seventh to the major triad.
std::vector<int> Major(int root) {
    return {root, root + 4, root + 7};
}
std::vector<int> Minor(int root) {
    return {root, root + 3, root + 7};
}
std::vector<int> Seventh(int root) {
    return {root, root + 4, root + 7, root + 10};
}

// Each Song is built by aggregate initialisation in field order: name, bpm, swing, chords, melody,
// lead, leadVolume, bass, drums, arpeggio, pad, echo, passes.
std::vector<Song> Songs() {
    // MIDI numbers in the ParseLine convention, where C4 is 60; the +12 forms raise a root an
    // octave, and f3 + 12 − 4 gives root 61.
    const int e3 = 52, a3 = 57, bb3 = 58, b3 = 59, c4 = 60, d4 = 62, g3 = 55, f3 = 53;
    std::vector<Song> songs;
    // The menu: a sly, swinging tune in E minor.
    songs.push_back(
        {"mnu/MenuPrincipal",
         112,
         0.35f,
         {Minor(e3), Minor(e3), Minor(a3), Seventh(b3), Minor(e3), Major(c4), Seventh(b3),
          Minor(e3)},
         "-:0.5 E4:0.5 F#4:0.5 G4:1.5 -:1 | -:0.5 B4:0.5 A4:0.5 G4:1.5 -:1 | "
         "-:0.5 A4:0.5 C5:0.5 E5:1 D5:0.5 C5:1 | B4:1 D#4:0.5 F#4:0.5 B4:2 | "
         "-:0.5 E5:0.5 D5:0.5 B4:1 G4:0.5 E4:1 | G4:0.5 A4:0.5 C5:1 E5:0.5 D5:0.5 C5:1 | "
         "B4:0.5 A4:0.5 F#4:0.5 D#4:0.5 F#4:1 B3:1 | E4:3 -:1",
         Wave::Saw,
         0.16f,
         Bass::Walking,
         "k-h-s-hh",
         false,
         true,
         0.2f,
         3});
    // The credits: slow bells over a soft pad.
    songs.push_back({"mnu/Zen",
                     66,
                     0,
                     {Major(c4), Minor(a3), Major(f3 + 12), Major(g3 + 12)},
                     "E5:1 G5:1 A5:2 | C6:1 A5:1 G5:2 | A5:1 G5:1 E5:1 D5:1 | D5:2 G4:2 | "
                     "E5:1 D5:1 C5:2 | A4:1 C5:1 D5:2 | E5:1 G5:1 E5:1 D5:1 | C5:4",
                     Wave::Sine,
                     0.35f,
                     Bass::Root,
                     "",
                     true,
                     true,
                     0.35f,
                     2});
    // Outdoor levels: bright and bouncy.
    songs.push_back({"snd/Prairie",
                     136,
                     0,
                     {Major(g3 + 12), Major(c4), Major(d4), Major(g3 + 12), Minor(e3 + 12),
                      Major(c4), Seventh(d4), Major(g3 + 12)},
                     "G4:0.5 B4:0.5 D5:1 B4:0.5 D5:0.5 G5:1 | E5:1 C5:0.5 E5:0.5 G5:2 | "
                     "F#5:0.5 E5:0.5 D5:1 A4:1 F#4:1 | G4:2 -:1 D5:1 | "
                     "E5:0.5 F#5:0.5 G5:1 E5:1 B4:1 | C5:0.5 D5:0.5 E5:1 G5:1 E5:1 | "
                     "D5:1 F#5:1 A5:1 F#5:1 | G5:3 -:1",
                     Wave::Square,
                     0.14f,
                     Bass::RootFifth,
                     "k-h-shkh",
                     true,
                     false,
                     0.0f,
                     3});
    // Caves and castles: a minor, mysterious walk.
    songs.push_back({"snd/Grotte",
                     100,
                     0,
                     {Minor(d4), Minor(d4), Major(bb3), Seventh(a3), Minor(d4), Major(f3 + 12),
                      Minor(g3 + 12), Seventh(a3)},
                     "D5:1.5 A4:0.5 F4:1 D4:1 | E4:0.5 F4:0.5 G4:1 A4:2 | "
                     "A#4:1.5 A4:0.5 G4:1 A#4:1 | A4:3 C#5:1 | "
                     "D5:1 F5:1 E5:0.5 D5:0.5 C5:1 | A4:1 C5:1 F5:2 | "
                     "G5:1 F5:0.5 E5:0.5 D5:1 A#4:1 | A4:2 C#5:2",
                     Wave::Triangle,
                     0.35f,
                     Bass::Root,
                     "k---s--h",
                     true,
                     true,
                     0.3f,
                     2});
    // Mountains: a cold, airy waltz-like climb in A minor with bells.
    songs.push_back({"snd/Montagne",
                     120,
                     0,
                     {Minor(a3), Major(f3 + 12), Major(c4), Major(g3 + 12), Minor(a3), Minor(d4),
                      Seventh(e3 + 12), Minor(a3)},
                     "E5:1 A5:1 C6:1 B5:1 | A5:2 F5:1 A5:1 | G5:1 E5:1 C5:1 E5:1 | "
                     "D5:2 B4:1 D5:1 | E5:1 A5:1 C6:1 E6:1 | D6:1 C6:1 A5:1 F5:1 | "
                     "E5:1 G#5:1 B5:1 D6:1 | C6:3 -:1",
                     Wave::Sine,
                     0.3f,
                     Bass::RootFifth,
                     "k--hs-h-",
                     true,
                     true,
                     0.25f,
                     3});
    // The castle: a slow, stately march in C minor under an organ-like pad, with a tolling bass.
    songs.push_back({"snd/Chateau",
                     84,
                     0,
                     {Minor(c4), Minor(f3 + 12), Major(g3 + 12), Minor(c4), Major(f3 + 12 - 4),
                      Minor(f3 + 12), Seventh(g3 + 12), Minor(c4)},
                     "C5:1 D#5:1 G5:1.5 F5:0.5 | D#5:1 C5:1 G#4:2 | B4:1 D5:1 F5:1 D5:1 | "
                     "C5:3 -:1 | C#5:1 C5:1 G#4:1 F4:1 | G#4:1 C5:1 F5:2 | "
                     "D5:1 B4:1 G4:1 B4:1 | C5:3 -:1",
                     Wave::Square,
                     0.13f,
                     Bass::Root,
                     "k---k-s-",
                     false,
                     true,
                     0.3f,
                     2});
    // The Yeti's summit: a fast, tense fight in E minor with a pounding beat.
    songs.push_back({"snd/Yeti",
                     160,
                     0,
                     {Minor(e3 + 12), Minor(e3 + 12), Major(c4), Seventh(b3), Minor(e3 + 12),
                      Minor(a3 + 12), Major(c4), Seventh(b3)},
                     "E5:0.5 E5:0.5 G5:0.5 E5:0.5 B5:1 E5:1 | D5:0.5 E5:0.5 G5:1 B5:1 A5:1 | "
                     "G5:1 E5:0.5 C5:0.5 E5:1 G5:1 | F#5:1 D#5:1 B4:2 | "
                     "E5:0.5 G5:0.5 B5:1 E6:1 B5:1 | C6:1 A5:1 E5:2 | "
                     "G5:0.5 A5:0.5 C6:1 G5:1 E5:1 | D#5:1 F#5:1 B5:2",
                     Wave::Saw,
                     0.13f,
                     Bass::RootFifth,
                     "kkhskhsk",
                     true,
                     false,
                     0.0f,
                     3});
    // Network duels: driving and fast.
    songs.push_back({"snd/Duel",
                     150,
                     0,
                     {Minor(a3), Minor(a3), Major(f3 + 12), Major(g3 + 12), Minor(a3), Minor(d4),
                      Major(f3 + 12), Seventh(e3 + 12)},
                     "A4:0.5 A4:0.5 C5:0.5 A4:0.5 E5:1 A4:1 | G4:0.5 A4:0.5 C5:1 E5:1 G5:1 | "
                     "F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | B4:1 D5:1 G5:2 | "
                     "A5:0.5 G5:0.5 E5:1 C5:1 E5:1 | D5:1 F5:1 A5:2 | "
                     "C6:1 A5:1 F5:1 C5:1 | B4:1 G#4:1 E4:2",
                     Wave::Saw,
                     0.12f,
                     Bass::RootFifth,
                     "kkhskkhs",
                     true,
                     false,
                     0.0f,
                     3});
    return songs;
}

} // namespace

// Example: "mnu/MenuPrincipal" is rendered to work/mnu_MenuPrincipal.wav, a flat name in the
// scratch folder, and encoded to out/mnu/MenuPrincipal.mp3.
void MakeMusic(const Folders& f) {
    std::vector<std::pair<std::string, std::string>> jobs;
    for (const Song& song : Songs()) {
        std::string base = song.name;
        for (char& c : base) {
            if (c == '/') {
                c = '_';
            }
        }
        const std::string wav = f.work + "/" + base + ".wav";
        Arrange(song, wav);
        jobs.emplace_back(wav, f.out + "/" + song.name + ".mp3");
    }
    // Every WAV is written first; then a single EncodeMp3 call gets the whole list of jobs.
    EncodeMp3(f.lame, jobs);
}

} // namespace wobble::contentgen
