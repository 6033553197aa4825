"""Builds the pack: one job per file (or font), run in a process pool, then the manifest."""
import hashlib
import json
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor

from . import bmfont, captions, names, png, sounds, synth, texts, texts_zh, quiz_zh, quiz_voices, voices_zh
from . import img_baby, img_hamster, img_hints, img_instruments, img_menu, img_quiz, img_select
from .draw import font_path

PAINTERS = {}
for _module in (img_menu, img_select, img_instruments, img_quiz, img_baby, img_hamster, img_hints):
    for _name, _paint in _module.PAINTERS.items():
        assert _name not in PAINTERS, f"{_name} is painted twice"
        PAINTERS[_name] = _paint

# MP3 settings: mono 22.05 kHz, constant bit rate, no replay-gain scan, no ID3 tag, so the
# same samples always give the same bytes.
LAME = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "64"]

# espeak-ng voice and prompt texts by language folder; "" is the pack's own (English). The game
# searches a language's folder first, so a prompt it lacks is heard in English.
SPEECH = {"": (["-v", "en-us+f3", "-s", "140", "-p", "62"], sounds.VOICES),
          voices_zh.LANGUAGE: (voices_zh.ESPEAK, voices_zh.SPOKEN)}


def espeak():
    return shutil.which("espeak-ng")


def _speech_env(tmp):
    """espeak-ng opens a PulseAudio client even when it only writes a file. Where the user has
    no pulse runtime directory yet (a fresh machine), libpulse makes one with a name drawn from
    rand(), which shifts the breath noise of the voice, so the first run on a machine spoke
    other samples than every later one. A runtime path of our own keeps rand() untouched, and
    a home of our own keeps the generator out of the user's."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("PULSE_", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"))}
    env["HOME"] = tmp
    env["PULSE_RUNTIME_PATH"] = os.path.join(tmp, "pulse")
    return env


def _write(out_dir, name, data):
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def _image_job(out_dir, name, language=None):
    """Paints `name` (in `language`'s folder with its captions, if given); the captions drawn."""
    captions.language = language
    captions.drawn.clear()
    _write(out_dir, f"{language}/{name}" if language else name, png.encode(PAINTERS[name]()))
    return set(captions.drawn)


def _sound_job(out_dir, name, use_speech, language=""):
    kind, render = sounds.SOUNDS[name]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        if kind == "voice" and use_speech:
            spoken = os.path.join(tmp, "spoken.wav")
            voice, spoken_texts = SPEECH[language]
            subprocess.run([espeak(), *voice, "-w", spoken, spoken_texts[name]], check=True,
                           stdout=subprocess.DEVNULL, env=_speech_env(tmp))
            samples = synth.read_wav(spoken)
        else:
            samples = render()
        synth.write_wav(wav, sounds.master(kind, samples))
        mp3 = os.path.join(tmp, "out.mp3")
        subprocess.run(LAME + [wav, mp3], check=True)
        with open(mp3, "rb") as f:
            _write(out_dir, f"{language}/{name}" if language else name, f.read())
    return name


def _bmfont_job(out_dir, name):
    for file_name, data in bmfont.build(name).items():
        _write(out_dir, file_name, data)
    return name


def _kind(path):
    name = path.rsplit("/", 1)[-1] if path.endswith(".mp3") else path  # a language's prompts too
    if name.endswith(".png"):
        return "image"
    if name in names.MUSIC:
        return "music"
    if name in names.VOICES or quiz_voices.is_speech(name):
        return "voice"
    if name.endswith(".mp3"):
        return "sound"
    if name.endswith(".ttf"):
        return "font"
    if name.endswith(".fnt"):
        return "bmfont"
    return "text"


def _png_size(data):
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def manifest(out_dir, speech):
    files = []
    for root, _, found in os.walk(out_dir):
        for f in found:
            full = os.path.join(root, f)
            rel = os.path.relpath(full, out_dir).replace(os.sep, "/")
            if rel == "manifest.json":
                continue
            with open(full, "rb") as fh:
                data = fh.read()
            entry = {"name": rel, "kind": _kind(rel), "bytes": len(data),
                     "sha256": hashlib.sha256(data).hexdigest()}
            if rel.endswith(".png"):
                entry["width"], entry["height"] = _png_size(data)
            files.append(entry)
    files.sort(key=lambda e: e["name"])
    return {"format": 1, "speech": speech, "files": files, "required": names.all_files(),
            "preloaded": names.PRELOADED, "text_keys": names.TEXT_KEYS}


def check_coverage():
    """Every name the game loads has a maker, and every maker makes a name the game loads."""
    made = set(PAINTERS) | set(sounds.SOUNDS) | set(names.FONTS) | set(names.BITMAP_FONTS) | set(names.TEXT_FILES)
    required = set(names.all_files())
    missing, extra = sorted(required - made), sorted(made - required)
    if missing or extra:
        raise SystemExit(f"assetgen: names without a maker: {missing}; makers without a name: {extra}")
    for language, strings in (("English", texts.strings()), (voices_zh.LANGUAGE, texts_zh.strings())):
        keys = set(strings)
        if keys != set(names.TEXT_KEYS):
            raise SystemExit(f"assetgen: {language} text keys differ: missing {sorted(set(names.TEXT_KEYS) - keys)}, "
                             f"extra {sorted(keys - set(names.TEXT_KEYS))}")
    if set(voices_zh.SPOKEN) != set(names.VOICES) or voices_zh.check():
        raise SystemExit(f"assetgen: Mandarin prompts: {voices_zh.check()}, "
                         f"missing {sorted(set(names.VOICES) - set(voices_zh.SPOKEN))}")
    if quiz_voices.check():
        raise SystemExit("assetgen: the spoken quiz: " + "; ".join(quiz_voices.check()))


def build(out_dir, jobs):
    check_coverage()
    texts.check_layout()
    texts.check_content()
    texts.check_layout(texts_zh.UI_TEXTS, texts_zh.COLOUR_WORDS, quiz_zh.build())
    speech = espeak() is not None
    if shutil.which("lame") is None:
        raise SystemExit("assetgen: lame is not installed; run scripts/install-deps.sh")
    png.require_optipng()
    os.makedirs(out_dir, exist_ok=True)
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(_sound_job, out_dir, n, speech) for n in
                   sorted(sounds.SOUNDS, key=lambda n: sounds.SOUNDS[n][0] != "music")]
        if speech:  # without a speech synthesiser every language hears the English chimes
            futures += [pool.submit(_sound_job, out_dir, n, True, voices_zh.LANGUAGE) for n in sorted(voices_zh.SPOKEN)]
        quiz_speech = [(language, pool.submit(quiz_voices.speech_job, out_dir, language, name, text, voice, speech,
                                              _speech_env))
                       for language, name, text, voice in quiz_voices.jobs()]
        images = {n: pool.submit(_image_job, out_dir, n) for n in sorted(PAINTERS)}
        futures += [pool.submit(_bmfont_job, out_dir, n) for n in names.BITMAP_FONTS]
        # a picture with a caption a language translates gets that language's copy
        futures += [pool.submit(_image_job, out_dir, n, language) for language, table in sorted(captions.TABLES.items())
                    for n, drawn in images.items() if drawn.result() & table.keys()]
        for f in futures:
            f.result()
        spoken_quiz = {}
        for language, f in quiz_speech:
            spoken_quiz.setdefault(language, []).append(f.result())
    quiz_voices.finish(out_dir, spoken_quiz)
    with open(font_path("round"), "rb") as f:
        _write(out_dir, names.FONTS[0], f.read())
    _write(out_dir, "strings.plist", texts.plist_bytes(texts.strings()))
    _write(out_dir, f"{voices_zh.LANGUAGE}/strings.plist", texts.plist_bytes(texts_zh.strings()))
    _write(out_dir, "books.plist", texts.plist_bytes({}))
    m = manifest(out_dir, speech)
    _write(out_dir, "manifest.json", (json.dumps(m, indent=1, sort_keys=True) + "\n").encode())
    return m
