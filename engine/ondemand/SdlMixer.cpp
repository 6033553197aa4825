// The SDL_mixer functions the SDL backend's audio device (and its tests) call, opened when
// the device is first used (or ahead of that by openSdlMixer).
#include <SDL_mixer.h>

#include "OnDemandLibrary.h"
#include "OpenSdlMixer.h"

namespace {
// The object is built on the first call and shared by all the forwarders below. Building it only
// stores the name; the library is opened by the first lookup or by openSdlMixer.
engine::ondemand::OnDemandLibrary& libmixer() {
    static engine::ondemand::OnDemandLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}
}  // namespace

// Uses the same object as the forwarders, so a later Mix_ call finds the library already open, and
// calling this again does nothing.
void engine::ondemand::openSdlMixer() { libmixer().open(); }

// Each use expands to its own lambda with its own static pointer, so a forwarder looks its
// function up once and then just calls through. The name is also the string looked up, so it must
// match the exported symbol exactly.
#define REAL(name) PLAYROOM_ON_DEMAND(libmixer(), name)

extern "C" {

int Mix_Init(int flags) { return REAL(Mix_Init)(flags); }
void Mix_Quit() { REAL(Mix_Quit)(); }
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    return REAL(Mix_OpenAudio)(frequency, format, channels, chunkSize);
}
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    return REAL(Mix_QuerySpec)(frequency, format, channels);
}
int Mix_AllocateChannels(int count) { return REAL(Mix_AllocateChannels)(count); }
void Mix_CloseAudio() { REAL(Mix_CloseAudio)(); }
void Mix_SetPostMix(void (*mix)(void*, Uint8*, int), void* arg) { REAL(Mix_SetPostMix)(mix, arg); }

Mix_Chunk* Mix_LoadWAV(const char* file) { return REAL(Mix_LoadWAV)(file); }
// SDL_mixer does not copy `mem`: the buffer must outlive the chunk.
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) { return REAL(Mix_QuickLoad_RAW)(mem, len); }
void Mix_FreeChunk(Mix_Chunk* chunk) { REAL(Mix_FreeChunk)(chunk); }
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) { return REAL(Mix_PlayChannel)(channel, chunk, loops); }
int Mix_HaltChannel(int channel) { return REAL(Mix_HaltChannel)(channel); }
int Mix_Playing(int channel) { return REAL(Mix_Playing)(channel); }
Mix_Chunk* Mix_GetChunk(int channel) { return REAL(Mix_GetChunk)(channel); }

Mix_Music* Mix_LoadMUS(const char* file) { return REAL(Mix_LoadMUS)(file); }
Mix_Music* Mix_LoadMUS_RW(SDL_RWops* source, int freeSource) { return REAL(Mix_LoadMUS_RW)(source, freeSource); }
void Mix_FreeMusic(Mix_Music* music) { REAL(Mix_FreeMusic)(music); }
Mix_MusicType Mix_GetMusicType(const Mix_Music* music) { return REAL(Mix_GetMusicType)(music); }
double Mix_MusicDuration(Mix_Music* music) { return REAL(Mix_MusicDuration)(music); }
int Mix_PlayMusic(Mix_Music* music, int loops) { return REAL(Mix_PlayMusic)(music, loops); }
int Mix_HaltMusic() { return REAL(Mix_HaltMusic)(); }
int Mix_PlayingMusic() { return REAL(Mix_PlayingMusic)(); }

}  // extern "C"
