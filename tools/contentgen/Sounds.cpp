// Sound effects: menus, player, enemies, munitions and pick-ups.
#include "Audio.h"
#include "Generators.h"

namespace wobble::contentgen {

namespace {

// Every effect below is written through this, as a WAV file at path.
void Save(const Track& track, const std::string& path) {
    track.WriteWav(path);
}

// Builds a track seconds long and adds each tone at the offset paired with it; tones sharing
// offset 0 sound together. The mix is then normalised to peak, which defaults to 0.8.
Track Make(float seconds, std::initializer_list<std::pair<Tone, float>> tones, float peak = 0.8f) {
    Track t(seconds);
    for (const auto& [tone, at] : tones) {
        t.Add(tone, at);
    }
    t.Normalise(peak);
    return t;
}

Track Arpeggio(std::initializer_list<int> notes, float step, float length, Wave wave, float peak) {
    Track t(step * static_cast<float>(notes.size()) + length);
    float at = 0;
    for (const int n : notes) {
        t.Note(n, at, length, 0.5f, wave);
        at += step;
    }
    t.Normalise(peak);
    return t;
}

} // namespace

// Writes menu sounds under out/mnu and all other effects under out/snd; main creates both folders
// before calling this.
void MakeSoundEffects(const Folders& f) {
    const std::string mnu = f.out + "/mnu/";
    const std::string snd = f.out + "/snd/";
    // Menus: a soft tick when the pointer enters a control, a rounder pop on a click.
    Save(Make(0.08f, {{{Wave::Sine, 1400, 1800, 0.07f, 0.5f, 0.002f, 0.05f}, 0}}, 0.45f),
         mnu + "OnIn.wav");
    // The triangle tone and the noise tone both start at 0, so they mix into one click that is
    // normalised as a whole to 0.6.
    Save(Make(0.14f,
              {{{Wave::Triangle, 700, 300, 0.12f, 0.6f, 0.001f, 0.1f}, 0},
               {{Wave::Noise, 1, 1, 0.02f, 0.3f, 0.001f, 0.015f}, 0}},
              0.6f),
         mnu + "OnClic.wav");

    // Player.
    Save(Make(0.25f, {{{Wave::Square, 300, 750, 0.22f, 0.35f, 0.003f, 0.08f}, 0}}, 0.5f),
         snd + "saut.wav");
    // Some tones carry two extra values after the usual seven, as here and in coeur.wav,
    // secret.wav and ennemi_aie.wav; Make hands each tone to Track::Add as given.
    Save(Make(0.35f, {{{Wave::Square, 620, 180, 0.3f, 0.4f, 0.002f, 0.1f, 14, 0.06f}, 0}}, 0.6f),
         snd + "aie.wav");
    Save(Arpeggio({67, 63, 60, 55, 48}, 0.14f, 0.3f, Wave::Square, 0.55f), snd + "mort.wav");

    // Pick-ups.
    Save(Make(0.3f,
              {{{Wave::Square, 988, 988, 0.07f, 0.3f, 0.002f, 0.03f}, 0},
               {{Wave::Square, 1319, 1319, 0.2f, 0.3f, 0.002f, 0.15f}, 0.07f}},
              0.5f),
         snd + "piece.wav");
    Save(Arpeggio({72, 76, 79, 84}, 0.06f, 0.25f, Wave::Sine, 0.6f), snd + "diamant.wav");
    // The second tone enters 0.05 s after the first, so the two overlap rather than start
    // together.
    Save(Make(0.6f,
              {{{Wave::Sine, 520, 1040, 0.5f, 0.4f, 0.01f, 0.3f, 8, 0.03f}, 0},
               {{Wave::Triangle, 780, 1560, 0.5f, 0.2f, 0.01f, 0.3f}, 0.05f}},
              0.6f),
         snd + "coeur.wav");
    Save(Arpeggio({60, 64, 67, 72, 67, 72, 76}, 0.08f, 0.3f, Wave::Square, 0.5f), snd + "vie.wav");
    Save(Arpeggio({55, 62, 67, 74}, 0.07f, 0.25f, Wave::Saw, 0.5f), snd + "arme.wav");
    // Two nine-value tones, the second starting 0.15 s in; the whole mix is scaled to peak 0.5.
    Save(Make(0.9f,
              {{{Wave::Sine, 1800, 2600, 0.8f, 0.3f, 0.02f, 0.5f, 11, 0.08f}, 0},
               {{Wave::Sine, 1200, 2400, 0.6f, 0.3f, 0.02f, 0.4f, 7, 0.05f}, 0.15f}},
              0.5f),
         snd + "secret.wav");
    Save(Make(0.5f,
              {{{Wave::Triangle, 200, 120, 0.45f, 0.6f, 0.002f, 0.4f}, 0},
               {{Wave::Noise, 1, 1, 0.1f, 0.4f, 0.001f, 0.09f}, 0}},
              0.7f),
         snd + "pics.wav");

    // Munitions.
    Save(Make(0.2f, {{{Wave::Triangle, 500, 900, 0.15f, 0.5f, 0.002f, 0.1f}, 0}}, 0.5f),
         snd + "tir_balle.wav");
    Save(Make(0.2f, {{{Wave::Sine, 300, 700, 0.16f, 0.6f, 0.002f, 0.12f}, 0}}, 0.45f),
         snd + "rebond.wav");
    Save(Make(0.3f,
              {{{Wave::Noise, 1, 1, 0.25f, 0.3f, 0.05f, 0.15f}, 0},
               {{Wave::Sine, 180, 90, 0.25f, 0.4f, 0.01f, 0.2f}, 0}},
              0.5f),
         snd + "tir_bombe.wav");
    // Peak 0.85 is the highest passed to Make in this function, over a 0.9 s track.
    Save(Make(0.9f,
              {{{Wave::Noise, 1, 1, 0.85f, 0.8f, 0.002f, 0.7f}, 0},
               {{Wave::Sine, 90, 30, 0.7f, 0.9f, 0.002f, 0.6f}, 0}},
              0.85f),
         snd + "explosion.wav");
    Save(Make(0.2f, {{{Wave::Saw, 1800, 300, 0.18f, 0.4f, 0.001f, 0.1f}, 0}}, 0.45f),
         snd + "tir_eclair.wav");
    Save(Make(0.2f, {{{Wave::Square, 900, 400, 0.14f, 0.3f, 0.001f, 0.08f}, 0}}, 0.4f),
         snd + "epine.wav");

    // Enemies.
    Save(Make(0.25f, {{{Wave::Square, 900, 500, 0.2f, 0.4f, 0.001f, 0.08f, 30, 0.1f}, 0}}, 0.5f),
         snd + "ennemi_aie.wav");
    Save(Make(0.5f,
              {{{Wave::Triangle, 600, 80, 0.45f, 0.6f, 0.001f, 0.3f}, 0},
               {{Wave::Noise, 1, 1, 0.12f, 0.3f, 0.001f, 0.1f}, 0}},
              0.6f),
         snd + "ennemi_mort.wav");
    Save(Make(0.25f,
              {{{Wave::Noise, 1, 1, 0.08f, 0.6f, 0.001f, 0.07f}, 0},
               {{Wave::Square, 250, 150, 0.2f, 0.4f, 0.001f, 0.1f}, 0}},
              0.6f),
         snd + "touche.wav");
    // Four notes 0.1 s apart, each 0.25 s long, give a 0.65 s track.
    Save(Arpeggio({64, 60, 57, 52}, 0.1f, 0.25f, Wave::Saw, 0.55f), snd + "tue.wav");
}

} // namespace wobble::contentgen
