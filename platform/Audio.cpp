/*
 * Wraps SDL_mixer behind opaque handles. Each loaded effect or music is a heap node in one of two
 * doubly linked lists, so CloseAudio can walk them, free the mixer data and leave the nodes alive
 * with null data. OpenAudio must come before LoadChunk, OpenMusic or any playing, and PlayChunk
 * hands back the channel that the chunk queries later take. Module state holds whether the mixer
 * is open, the one current music, and the volumes. The music volume sent to the mixer is always
 * the asked volume scaled by the player's music level.
 */
#include "platform/Audio.h"

#include "platform/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace platform {

// Handles are kept in two lists so that CloseAudio can drop the mixer data behind all of them.
struct AudioChunk {
    Mix_Chunk* data = nullptr;
    AudioChunk* next = nullptr;
    AudioChunk* previous = nullptr;
};

struct AudioMusic {
    Mix_Music* data = nullptr;
    AudioMusic* next = nullptr;
    AudioMusic* previous = nullptr;
};

namespace {

// Plain pointers only: handles may be freed during static destruction, after any object with
// a destructor here would be gone.
bool audioOpen = false;
AudioChunk* firstChunk = nullptr;
AudioMusic* firstMusic = nullptr;
const AudioMusic* currentMusic = nullptr;
int musicVolume = kAudioMaxVolume; // as asked for the current music, before the music level
int musicLevel = kAudioMaxVolume;
int effectsLevel = kAudioMaxVolume;

// Example: asked 64 at a music level of 96 gives 64 * 96 / 128 = 48. Every change to either value
// goes through here.
void ApplyMusicVolume() {
    Mix_VolumeMusic(musicVolume * musicLevel / kAudioMaxVolume);
}

// Pushes node at the head. Node->previous is left alone, so the node must be fresh, with the null
// previous that new gives it.
template <typename Node> void Link(Node*& first, Node* node) {
    node->next = first;
    if (first != nullptr) {
        first->previous = node;
    }
    first = node;
}

// Repairs the neighbours, or the head when node is first. Node's own links are left as they are,
// so it must be deleted afterwards.
template <typename Node> void Unlink(Node*& first, Node* node) {
    if (node->previous != nullptr) {
        node->previous->next = node->next;
    } else {
        first = node->next;
    }
    if (node->next != nullptr) {
        node->next->previous = node->previous;
    }
}

// Mix_AllocateChannels(-1) reports the current channel count without changing it, so a stale or
// made-up channel number is rejected before any Mix_ call on it.
bool ChannelInRange(int channel) {
    return channel >= 0 && channel < Mix_AllocateChannels(-1);
}

} // namespace

// A second call while open returns true and leaves the channel count alone. Each failure undoes
// the steps before it, so a later call can try again from scratch.
bool OpenAudio(int frequency, int channelCount) {
    if (audioOpen) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // Formats whose decoder is missing fail later, when a file of theirs is opened.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channelCount);
    // Applies an effects level that SetMasterVolumes may have stored while the mixer was closed.
    Mix_MasterVolume(effectsLevel);
    audioOpen = true;
    return true;
}

bool AudioIsOpen() {
    return audioOpen;
}

// Halts every channel and the music before freeing, so the mixer no longer reads freed data. The
// nodes stay linked, which keeps the handles valid with null data.
void CloseAudio() {
    if (!audioOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (AudioChunk* chunk = firstChunk; chunk != nullptr; chunk = chunk->next) {
        Mix_FreeChunk(chunk->data);
        chunk->data = nullptr;
    }
    for (AudioMusic* music = firstMusic; music != nullptr; music = music->next) {
        Mix_FreeMusic(music->data);
        music->data = nullptr;
    }
    currentMusic = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

std::string AudioErrorText() {
    return Mix_GetError();
}

// Opening must come first, or the null result has no mixer error text to explain it.
AudioChunk* LoadChunk(const std::string& path) {
    if (!audioOpen) {
        Mix_SetError("Audio device hasn't been opened");
        return nullptr;
    }
    Mix_Chunk* data = Mix_LoadWAV(ResolveContentPath(path).c_str());
    if (data == nullptr) {
        return nullptr;
    }
    auto* chunk = new AudioChunk;
    chunk->data = data;
    Link(firstChunk, chunk);
    return chunk;
}

// After CloseAudio the data is already freed and null, so only the node is deleted.
void FreeChunk(AudioChunk* chunk) {
    if (chunk == nullptr) {
        return;
    }
    Unlink(firstChunk, chunk);
    if (audioOpen && chunk->data != nullptr) {
        Mix_FreeChunk(chunk->data);
    }
    delete chunk;
}

// Setting the volume before starting stops a volume left by an earlier SetChunkVolume on that
// channel from reaching this effect. The result is Mix_PlayChannel's, which is the channel or -1.
int PlayChunk(AudioChunk* chunk) {
    if (!audioOpen || chunk == nullptr || chunk->data == nullptr) {
        Mix_SetError("Tried to play a sound that is not loaded");
        return -1;
    }
    // The channel is chosen here so that its volume is full before the first sample is mixed.
    const int channelCount = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channelCount; ++channel) {
        if (Mix_Playing(channel) == 0) {
            Mix_Volume(channel, kAudioMaxVolume);
            return Mix_PlayChannel(channel, chunk->data, 0);
        }
    }
    Mix_SetError("No free channels available");
    return -1;
}

// Comparing Mix_GetChunk with this chunk's data rejects a channel that was reused by another
// effect since PlayChunk.
bool ChunkIsPlaying(int channel, const AudioChunk* chunk) {
    return audioOpen && chunk != nullptr && chunk->data != nullptr && ChannelInRange(channel) &&
           Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk->data;
}

void StopChunk(int channel, const AudioChunk* chunk) {
    if (ChunkIsPlaying(channel, chunk)) {
        Mix_HaltChannel(channel);
    }
}

void SetChunkVolume(int channel, const AudioChunk* chunk, int volume) {
    if (ChunkIsPlaying(channel, chunk)) {
        Mix_Volume(channel, volume);
    }
}

AudioMusic* OpenMusic(const std::string& path) {
    if (!audioOpen) {
        Mix_SetError("Audio device hasn't been opened");
        return nullptr;
    }
    Mix_Music* data = Mix_LoadMUS(ResolveContentPath(path).c_str());
    if (data == nullptr) {
        return nullptr;
    }
    auto* music = new AudioMusic;
    music->data = data;
    Link(firstMusic, music);
    return music;
}

void FreeMusic(AudioMusic* music) {
    if (music == nullptr) {
        return;
    }
    Unlink(firstMusic, music);
    // Cleared so that later calls, which compare handles by address, can no longer match the freed
    // handle.
    if (currentMusic == music) {
        currentMusic = nullptr;
    }
    if (audioOpen && music->data != nullptr) {
        Mix_FreeMusic(music->data);
    }
    delete music;
}

bool PlayMusic(AudioMusic* music, bool loop) {
    if (!audioOpen || music == nullptr || music->data == nullptr) {
        Mix_SetError("Tried to play music that is not open");
        return false;
    }
    // Each new music starts at full asked volume, so a volume set for earlier music does not carry
    // over.
    musicVolume = kAudioMaxVolume;
    ApplyMusicVolume();
    if (Mix_PlayMusic(music->data, loop ? -1 : 0) != 0) {
        return false;
    }
    currentMusic = music;
    return true;
}

bool MusicIsPlaying(const AudioMusic* music) {
    return audioOpen && music != nullptr && music == currentMusic && Mix_PlayingMusic() != 0;
}

void StopMusic(const AudioMusic* music) {
    if (audioOpen && music != nullptr && music == currentMusic) {
        Mix_HaltMusic();
        currentMusic = nullptr;
    }
}

void SetMusicVolume(const AudioMusic* music, int volume) {
    if (audioOpen && music != nullptr && music == currentMusic) {
        musicVolume = volume;
        ApplyMusicVolume();
    }
}

// Levels are stored even while closed. The effects level is then applied by OpenAudio, and the
// music level by the next PlayMusic.
void SetMasterVolumes(int music, int effects) {
    musicLevel = std::clamp(music, 0, kAudioMaxVolume);
    effectsLevel = std::clamp(effects, 0, kAudioMaxVolume);
    if (audioOpen) {
        ApplyMusicVolume();
        Mix_MasterVolume(effectsLevel);
    }
}

} // namespace platform
