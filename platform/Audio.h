#pragma once

#include <string>

namespace platform {

// Sound effects play on numbered mixer channels; one piece of music plays beside them. A chunk
// or music handle stays valid until it is freed, even across CloseAudio, which only drops the
// mixer data behind it; every call on a handle without data, or while the mixer is closed,
// does nothing and reports a failure where it has a result.
struct AudioChunk;
struct AudioMusic;

constexpr int kAudioMaxVolume = 128;

// Opens the audio device and the mixer. False, with the reason in AudioErrorText, when there is
// no usable device.
bool OpenAudio(int frequency, int channelCount);
bool AudioIsOpen();
void CloseAudio();

// The mixer's text for its most recent error.
std::string AudioErrorText();

// A WAV effect loaded whole; null when the mixer is closed or the file cannot be loaded.
AudioChunk* LoadChunk(const std::string& path);
void FreeChunk(AudioChunk* chunk);
// Starts the chunk once, from its beginning, on a free channel at full volume; the channel,
// or -1 on failure.
int PlayChunk(AudioChunk* chunk);
// The answers below concern channel only while it is still playing chunk: a channel taken
// over by another effect since is left alone (not playing, nothing to stop or change).
bool ChunkIsPlaying(int channel, const AudioChunk* chunk);
void StopChunk(int channel, const AudioChunk* chunk);
void SetChunkVolume(int channel, const AudioChunk* chunk, int volume);

// Music read while it plays (MP3 and the mixer's other formats); null on failure.
AudioMusic* OpenMusic(const std::string& path);
void FreeMusic(AudioMusic* music);
// Starts the music from its beginning, once or over and over, replacing any other music; false
// on failure.
bool PlayMusic(AudioMusic* music, bool loop);
bool MusicIsPlaying(const AudioMusic* music);
void StopMusic(const AudioMusic* music);
void SetMusicVolume(const AudioMusic* music, int volume);

// The player's levels, 0 to kAudioMaxVolume, that scale every volume above: one for the music,
// one for all effects. They hold from now on, for what plays already too, across CloseAudio.
void SetMasterVolumes(int music, int effects);

} // namespace platform
