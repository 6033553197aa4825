"""The quiz read aloud, for children who cannot read yet: each question, each wire's colour and
each distinct answer word one file, in every language, spoken by the generator's voices, and a
table of their lengths the game plays them one after another by.

    game516_ask_<n>.mp3      question n (1 to 300), as the text under "game516_ask_<n>"
    game516_wire_<n>.mp3     the colour of wire n (1 to 4: red, blue, green, yellow)
    game516_word_<hex>.mp3   an answer, named by the hexadecimal of its UTF-8 text
    game516_speech.txt       "<file> <seconds>" a line, every file above

The texts come from the quiz tables as they stand when the pack is built. Speech is mono at a
speech bit rate; a language's files must stay within BUDGET bytes, since the browser fetches
them with the rest of the pack."""
import math
import os
import subprocess
import tempfile

from . import quiz, quiz_pinyin, quiz_zh, sounds, synth, voices_zh

BUDGET = 3_000_000
TABLE = "game516_speech.txt"
# Mono, 24 kbit/s: clear speech at three eighths of the prompts' rate, at their sample rate
# (lame would drop it to 16 kHz for so low a rate).
LAME = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "24", "--resample", "22.05"]
SPEECH_PEAK = 0.5
ENGLISH_VOICE = ["-v", "en-us+f3", "-s", "140", "-p", "62"]

WIRE_COLOURS = {"": ["red", "blue", "green", "yellow"],
                voices_zh.LANGUAGE: ["hong2 se4", "lan2 se4", "lv4 se4", "huang2 se4"]}


def is_speech(name):
    """A file of the spoken quiz (the manifest counts them as voices)."""
    return name.startswith(("game516_ask_", "game516_wire_", "game516_word_")) and name.endswith(".mp3")


def word_file(text):
    return f"game516_word_{text.encode().hex()}.mp3"


def _english(text):
    # espeak-ng says "-" as "dash"
    return text.replace(" - ", " minus ").replace(" + ", " plus ")


def spoken(language):
    """{file name: what the voice says} of one language ("" is English)."""
    if language == "":
        questions, say, voice = quiz.build(), _english, ENGLISH_VOICE
    else:
        questions, say, voice = quiz_zh.build(), quiz_pinyin.reading, voices_zh.ESPEAK
    files = {f"game516_ask_{n}.mp3": say(q["ask"]) for n, q in enumerate(questions, start=1)}
    for n, colour in enumerate(WIRE_COLOURS[language], start=1):
        files[f"game516_wire_{n}.mp3"] = colour
    for q in questions:
        for answer in q["answers"]:
            files[word_file(answer)] = say(answer)
    return voice, files


def check():
    """Problems that stop the build: a Chinese text without a reading, a table fault."""
    problems = quiz_pinyin.check()
    try:
        spoken(voices_zh.LANGUAGE)
    except quiz_pinyin.NoReading as e:
        problems.append(str(e))
    return problems


def _trim_start(buf, keep=0.02, floor=0.01):
    top = synth.peak(buf)
    first = next((i for i, v in enumerate(buf) if abs(v) > floor * top), 0)
    return buf[max(0, first - synth.samples(keep)):]


def _soften_peaks(buf):
    """A gentle limiter: long sentences have a few loud syllables that would otherwise hold the
    whole clip below the prompts' loudness."""
    top = synth.peak(buf)
    if top <= 0:
        return buf
    return [math.tanh(2.5 * v / top) for v in buf]


def speech_job(out_dir, language, name, text, voice, use_speech, env_of):
    """Speaks `text` into the language's folder; returns (name, seconds, bytes)."""
    with tempfile.TemporaryDirectory() as tmp:
        if use_speech:
            wav = os.path.join(tmp, "spoken.wav")
            subprocess.run(["espeak-ng", *voice, "-w", wav, text], check=True,
                           stdout=subprocess.DEVNULL, env=env_of(tmp))
            samples = _soften_peaks(_trim_start(synth.read_wav(wav)))
        else:
            samples = sounds.voice_tones(text)
        # At the prompts' loudness, with room below full scale for what the low bit rate adds
        # to the peaks.
        samples = synth.level(synth.trim_end(samples, 0.05), sounds.LOUDNESS["voice"][0], SPEECH_PEAK)
        wav = os.path.join(tmp, "in.wav")
        synth.write_wav(wav, samples)
        mp3 = os.path.join(tmp, "out.mp3")
        subprocess.run(LAME + [wav, mp3], check=True)
        with open(mp3, "rb") as f:
            data = f.read()
    path = os.path.join(out_dir, language, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return name, len(samples) / synth.SR, len(data)


def jobs():
    """(language, name, text, voice) of every file, in a fixed order."""
    for language in ("", voices_zh.LANGUAGE):
        voice, files = spoken(language)
        for name in sorted(files):
            yield language, name, files[name], voice


def finish(out_dir, results):
    """Writes each language's table of lengths and enforces the budget; `results` maps a
    language to its (name, seconds, bytes)."""
    for language, done in sorted(results.items()):
        total = sum(size for _, _, size in done)
        if total > BUDGET:
            raise SystemExit(f"assetgen: the spoken quiz of {language or 'English'} takes {total} bytes, "
                             f"over its budget of {BUDGET}")
        lines = "".join(f"{name} {seconds:.3f}\n" for name, seconds, _ in sorted(done))
        with open(os.path.join(out_dir, language, TABLE), "w", encoding="utf-8") as f:
            f.write(lines)
