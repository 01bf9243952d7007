"""A small synthesiser: notes made of partials with an envelope, mixed and written as 16-bit PCM WAV."""

import math
import struct


RATE = 44100


class Noise:
    """A fixed linear congruential source: the same hiss on every run and every Python."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def note(frequency, start, length, decay, partials=((1.0, 1.0),), attack=0.004, vibrato=0.0, release=0.008):
    """One struck or blown note: a sum of partials (ratio, level), an attack ramp, an exponential decay and a
    release that fades its last seconds, so no note ends in a click."""
    return (frequency, start, length, decay, partials, attack, vibrato, release)


def render(seconds, notes, extra=None):
    count = int(seconds * RATE)
    samples = [0.0] * count
    for frequency, start, length, decay, partials, attack, vibrato, release in notes:
        first = int(start * RATE)
        last = min(count, int((start + length) * RATE))
        phase = 0.0
        for i in range(first, last):
            t = (i - first) / RATE
            env = min(1.0, t / attack) * math.exp(-t / decay)
            tail = (last - i) / (release * RATE)
            if tail < 1.0:
                env *= tail
            wobble = 1.0 + vibrato * math.sin(2.0 * math.pi * 5.5 * t) * min(1.0, t / 0.15)
            phase += 2.0 * math.pi * frequency * wobble / RATE
            value = 0.0
            for ratio, level in partials:
                value += level * math.sin(phase * ratio)
            samples[i] += value * env
    if extra is not None:
        extra(samples)
    return samples


def wav_bytes(samples, peak=0.8):
    """Scaled so the loudest sample reaches `peak` of full scale: every sound sits at the same level and none
    clips. The first and last milliseconds fade in and out."""
    loudest = max(abs(s) for s in samples) or 1.0
    gain = peak / loudest
    count = len(samples)
    ramp = int(0.002 * RATE)
    data = bytearray()
    for i, s in enumerate(samples):
        edge = min(1.0, i / ramp, (count - 1 - i) / ramp)
        value = int(round(s * gain * edge * 32767.0))
        data += struct.pack("<h", max(-32767, min(32767, value)))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\x00"
    return b"RIFF" + struct.pack("<I", len(body)) + body


BRIGHT = ((1.0, 1.0), (2.0, 0.28), (3.0, 0.10))
BELL = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.06))
MELLOW = ((1.0, 1.0), (2.0, 0.22), (3.0, 0.16), (5.0, 0.05))
HORN = ((1.0, 1.0), (2.0, 0.55), (3.0, 0.32), (4.0, 0.16), (5.0, 0.08))


def midi(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def lowpass(amount):
    def apply(samples):
        value = 0.0
        for i, s in enumerate(samples):
            value += (s - value) * amount
            samples[i] = value

    return apply
