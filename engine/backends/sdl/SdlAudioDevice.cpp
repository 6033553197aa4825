#include "SdlAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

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

SdlAudioDevice::SdlAudioDevice(size_t effectBudgetBytes) : effectBudgetBytes_(effectBudgetBytes) {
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
    Mix_QuerySpec(&mix_.rate, &mix_.format, &mix_.channels);
    // SDL converts to the device's own format after this, so the mix is float here.
    if (mix_.format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<PeakLimiter>(mix_.channels, mix_.rate);
        Mix_SetPostMix(limitMix, limiter_.get());
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    dummyDriver_ = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
    if (dummyDriver_) logInfo(std::string("audio driver ") + driver + ": the game runs silently");
#if PLAYROOM_AUDIO_DECODE_THREAD
    // SDL picks its sample converters, into globals, at the first conversion it builds: here,
    // before the decoding thread builds one.
    SDL_AudioCVT first;
    SDL_BuildAudioCVT(&first, AUDIO_S16SYS, 1, kFrequency / 2, AUDIO_F32SYS, 2, kFrequency);
    decoder_ = std::thread([this] {
        while (auto path = decodes_.pop()) land(*path, decodeEffect(*path, mix_));
        SDL_TLSCleanup();  // SDL's error text of this thread: SDL frees it only for its own threads
    });
#endif
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
#if PLAYROOM_AUDIO_DECODE_THREAD
    // A decode under way finishes while the mixer is still open; those queued behind it are dropped.
    decodes_.close(1);
    decoder_.join();
#endif
    Mix_HaltChannel(-1);
    freeMusic();
    Mix_SetPostMix(nullptr, nullptr);
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::request(const std::string& path, bool play) {
    std::unique_lock lock(effectsMutex_);
    auto [slot, added] = effects_.try_emplace(path);
    slot->second.lastAsked = ++asks_;
    if (Mix_Chunk* chunk = slot->second.effect ? slot->second.effect->chunk() : nullptr) {
        // Under the lock: the decoding thread may drop an effect for the budget.
        if (play) Mix_PlayChannel(-1, chunk, 0);
        return;
    }
    if (play && !slot->second.failed) ++slot->second.waitingPlays;
    if (!added) return;  // decoding already, or known not to decode
#if PLAYROOM_AUDIO_DECODE_THREAD
    decodes_.push(path);
#else
    lock.unlock();
    land(path, decodeEffect(path, mix_));
#endif
}

void SdlAudioDevice::land(const std::string& path, DecodedEffect decoded) {
    {
        std::lock_guard lock(effectsMutex_);
        Slot& slot = effects_[path];
        // Under the lock, so a stop on the main thread comes wholly before or after these.
        for (; slot.waitingPlays > 0; --slot.waitingPlays) {
            if (decoded.effect) Mix_PlayChannel(-1, decoded.effect->chunk(), 0);
        }
        slot.effect = std::move(decoded.effect);
        slot.failed = !slot.effect;  // remembered, so it is reported once and never retried
        keepWithinBudget(path);
    }
    if (!decoded.error.empty()) logWarning("sound " + path + ": " + decoded.error);
}

// Under effectsMutex_. The effect just landed stays, and so does every effect a channel plays.
void SdlAudioDevice::keepWithinBudget(const std::string& landed) {
    auto bytesOf = [](const Slot& s) { return s.effect ? size_t(s.effect->chunk()->alen) : 0; };
    size_t total = 0;
    for (const auto& [path, slot] : effects_) total += bytesOf(slot);
    if (total <= effectBudgetBytes_) return;
    std::set<const Mix_Chunk*> playing;
    for (int channel = 0, n = Mix_AllocateChannels(-1); channel < n; ++channel)
        if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
    std::vector<std::pair<uint64_t, std::string>> idle;
    for (const auto& [path, slot] : effects_)
        if (slot.effect && path != landed && !playing.count(slot.effect->chunk())) idle.emplace_back(slot.lastAsked, path);
    std::sort(idle.begin(), idle.end());
    for (const auto& [asked, path] : idle) {
        if (total <= effectBudgetBytes_) break;
        auto it = effects_.find(path);
        total -= bytesOf(it->second);
        effects_.erase(it);
    }
}

size_t SdlAudioDevice::effectBytes() const {
    std::lock_guard lock(effectsMutex_);
    size_t total = 0;
    for (const auto& [path, slot] : effects_)
        if (slot.effect) total += slot.effect->chunk()->alen;
    return total;
}

void SdlAudioDevice::preload(const std::string& path) {
    if (open_) request(path, false);
}

void SdlAudioDevice::playEffect(const std::string& path) {
    if (open_) request(path, true);
}

void SdlAudioDevice::stopAllEffects() {
    if (!open_) return;
    {
        std::lock_guard lock(effectsMutex_);
        for (auto& [path, slot] : effects_) slot.waitingPlays = 0;
    }
    Mix_HaltChannel(-1);
}

int SdlAudioDevice::playingEffects() const { return open_ ? Mix_Playing(-1) : 0; }

int SdlAudioDevice::decodesWaiting() const {
    std::lock_guard lock(effectsMutex_);
    int waiting = 0;
    for (const auto& [path, slot] : effects_) waiting += !slot.effect && !slot.failed;
    return waiting;
}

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
