"""How soon each spoken prompt has said its rule: the rule is the prompt's first sentence (up to
its first "!"), spoken alone by the pack's voice of its language and measured as the pack keeps
speech (trimmed where the voice stops). The start touch stops the prompt and a child taps at
once, so every rule is said within RULE_SECONDS."""
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from . import pack, synth

RULE_SECONDS = 2.0


def rule(text):
    """The prompt's first sentence, or None when it has no "!"."""
    end = text.find("!")
    return text[:end + 1] if end >= 0 else None


def spoken_seconds(voice, text):
    """Seconds of `text` as the pack keeps it: spoken by espeak-ng with `voice`, trimmed at its end."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "rule.wav")
        subprocess.run([shutil.which("espeak-ng"), *voice, "-w", wav, text], check=True,
                       stdout=subprocess.DEVNULL, env=pack._speech_env(tmp))
        return len(synth.trim_end(synth.read_wav(wav), 0.0)) / synth.SR


def problems(spoken=None, limit=RULE_SECONDS):
    """Prompts that have no rule sentence or say it too late; `spoken` is {language folder:
    (voice, {file: text})}, the pack's own by default."""
    jobs, found = [], []
    for language, (voice, prompts) in sorted((spoken or pack.SPEECH).items()):
        for name, text in sorted(prompts.items()):
            said, where = rule(text), f"{language}/{name}".lstrip("/")
            if said is None:
                found.append(f"{where}: {text!r} has no rule sentence ending in '!'")
            else:
                jobs.append((where, voice, said))
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        seconds = list(pool.map(lambda job: spoken_seconds(job[1], job[2]), jobs))
    for (name, _, said), s in zip(jobs, seconds):
        if s > limit:
            found.append(f"{name}: the rule {said!r} takes {s:.2f} s to say, more than {limit} s")
    return found
