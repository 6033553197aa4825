"""Tiny additive / noise / plucked-string synthesiser over plain float lists (mono)."""
import math
import random
import struct
import wave

SR = 22050
TWO_PI = 2 * math.pi

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
              "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(note):
    """Frequency of a note name such as "C4", "F#5", "Bb3" (A4 = 440 Hz)."""
    name, octave = note[:-1], int(note[-1])
    midi = 12 * (octave + 1) + NOTE_INDEX[name]
    return 440.0 * 2 ** ((midi - 69) / 12)


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def partials(f, seconds, parts, attack=0.004):
    """Sum of sine partials: parts = [(ratio, gain, decay per second)]; a short attack ramp."""
    n = samples(seconds)
    out = [0.0] * n
    na = max(1, samples(attack))
    for ratio, gain, decay in parts:
        fr = f * ratio
        if fr >= SR / 2:
            continue
        w = TWO_PI * fr / SR
        k = math.exp(-decay / SR)
        amp = gain
        for i in range(n):
            out[i] += amp * math.sin(w * i)
            amp *= k
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def fade_out(buf, seconds):
    n = min(len(buf), samples(seconds))
    for j in range(n):
        buf[len(buf) - n + j] *= 1 - j / n
    return buf


def sweep(f0, f1, seconds, gain=1.0, decay=0.0, shape="sine"):
    """A tone gliding exponentially from f0 to f1 with an exponential decay."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    ratio = (f1 / f0) ** (1 / max(1, n))
    f = f0
    k = math.exp(-decay / SR)
    amp = gain
    for i in range(n):
        v = math.sin(phase)
        if shape == "square":
            v = 1.0 if v >= 0 else -1.0
        elif shape == "tri":
            v = 2 / math.pi * math.asin(v)
        out[i] = amp * v
        phase += TWO_PI * f / SR
        f *= ratio
        amp *= k
    return fade_out(out, 0.01)


def noise(seconds, seed, gain=1.0, decay=0.0):
    r = random.Random(seed)
    n = samples(seconds)
    k = math.exp(-decay / SR)
    amp = gain
    out = [0.0] * n
    for i in range(n):
        out[i] = amp * (r.random() * 2 - 1)
        amp *= k
    return out


def lowpass(buf, cutoff):
    a = 1 - math.exp(-TWO_PI * cutoff / SR)
    y = 0.0
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y += a * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff):
    low = lowpass(buf, cutoff)
    return [x - l for x, l in zip(buf, low)]


def karplus(f, seconds, seed, damping=0.996):
    """Plucked string (Karplus-Strong): a noise burst circulating in a delay line of ~1/f.

    The two-point average in the loop adds half a sample of delay, so the line is one half
    sample shorter than the period.
    """
    r = random.Random(seed)
    size = max(2, int(round(SR / f - 0.5)))
    line = [r.random() * 2 - 1 for _ in range(size)]
    for _ in range(2):  # soften the pluck so low strings do not buzz
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(size)]
    n = samples(seconds)
    out = [0.0] * n
    prev = line[-1]
    idx = 0
    for i in range(n):
        cur = line[idx]
        out[i] = cur
        line[idx] = damping * 0.5 * (cur + prev)
        prev = cur
        idx += 1
        if idx == size:
            idx = 0
    return fade_out(out, 0.05)


def mix_into(dst, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dst at a time offset. dst grows to hold src, or with wrap its tail
    continues at the start (for loops)."""
    start = samples(at_seconds)
    n = len(dst)
    if not wrap and start + len(src) > n:
        dst.extend([0.0] * (start + len(src) - n))
        n = len(dst)
    for i, v in enumerate(src):
        dst[(start + i) % n] += v * gain
    return dst


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def active_rms(buf, window=0.05, floor=0.01):
    """Loudness while the sound sounds: the RMS over its 50 ms windows whose own RMS is above
    `floor` times the peak, so silence before, between and after does not count."""
    n = max(1, min(len(buf), samples(window)))
    top = peak(buf)
    energies = []
    for start in range(0, max(1, len(buf) - n + 1), n):
        e = sum(v * v for v in buf[start:start + n]) / n
        if e > (floor * top) ** 2:
            energies.append(e)
    return math.sqrt(sum(energies) / len(energies)) if energies else 0.0


def trim_end(buf, keep, floor=0.01):
    """Drops the silence after the last sample above `floor` times the peak, but `keep` seconds."""
    top = peak(buf)
    last = max((i for i, v in enumerate(buf) if abs(v) > floor * top), default=len(buf) - 1)
    return buf[:min(len(buf), last + 1 + samples(keep))]


def level(buf, rms, max_peak):
    """Scales to the active RMS `rms`, or less if the peak would pass `max_peak`."""
    loud, top = active_rms(buf), peak(buf)
    if loud <= 0 or top <= 0:
        return buf
    g = min(rms / loud, max_peak / top)
    return [v * g for v in buf]


def read_wav(path):
    """Mono 16-bit samples of a WAV file as floats (the speech synthesiser's output)."""
    with wave.open(path, "rb") as f:
        if f.getsampwidth() != 2 or f.getnchannels() != 1 or f.getframerate() != SR:
            raise ValueError(f"{path}: expected mono 16-bit {SR} Hz")
        data = f.readframes(f.getnframes())
    return [v / 32768.0 for v in struct.unpack(f"<{len(data) // 2}h", data)]


def write_wav(path, buf):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(SR)
        clipped = (max(-32767, min(32767, int(round(v * 32767)))) for v in buf)
        f.writeframes(struct.pack(f"<{len(buf)}h", *clipped))
