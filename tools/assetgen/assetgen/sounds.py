"""Every sound of the pack: instrument notes, effects, looping music and spoken prompts."""
from . import synth as s
from .img_hamster import HAMSTER_KINDS

# --- loudness plan ------------------------------------------------------------------------------
# Active RMS (synth.active_rms) and largest peak by kind. Music sits well under everything else;
# prompts stand about 10 dB above it. A music peak and an effect or prompt peak together stay
# within full scale; the player's limiter takes what goes past (a glissando, a flurry of clicks).
LOUDNESS = {
    "music": (0.035, 0.2),    # -29 dBFS
    "effect": (0.126, 0.75),  # -18 dBFS
    "voice": (0.158, 0.8),    # -16 dBFS; most prompts reach the peak first, at -17 to -19 dBFS
}


def master(kind, samples):
    """The samples as the pack stores them: at the plan's loudness; a prompt ends where its
    speech does, so its length is what a child hears."""
    if kind == "voice":
        samples = s.trim_end(samples, 0.05)
    return s.level(samples, *LOUDNESS[kind])

# --- instrument notes ---------------------------------------------------------------------------
PIANO_NOTES = ["C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"]       # game305_1 .. 8
XYLO_NOTES = ["C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"]        # game305_muqin_1 .. 8
# Guitar strings by tag: tag 1 is the bottom string on screen, the thin high E, as on a guitar
# seen from the front; tag 6 at the top is the thick low E.
GUITAR_NOTES = ["E4", "B3", "G3", "D3", "A2", "E2"]                   # game305_jita_1 .. 6


def piano(note, seconds=1.8):
    f = s.freq(note)
    parts = [(1, 1.0, 2.2), (2, 0.55, 3.5), (3, 0.28, 5.0), (4, 0.16, 7.0), (5, 0.08, 9.0), (6, 0.05, 12.0)]
    # a slightly stretched series sounds like a real string
    parts = [(r * (1 + 0.0004 * r * r), g, d) for r, g, d in parts]
    tone = s.partials(f, seconds, parts, attack=0.003)
    thump = s.lowpass(s.noise(0.03, note, 0.25, 80), 1200)
    return s.fade_out(s.mix_into(tone, thump), 0.15)


def xylophone(note, seconds=1.2):
    f = s.freq(note)
    return s.fade_out(s.partials(f, seconds, [(1, 1.0, 4.0), (3.93, 0.35, 14.0), (9.6, 0.12, 30.0)],
                                 attack=0.001), 0.1)


def guitar(note, seconds=2.6):
    return s.karplus(s.freq(note), seconds, note, damping=0.997 if s.freq(note) < 150 else 0.995)


def _tom(f0, seconds):
    body = s.sweep(f0 * 1.5, f0, seconds, 1.0, 7.0)
    hit = s.lowpass(s.noise(0.05, f0, 0.4, 60), 3000)
    return s.mix_into(body, hit)


def _kick():
    return s.mix_into(s.sweep(130, 45, 0.45, 1.0, 8.0), s.lowpass(s.noise(0.02, "kick", 0.5, 100), 2000))


def _snare():
    rattle = s.highpass(s.noise(0.3, "snare", 0.8, 14), 1500)
    return s.mix_into(rattle, s.sweep(220, 170, 0.12, 0.6, 25))


def _cymbal(seed, seconds, decay, cutoff):
    metal = [0.0] * s.samples(seconds)
    for ratio in (1.0, 1.47, 1.83, 2.36, 2.9, 3.7):
        s.mix_into(metal, s.sweep(420 * ratio, 420 * ratio, seconds, 0.15, decay, "square"))
    hiss = s.highpass(s.noise(seconds, seed, 1.0, decay), cutoff)
    return s.mix_into(hiss, s.highpass(metal, cutoff * 0.8))


# Drum kit tags: 1 floor tom (large), 2 high tom, 3 middle tom, 4 snare, 5 bass drum,
# 6 crash (largest cymbal), 7 ride, 8 hi-hat (smallest).
DRUMS = {
    1: lambda: _tom(90, 0.8), 2: lambda: _tom(200, 0.5), 3: lambda: _tom(150, 0.6),
    4: _snare, 5: _kick,
    6: lambda: _cymbal("crash", 1.8, 2.2, 4000), 7: lambda: _cymbal("ride", 1.4, 3.0, 5500),
    8: lambda: _cymbal("hihat", 0.35, 14.0, 7000),
}


# --- effects ------------------------------------------------------------------------------------
def _chime(notes, step, length=0.5, timbre=None):
    timbre = timbre or (lambda n, d: xylophone(n, d))
    out = s.silence(step * (len(notes) - 1) + length)
    for i, n in enumerate(notes):
        s.mix_into(out, timbre(n, length), i * step)
    return out


def _buzz(f, seconds):
    return s.lowpass(s.sweep(f, f * 0.9, seconds, 0.7, 3, "square"), 1500)


def _explosion(seconds, seed):
    rumble = s.lowpass(s.noise(seconds, seed, 1.0, 3.0), 500)
    crack = s.lowpass(s.noise(0.15, seed + "c", 0.8, 20), 3000)
    return s.mix_into(s.mix_into(rumble, crack), s.sweep(90, 35, seconds, 0.6, 3))


def _pop():
    return s.mix_into(s.highpass(s.noise(0.09, "pop", 1.0, 45), 800), s.sweep(900, 200, 0.06, 0.5, 40))


def _fanfare(notes, step):
    def brass(n, d):
        f = s.freq(n)
        return s.fade_out(s.partials(f, d, [(1, 1, 2), (2, 0.6, 2.5), (3, 0.4, 3), (4, 0.2, 4)], 0.02), 0.1)
    return _chime(notes, step, 0.6, brass)


def _sad(notes, step):
    def horn(n, d):
        return s.fade_out(s.lowpass(s.sweep(s.freq(n), s.freq(n) * 0.97, d, 0.8, 1.5, "tri"), 1200), 0.1)
    return _chime(notes, step, step * 1.2, horn)


EFFECTS = {
    "ef_btn.mp3": lambda: s.sweep(500, 900, 0.08, 0.8, 20),
    "ef_gamebtn.mp3": lambda: s.mix_into(s.sweep(700, 1400, 0.06, 0.7, 25), xylophone("G6", 0.25), 0.03),
    "ef_clock.mp3": lambda: s.mix_into(s.mix_into(s.silence(0.65), s.highpass(s.noise(0.03, "tick", 1, 150), 2000)),
                                       s.highpass(s.noise(0.03, "tock", 0.7, 150), 1200), 0.5),
    "ef_wrong.mp3": lambda: _buzz(150, 0.3),
    "ef_error.mp3": lambda: _chime(["E4", "C4"], 0.16, 0.35, lambda n, d: s.sweep(s.freq(n), s.freq(n), d, 0.8, 8, "tri")),
    "game516_di.mp3": lambda: s.sweep(1000, 1000, 0.09, 0.7, 12),
    "game516_boon.mp3": lambda: _explosion(1.3, "boom516"),
    "game516_right.mp3": lambda: s.mix_into(s.highpass(s.noise(0.05, "snip", 0.8, 60), 3000),
                                            _chime(["E6", "A6"], 0.08, 0.3), 0.04),
    "game516_wrong.mp3": lambda: _buzz(110, 0.25),
    "game516_game_success.mp3": lambda: _fanfare(["C5", "E5", "G5", "C6"], 0.12),
    "game516_game_finish.mp3": lambda: _fanfare(["C5", "E5", "G5", "C6", "G5", "C6", "E6"], 0.14),
    "game516_game_fail.mp3": lambda: _sad(["G4", "E4"], 0.25),
    "game516_game_over.mp3": lambda: _sad(["G4", "F#4", "F4", "E4"], 0.3),
    "game582_bad.mp3": lambda: _sad(["E4", "C4"], 0.18),
    "game582_boon.mp3": _pop,
    "game582_start.mp3": lambda: _chime(["C5", "C5", "G5"], 0.3, 0.45),
    "game582_gamewin.mp3": lambda: _fanfare(["G4", "C5", "E5", "G5", "E5", "G5"], 0.12),
    "game582_gamefail.mp3": lambda: _sad(["G4", "F#4", "F4", "E4"], 0.28),
    "game663_right.mp3": lambda: s.mix_into(s.lowpass(s.noise(0.04, "bonk", 0.9, 60), 900),
                                            s.sweep(600, 1200, 0.12, 0.6, 10), 0.02),
    "game663_game_success.mp3": lambda: _fanfare(["C5", "D5", "E5", "G5", "C6"], 0.11),
    "game663_game_fail.mp3": lambda: _sad(["E4", "D#4", "D4"], 0.3),
}


# --- spoken prompts -------------------------------------------------------------------------------
# The start touch stops every effect and a child taps at once, so each prompt says its rule in
# its first two seconds, in short words, as its first sentence (up to the first "!"); anything
# after that only helps.
ASK = {
    1: "Pop all the balloons!",
    2: "Pop it when it turns red!",
    3: "Tap each one three times!",
    4: "Tap each five times! Not six.",
    5: "Pop them when they are green!",
    6: "Make them all one color! Tap to change them.",
    7: "Pop it at five on the clock!",
    8: "Not red, green or pink! Pop the rest.",
    9: "Touch when it matches the word!",
    10: "Touch when both match!",
    11: "Pop it while it flies! Then the other one.",
    12: "Smallest number first! Then the next one up.",
    13: "Biggest number first! Then the next one down.",
    14: "Touch the color of the word!",
    15: "Green if right, red if wrong!",
    16: "Tap it thirty times! Make it burst.",
}

VOICES = {f"game582_ask{n}.mp3": text for n, text in ASK.items()}
# Over by 1.3 s: the level's own prompt starts at 1.4 s.
VOICES["game663_ask.mp3"] = "Whack the hamsters!"
for _k, (_colour, _) in HAMSTER_KINDS.items():
    VOICES[f"game663_{_k}.mp3"] = f"Hit the {_colour} hamsters! Number {_k}. Level {_k}."


def voice_tones(text):
    """Stand-in for a spoken prompt when no speech synthesiser is installed: one chime per word."""
    scale = ["C5", "D5", "E5", "G5", "A5"]
    words = text.split()
    notes = [scale[sum(map(ord, word)) % len(scale)] for word in words]
    return _chime(notes, 0.16, 0.3)


# --- looping background music ---------------------------------------------------------------------
# Each tune: tempo, beats per bar, chord roots per bar, melody as "NOTE:beats" and timbre.
TUNES = {
    "bgmusic_menu.mp3": (112, 4, "C G A F C G F C", "chip",
                         "C5:1 E5:1 G5:1 E5:1 D5:1 G5:1 B4:1 D5:1 C5:1 E5:1 A5:2 A5:1 G5:1 F5:1 E5:1 "
                         "C5:1 E5:1 G5:1 C6:1 B5:1 G5:1 D5:2 F5:1 A5:1 G5:1 F5:1 E5:2 C5:2"),
    "bgmusic_gate.mp3": (126, 4, "G C D G E C D G", "marimba",
                         "G4:.5 B4:.5 D5:1 B4:1 D5:1 E5:1 G5:1 E5:1 C5:1 D5:1.5 C5:.5 B4:1 A4:1 "
                         "G4:2 B4:1 D5:1 E5:1 B4:1 G5:1 E5:1 C5:1 E5:1 G5:1 E5:1 D5:1 F#5:1 A5:1 F#5:1 G5:2 D5:2"),
    "bgmusic_game582_gate.mp3": (132, 3, "F C F Bb F C Bb C", "musicbox",
                                 "C5:1 F5:1 A5:1 G5:1 E5:1 C5:1 A5:1 C6:1 A5:1 Bb5:1 A5:1 G5:1 "
                                 "F5:1 A5:1 C6:1 E5:1 G5:1 Bb5:1 D5:1 F5:1 Bb5:1 A5:1 G5:1 E5:1"),
    "bgmusic_game516_gate.mp3": (120, 4, "D G A D B G A D", "bell",
                                 "D5:1 F#5:1 A5:1 F#5:1 G5:1 B5:1 G5:1 D5:1 E5:1 A5:1 C#6:1 A5:1 F#5:2 D5:2 "
                                 "B4:1 D5:1 F#5:1 B5:1 G5:1 D5:1 B4:1 D5:1 E5:1 G5:1 A5:1 C#6:1 D6:2 A5:2"),
    "bgmusic_game516.mp3": (100, 4, "A F G A A F G E", "pluck",
                            "A4:1 C5:1 E5:1 C5:1 F5:1 A5:1 F5:1 C5:1 G5:1 D5:1 B4:1 D5:1 E5:2 A4:2 "
                            "A4:.5 B4:.5 C5:1 E5:1 A5:1 F5:1 E5:1 D5:1 C5:1 B4:1 D5:1 G5:1 B4:1 A4:1 B4:1 C5:1 E5:1"),
    "game663_bgmusic_gate.mp3": (116, 4, "C A D G C A F G", "marimba",
                                 "C5:.5 C5:.5 E5:.5 G5:.5 E5:1 C5:1 A4:.5 C5:.5 E5:1 A5:2 D5:.5 F5:.5 A5:1 F5:1 D5:1 "
                                 "B4:1 D5:1 G5:1 F5:1 E5:.5 G5:.5 C6:1 G5:1 E5:1 C5:1 E5:1 A5:1 E5:1 "
                                 "F5:1 A5:1 C6:1 A5:1 G5:1 F5:1 E5:1 D5:1"),
    "game663_bgmusic_game.mp3": (138, 4, "G C D G E C D G", "chip",
                                 "G4:.5 B4:.5 D5:.5 G5:.5 D5:.5 B4:.5 G4:1 C5:.5 E5:.5 G5:.5 E5:.5 C5:2 "
                                 "D5:.5 F#5:.5 A5:.5 F#5:.5 D5:1 A4:1 G4:1 B4:1 D5:2 E5:.5 E5:.5 G5:1 E5:.5 D5:.5 B4:1 "
                                 "C5:.5 E5:.5 G5:1 A5:2 B5:1 A5:1 G5:1 F#5:1 G5:2 D5:2"),
}


def _lead(timbre, note, seconds):
    f = s.freq(note)
    if timbre == "chip":
        return s.fade_out(s.lowpass(s.sweep(f, f, seconds, 0.35, 2.0, "square"), 2500), 0.03)
    if timbre == "marimba":
        return s.partials(f, min(seconds + 0.3, 1.0), [(1, 1.0, 5.0), (4, 0.25, 16.0)], 0.002)
    if timbre == "musicbox":
        return s.partials(f, 1.2, [(1, 1.0, 3.0), (3, 0.2, 8.0), (5.4, 0.1, 14.0)], 0.001)
    if timbre == "bell":
        return s.partials(f, 1.4, [(1, 1.0, 2.5), (2, 0.4, 4.0), (2.76, 0.25, 6.0), (5.4, 0.1, 9.0)], 0.002)
    return s.karplus(f, min(seconds + 0.4, 1.4), note, 0.994)


def music(name):
    bpm, beats_per_bar, roots, timbre, melody = TUNES[name]
    beat = 60.0 / bpm
    roots = roots.split()
    total_beats = beats_per_bar * len(roots)
    out = [0.0] * s.samples(total_beats * beat)
    t = 0.0
    for token in melody.split():
        note, length = token.split(":")
        length = float(length)
        s.mix_into(out, _lead(timbre, note, length * beat), t * beat, 0.5, wrap=True)
        t += length
    assert abs(t - total_beats) < 1e-6, f"{name}: melody has {t} beats, bars need {total_beats}"
    for bar, root in enumerate(roots):
        bass = s.freq(root + "2") * (2 if root in ("A", "B", "Bb") else 1)
        for b in range(beats_per_bar):
            at = (bar * beats_per_bar + b) * beat
            if beats_per_bar == 3:
                if b == 0:
                    s.mix_into(out, s.partials(bass, beat * 0.9, [(1, 1, 3), (2, 0.3, 5)], 0.01), at, 0.45, True)
                else:
                    chord = s.partials(bass * 4, beat * 0.5, [(1, 0.5, 8), (1.25, 0.4, 8), (1.5, 0.4, 8)], 0.005)
                    s.mix_into(out, chord, at, 0.2, True)
                continue
            if b % 2 == 0:
                s.mix_into(out, s.partials(bass, beat * 1.8, [(1, 1, 2.5), (2, 0.35, 4)], 0.01), at, 0.4, True)
                s.mix_into(out, s.sweep(110, 50, 0.18, 0.6, 16), at, 0.35, True)
            s.mix_into(out, s.highpass(s.noise(0.05, f"hat{b}", 0.5, 90), 6000), at + beat / 2, 0.25, True)
    return out


SOUNDS = {}
for _i, _n in enumerate(PIANO_NOTES, start=1):
    SOUNDS[f"game305_{_i}.mp3"] = ("effect", lambda n=_n: piano(n))
for _i, _n in enumerate(XYLO_NOTES, start=1):
    SOUNDS[f"game305_muqin_{_i}.mp3"] = ("effect", lambda n=_n: xylophone(n))
for _i, _n in enumerate(GUITAR_NOTES, start=1):
    SOUNDS[f"game305_jita_{_i}.mp3"] = ("effect", lambda n=_n: guitar(n))
for _tag, _fn in DRUMS.items():
    SOUNDS[f"game305_jiazigu_{_tag}.mp3"] = ("effect", _fn)
for _name, _fn in EFFECTS.items():
    SOUNDS[_name] = ("effect", _fn)
for _name in TUNES:
    SOUNDS[_name] = ("music", lambda n=_name: music(n))
for _name in VOICES:
    SOUNDS[_name] = ("voice", lambda n=_name: voice_tones(VOICES[n]))
