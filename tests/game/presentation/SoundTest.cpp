/*
 * Tests the SDL_mixer-backed sample and stream functions. Before each test the fixture opens the
 * mixer with InitSound and writes a two-second WAV; afterwards it calls CloseSound. Samples are
 * expected to be shared by exact path with a reference count, restarted when played again, and
 * given a volume mapped from 0..255 onto the mixer's 0..128. Streams play, stop and close through
 * the music channel. Missing files, failed opens and calls after closing are expected to do
 * nothing beyond reporting through OnError when it is set.
 */
#include "game/presentation/Sound.h"
#include "game/state/GlobalVar.h"
#include "platform/Audio.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Appends value low byte first, so 0x1234 in two bytes gives 0x34 then 0x12.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A mono 16-bit square wave at 22050 Hz lasting the given milliseconds.
std::string Wav(int milliseconds) {
    // 2000 ms gives 44100 frames of two bytes each.
    const std::uint32_t frames = 22050u * static_cast<std::uint32_t>(milliseconds) / 1000u;
    std::string wav = "RIFF";
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
    // the data header, then the samples.
    PutLe(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    // PCM format, one channel, 22050 frames per second, 44100 bytes per second, 2-byte frames of
    // 16 bits.
    PutLe(wav, 1, 2);
    PutLe(wav, 1, 2);
    PutLe(wav, 22050, 4);
    PutLe(wav, 22050 * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Switches between +8000 and -8000 every 50 frames; the cast gives the 16-bit
        // two's-complement pattern of -8000.
        PutLe(wav, (i / 50) % 2 == 0 ? 8000u : static_cast<std::uint16_t>(-8000), 2);
    }
    return wav;
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InitSound());
        effect = game.Dir().Write("data/snd/Shot.wav", Wav(2000));
    }
    void TearDown() override { CloseSound(); }

    HeadlessGame game;
    std::string effect;
};

TEST_F(SoundTest, SamplesAreSharedByExactPathAndCounted) {
    TWobSample* first = LoadSample(effect).release();
    TWobSample* second = LoadSample(effect).release();
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->RefCount, 2);
    EXPECT_NE(first->Handle, nullptr);
    TWobSample* other = LoadSample(AppDir + "data//snd/Shot.wav").release();
    EXPECT_NE(other, first);
    EXPECT_EQ(SampleRegistry().front(), other);

    // One release out of two leaves the sample registered and playable.
    ReleaseSample(first);
    ASSERT_EQ(SampleRegistry().size(), 2u);
    EXPECT_EQ(first->RefCount, 1);
    PlaySample(first);
    EXPECT_TRUE(platform::ChunkIsPlaying(first->Channel, first->Handle));

    ReleaseSample(first);
    ReleaseSample(other);
    EXPECT_TRUE(SampleRegistry().empty());
    // Releasing the last references empties the registry and leaves no channel playing.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, PlayingAPlayingEffectRestartsIt) {
    TWobSample* sample = LoadSample(effect).release();
    PlaySample(sample);
    ASSERT_EQ(Mix_Playing(-1), 1);
    // A second play of the same sample keeps one playing channel rather than adding one.
    PlaySample(sample);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(platform::ChunkIsPlaying(sample->Channel, sample->Handle));
    StopSample(sample);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ReleaseSample(sample);
}

TEST_F(SoundTest, VolumeMapsOntoTheMixerRange) {
    TWobSample* sample = LoadSample(effect).release();
    PlaySample(sample);
    const struct {
        int volume;
        int mixer;
    } cases[] = {{255, 128}, {0, 0}, {128, 64}, {1, 1}, {300, 128}, {-4, 0}};
    for (const auto& c : cases) {
        SetSoundVolume(sample, c.volume);
        EXPECT_EQ(Mix_Volume(sample->Channel, -1), c.mixer) << c.volume;
    }
    PlaySample(sample);
    // Playing again resets the channel to full mixer volume.
    EXPECT_EQ(Mix_Volume(sample->Channel, -1), 128);
    ReleaseSample(sample);
}

TEST_F(SoundTest, MissingFileIsSilentWithoutAHandlerAndReportedWithOne) {
    TWobSample* sample = LoadSample(AppDir + "data/snd/None.wav").release();
    EXPECT_EQ(sample->Handle, nullptr);
    PlaySample(sample);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Without OnError, a missing file neither plays nor logs.
    EXPECT_EQ(game.LogText().find("SOUND ERROR"), std::string::npos);

    std::string reported;
    TWobSound* reportedSound = nullptr;
    sample->OnError = [&](const std::string& text, TWobSound* sound) {
        reported = text;
        reportedSound = sound;
    };
    // With a handler, the play reports some text and the sample itself, and the same text is
    // logged after "SOUND ERROR: ".
    PlaySample(sample);
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(reportedSound, sample);
    EXPECT_NE(game.LogText().find("SOUND ERROR: " + reported), std::string::npos);
    ReleaseSample(sample);
}

TEST_F(SoundTest, CallsWithoutAnOpenMixerAreHarmless) {
    TWobSample* loaded = LoadSample(effect).release();
    PlaySample(loaded);
    TWobStream stream;
    OpenStream(&stream, effect);
    PlayStream(&stream);
    CloseSound();

    // A load after CloseSound gets no handle. Every call below is only expected to return, and
    // both releases still empty the registry.
    TWobSample* late = LoadSample(AppDir + "data/snd/Late.wav").release();
    EXPECT_EQ(late->Handle, nullptr);
    for (TWobSample* s : {loaded, late}) {
        PlaySample(s);
        SetSoundVolume(s, 255);
        StopSample(s);
    }
    PlayStream(&stream);
    SetSoundVolume(&stream, 255);
    StopStream(&stream);
    CloseStream(&stream);
    ReleaseSample(late);
    ReleaseSample(loaded);
    EXPECT_TRUE(SampleRegistry().empty());
}

void PlayStreamThrough(const std::string& path) {
    TWobStream stream;
    OpenStream(&stream, path);
    ASSERT_NE(stream.Handle, nullptr) << Mix_GetError();
    PlayStream(&stream);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    SetSoundVolume(&stream, 128);
    // Stream volume 128 maps to music volume 64, the same scale as samples.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    StopStream(&stream);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    PlayStream(&stream);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    CloseStream(&stream);
    EXPECT_EQ(stream.Handle, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundTest, StreamPlaysThroughTheMixer) {
    PlayStreamThrough(effect);
}

TEST_F(SoundTest, Mp3StreamPlaysThroughTheMixer) {
    const std::string mp3 = AppDir + "data/snd/Zen.mp3";
    const std::string command = "lame --quiet '" + effect + "' '" + mp3 + "' 2>/dev/null";
    // The MP3 is made from the WAV effect with lame; the test is skipped when lame is missing or
    // fails.
    if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "lame is not available to make an MP3";
    }
    PlayStreamThrough(mp3);
}

TEST_F(SoundTest, StreamThatCannotOpenKeepsNoHandleAndReports) {
    TWobStream stream;
    int reports = 0;
    stream.OnError = [&](const std::string&, TWobSound*) { ++reports; };
    OpenStream(&stream, AppDir + "data/mnu/None.mp3");
    EXPECT_EQ(stream.Handle, nullptr);
    PlayStream(&stream);
    // One report comes from the failed open and one from playing the stream without a handle.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

} // namespace
