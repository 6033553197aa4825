// The page's sound through Web Audio, kept as the desktop's SDL_mixer device keeps it. The
// bytes come from the page's file system and the browser decodes them off the main thread
// (decodeAudioData), so no frame waits: a preload starts a decode, a play of an effect not
// decoded yet starts when its decode lands (a stop in between cancels it), and music asked for
// starts once decoded. At most 16 effects play at once, as the mixer's channels. Decoded
// effects are kept up to 16 MiB; past that the least recently asked for that nothing plays are
// dropped and decode again when next asked for. A file that cannot be read or decoded is said
// once, and never tried again.
//
// Everything is summed into a limiter: two DynamicsCompressorNodes in a row at the desktop
// limiter's ceiling and release, no knee and their highest ratio, each followed by a gain that
// takes back its automatic make-up gain, then a curve that bends what is left over the ceiling
// under full scale. A mix under the ceiling goes out as it is, as on the desktop; eight sounds
// at full scale together come out at 1.10 through one compressor, 0.97 through two, and the
// onset of a chord the compressors have not caught yet at 0.99 at most.
//
// The browser starts the context suspended until the page is touched or a key is pressed; any
// touch, click or key resumes it (again after a mobile browser interrupted it), and what was
// started meanwhile (the menu music) plays from there. In the background nothing changes, as
// on the desktop: the music goes on while the frames stop. The page's scripts and tests reach
// the context and the final node as Module.playroomAudio.context and .output.
#include "WebAudioDevice.h"

#include <emscripten.h>

#include <string>

#include "engine/Log.h"

namespace engine::web {

namespace {

constexpr double kEffectBudgetBytes = 16 << 20;
constexpr int kEffectChannels = 16;
constexpr double kCeiling = 0.95;         // as sdl/PeakLimiter
constexpr double kReleaseSeconds = 0.08;  // as sdl/PeakLimiter

// Makes Module.playroomAudio; false when the browser has no Web Audio.
EM_JS(int, js_audio_open, (double budget, int channels, double ceiling, double release), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context = new Context();
    var threshold = 20 * Math.log10(ceiling);
    var stage = function(into) {
        var compressor = context.createDynamicsCompressor();
        compressor.threshold.value = threshold;
        compressor.knee.value = 0;
        compressor.ratio.value = 20;
        compressor.attack.value = 0;
        compressor.release.value = release;
        // It lifts its output by the inverse of its curve at full scale, to the power 0.6.
        var unlift = context.createGain();
        unlift.gain.value = Math.pow(Math.pow(10, (threshold - threshold / 20) / 20), 0.6);
        compressor.connect(unlift);
        unlift.connect(into);
        return compressor;
    };
    // The compressors follow a sound's onset within milliseconds; what passes them meanwhile is
    // bent under full scale, and everything under the ceiling goes through as it is.
    var output = context.createWaveShaper();
    var curve = new Float32Array(4097);
    for (var i = 0; i < curve.length; ++i) {
        var x = 2 * i / (curve.length - 1) - 1, over = Math.abs(x) - ceiling;
        curve[i] = over <= 0 ? x : Math.sign(x) * (ceiling + (1 - ceiling) * Math.tanh(over / (1 - ceiling)));
    }
    output.curve = curve;
    output.connect(context.destination);
    var limiter = stage(stage(output));

    var audio = {
        context: context, output: output, effects: new Map(), sources: new Set(), asks: 0,
        music: null, lastMusic: null, badMusic: new Set()
    };
    var warn = function(line) { ccall("playroom_web_audio_warning", null, ["string"], [line]); };
    var decode = function(what, path, landed, failed) {
        var bytes;
        try {
            bytes = FS.readFile(path);
        } catch (e) {
            warn(what + " " + path + ": cannot be read");
            failed();
            return;
        }
        var bad = function(e) {
            warn(what + " " + path + ": cannot be decoded (" + ((e && e.message) || "not a sound the browser knows") + ")");
            failed();
        };
        var promise = context.decodeAudioData(bytes.buffer, landed, bad);
        if (promise && promise.catch) promise.catch(function() {});
    };
    var play = function(buffer, loop, ended) {
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(limiter);
        source.onended = ended;
        source.start();
        return source;
    };
    var startEffect = function(effect) {
        if (audio.sources.size >= channels) return;
        var source = play(effect.buffer, false, function() {
            audio.sources.delete(source);
            effect.sources.delete(source);
        });
        audio.sources.add(source);
        effect.sources.add(source);
    };
    var keepWithinBudget = function(landed) {
        var total = 0;
        audio.effects.forEach(function(e) { total += e.bytes; });
        if (total <= budget) return;
        var idle = [];
        audio.effects.forEach(function(e, path) {
            if (e.buffer && e !== landed && e.sources.size === 0) idle.push([e.lastAsked, path, e]);
        });
        idle.sort(function(a, b) { return a[0] - b[0]; });
        for (var i = 0; i < idle.length && total > budget; ++i) {
            total -= idle[i][2].bytes;
            audio.effects.delete(idle[i][1]);
        }
    };

    audio.request = function(path, wantsPlay) {
        var effect = audio.effects.get(path);
        var added = !effect;
        if (added) {
            effect = { buffer: null, bytes: 0, failed: false, waiting: 0, lastAsked: 0, sources: new Set() };
            audio.effects.set(path, effect);
        }
        effect.lastAsked = ++audio.asks;
        if (effect.buffer) {
            if (wantsPlay) startEffect(effect);
            return;
        }
        if (wantsPlay && !effect.failed) ++effect.waiting;
        if (!added) return;
        decode("sound", path, function(buffer) {
            effect.buffer = buffer;
            effect.bytes = buffer.length * buffer.numberOfChannels * 4;
            for (; effect.waiting > 0; --effect.waiting) startEffect(effect);
            keepWithinBudget(effect);
        }, function() {
            effect.failed = true;
            effect.waiting = 0;
        });
    };
    audio.stopEffects = function() {
        audio.effects.forEach(function(e) {
            e.waiting = 0;
            e.sources.clear();
        });
        audio.sources.forEach(function(s) {
            s.onended = null;
            s.stop();
        });
        audio.sources.clear();
    };
    audio.stopMusic = function() {
        var music = audio.music;
        audio.music = null;
        if (music && music.source) {
            music.source.onended = null;
            music.source.stop();
        }
    };
    audio.playMusic = function(path, loop) {
        audio.stopMusic();
        var music = { failed: audio.badMusic.has(path), ended: false, source: null };
        audio.music = music;
        var start = function(buffer) {
            if (audio.music !== music) return;  // stopped or replaced while decoding
            audio.lastMusic = { path: path, buffer: buffer };
            music.source = play(buffer, loop, function() { music.ended = true; });
        };
        if (music.failed) return;
        if (audio.lastMusic && audio.lastMusic.path === path) {
            start(audio.lastMusic.buffer);  // the menu restarts its music on every visit
            return;
        }
        decode("music", path, start, function() {
            music.failed = true;
            audio.badMusic.add(path);
        });
    };
    audio.musicPlaying = function() { return !!audio.music && !audio.music.failed && !audio.music.ended; };

    var resume = function() {
        if (context.state !== "running") context.resume();
    };
    ["pointerdown", "touchend", "keydown"].forEach(function(type) { window.addEventListener(type, resume, true); });
    Module.playroomAudio = audio;
    return 1;
});

EM_JS(void, js_audio_effect, (const char* path, int play), {
    Module.playroomAudio.request(UTF8ToString(path), !!play);
});

EM_JS(void, js_audio_stop_effects, (), {
    Module.playroomAudio.stopEffects();
});

EM_JS(void, js_audio_play_music, (const char* path, int loop), {
    Module.playroomAudio.playMusic(UTF8ToString(path), !!loop);
});

EM_JS(void, js_audio_stop_music, (), {
    Module.playroomAudio.stopMusic();
});

EM_JS(int, js_audio_music_playing, (), {
    return Module.playroomAudio.musicPlaying() ? 1 : 0;
});

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice()
        : audible_(js_audio_open(kEffectBudgetBytes, kEffectChannels, kCeiling, kReleaseSeconds) != 0) {
        if (!audible_) logWarning("no Web Audio in this browser: the game runs silently");
    }

    void preload(const std::string& path) override {
        if (audible_) js_audio_effect(path.c_str(), 0);
    }
    void playEffect(const std::string& path) override {
        if (audible_) js_audio_effect(path.c_str(), 1);
    }
    void stopAllEffects() override {
        if (audible_) js_audio_stop_effects();
    }
    void playMusic(const std::string& path, bool loop) override {
        if (audible_) js_audio_play_music(path.c_str(), loop);
        else silentMusic_ = true;
    }
    void stopMusic() override {
        silentMusic_ = false;
        if (audible_) js_audio_stop_music();
    }
    // Silent, the music counts as playing from its play to its stop, as the desktop's does.
    bool isMusicPlaying() const override { return audible_ ? js_audio_music_playing() != 0 : silentMusic_; }

private:
    const bool audible_;
    bool silentMusic_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> makeWebAudioDevice() { return std::make_unique<WebAudioDevice>(); }

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_audio_warning(const char* line) { engine::logWarning(line); }
