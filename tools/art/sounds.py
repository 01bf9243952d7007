"""The game's sounds, each a function that returns its samples; Pop and Twinkle are the showcase's tapped items."""

import math

from .synth import BELL, BRIGHT, HORN, MELLOW, RATE, Noise, lowpass, midi, note, render


def sound_click():
    """A soft, short tick for UI buttons."""
    return render(0.06, [note(1750.0, 0.0, 0.06, 0.010, ((1.0, 0.6),), attack=0.0008),
                         note(880.0, 0.0, 0.06, 0.018, ((1.0, 0.45), (2.0, 0.1)), attack=0.0008)])


def sound_coin():
    """The classic two-note pickup: a short low note and a ringing high one."""
    return render(0.45, [note(midi(83), 0.0, 0.08, 0.2, BRIGHT, attack=0.002),
                         note(midi(88), 0.075, 0.375, 0.11, BRIGHT, attack=0.002)])


def sound_key():
    """A sparkling rising arpeggio with a shimmer."""
    notes = [note(midi(n), i * 0.065, 0.7 - i * 0.065, 0.22, BELL, attack=0.003)
             for i, n in enumerate((88, 92, 95, 100))]
    notes.append(note(midi(104), 0.26, 0.44, 0.16, ((1.0, 0.35),), attack=0.01, vibrato=0.004))
    return render(0.7, notes)


def sound_complete():
    """A bright little fanfare that lands on a major chord."""
    notes = []
    for i, n in enumerate((72, 76, 79)):
        notes.append(note(midi(n), i * 0.11, 0.16, 0.3, MELLOW, attack=0.006))
    for n, level in ((84, 1.0), (88, 0.55), (91, 0.45), (60, 0.5)):
        notes.append(note(midi(n), 0.33, 1.42, 0.45, tuple((r, l * level) for r, l in MELLOW), attack=0.01,
                          vibrato=0.003, release=0.5))
    for i, n in enumerate((96, 100, 103)):
        notes.append(note(midi(n), 0.38 + i * 0.07, 0.5, 0.12, ((1.0, 0.22),), attack=0.003))
    return render(1.8, notes)


def sound_fail():
    """A sad falling 'wah wah wah waah', soft and round rather than harsh."""
    notes = []
    steps = ((67, 0.0, 0.25), (66, 0.26, 0.25), (65, 0.52, 0.25), (64, 0.78, 0.8))
    for n, start, length in steps:
        last = length > 0.3
        notes.append(note(midi(n - 12), start, length, 0.6 if last else 0.5, HORN, attack=0.035,
                          vibrato=0.012 if last else 0.0, release=0.45 if last else 0.06))
    return render(1.6, notes, extra=lowpass(0.25))


def sound_press():
    """A mechanism set going: a round thunk with a light clack on top."""
    count = int(0.2 * RATE)
    noise = Noise(20240611)

    def thunk(samples):
        phase = 0.0
        for i in range(count):
            t = i / RATE
            frequency = 95.0 + 140.0 * math.exp(-t / 0.03)
            phase += 2.0 * math.pi * frequency / RATE
            samples[i] += math.sin(phase) * min(1.0, t / 0.002) * math.exp(-t / 0.06) * 0.9
        hiss = 0.0
        for i in range(int(0.02 * RATE)):
            t = i / RATE
            hiss += (noise.next() - hiss) * 0.35
            samples[i] += hiss * math.exp(-t / 0.004) * 0.5

    return render(0.2, [note(660.0, 0.0, 0.2, 0.035, ((1.0, 0.35), (1.5, 0.12)), attack=0.001)], extra=thunk)


def sound_pop():
    """A tapped item bursting: a short bubble whose pitch leaps up as it goes."""
    length = 0.12
    count = int(length * RATE)

    def bubble(samples):
        phase = 0.0
        for i in range(count):
            t = i / RATE
            frequency = 420.0 + 1500.0 * (1.0 - math.exp(-t / 0.025))
            phase += 2.0 * math.pi * frequency / RATE
            samples[i] += (math.sin(phase) + 0.25 * math.sin(2.0 * phase)) * min(1.0, t / 0.002) * \
                math.exp(-t / 0.03)

    return render(length, [], extra=bubble)


def sound_twinkle():
    """A tapped item bursting, the other way: two quick high bell strokes, the second a fifth above."""
    return render(0.32, [note(midi(93), 0.0, 0.2, 0.06, BELL, attack=0.002),
                         note(midi(100), 0.07, 0.25, 0.08, BELL, attack=0.002)])


SOUNDS = {
    "Click": sound_click,
    "Coin": sound_coin,
    "Key": sound_key,
    "Complete": sound_complete,
    "Fail": sound_fail,
    "Press": sound_press,
    "Pop": sound_pop,
    "Twinkle": sound_twinkle,
}
