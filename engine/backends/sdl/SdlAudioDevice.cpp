#include "SdlAudioDevice.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/backend/Sdl.h"

namespace engine {

std::unique_ptr<AudioDevice> makeSdlAudioDevice() { return std::make_unique<sdl::SdlAudioDevice>(); }

namespace sdl {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kEffectChannels = 16;

void limitMix(void* limiter, Uint8* stream, int bytes) {
    auto* l = static_cast<PeakLimiter*>(limiter);
    const int frameBytes = int(sizeof(float)) * l->channels();
    l->process(reinterpret_cast<float*>(stream), size_t(bytes / frameBytes));
}
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no audio device (") + SDL_GetError() + "): the game runs silently");
        return;
    }
    // Decoders are picked from each file's content, whatever its extension says.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kChunkSize) != 0) {
        logWarning(std::string("no audio device (") + Mix_GetError() + "): the game runs silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // SDL converts to the device's own format after this, so the mix is float here.
    if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<PeakLimiter>(channels, rate);
        Mix_SetPostMix(limitMix, limiter_.get());
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    dummyDriver_ = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
    if (dummyDriver_) logInfo(std::string("audio driver ") + driver + ": the game runs silently");
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    freeMusic();
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) logWarning("sound " + path + ": " + Mix_GetError());
    chunks_[path] = c;  // a failure is remembered so it is reported once
    return c;
}

void SdlAudioDevice::preload(const std::string& path) {
    if (open_) chunk(path);
}

void SdlAudioDevice::playEffect(const std::string& path) {
    if (!open_) return;
    if (Mix_Chunk* c = chunk(path)) Mix_PlayChannel(-1, c, 0);
}

void SdlAudioDevice::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

int SdlAudioDevice::playingEffects() const { return open_ ? Mix_Playing(-1) : 0; }

void SdlAudioDevice::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!open_) {
        silentMusic_ = true;
        return;
    }
    freeMusic();
    // Through an RWops so the format comes from the content: Mix_LoadMUS trusts the extension.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music_) {
        logWarning("music " + path + ": " + Mix_GetError());
        return;
    }
    // -1 repeats for ever; 0 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) logWarning("music " + path + ": " + Mix_GetError());
}

void SdlAudioDevice::stopMusic() {
    silentMusic_ = false;
    if (open_) freeMusic();
}

bool SdlAudioDevice::isMusicPlaying() const { return open_ ? Mix_PlayingMusic() != 0 : silentMusic_; }

}  // namespace sdl
}  // namespace engine
