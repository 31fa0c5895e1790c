#!/usr/bin/env python3
"""Synthesises the program's short sounds as 16-bit mono 44.1 kHz WAV files.

Run it in this folder to rebuild them: python3 make_sounds.py
Each sound is a few bell-like tones (a sine with two soft overtones and an exponential decay).
"""
import math
import struct
import wave

RATE = 44100


def bell(freq, start, length, gain=1.0, decay=6.0):
    """One tone: (start sample, samples) with a 5 ms attack and an exponential decay."""
    n = int(length * RATE)
    attack = int(0.005 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * (min(1.0, i / attack) if attack else 1.0)
        s = (math.sin(2 * math.pi * freq * t)
             + 0.35 * math.sin(2 * math.pi * 2 * freq * t)
             + 0.12 * math.sin(2 * math.pi * 3 * freq * t))
        out.append(gain * env * s / 1.47)
    return int(start * RATE), out


def render(name, tones, total):
    buf = [0.0] * int(total * RATE)
    for start, samples in tones:
        for i, s in enumerate(samples):
            if start + i < len(buf):
                buf[start + i] += s
    peak = max(abs(s) for s in buf) or 1.0
    scale = 0.6 * 32767 / peak
    # Fade the last 20 ms so the sound never ends on a click.
    fade = int(0.02 * RATE)
    for i in range(fade):
        buf[-1 - i] *= i / fade
    with wave.open(name + ".wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in buf))


# A clean-up or scan finished: two soft rising tones.
render("SomNotificacao", [bell(880.0, 0.0, 0.45, 0.8, 7.0), bell(1318.5, 0.11, 0.5, 1.0, 6.0)], 0.62)
# An achievement unlocked: a rising major arpeggio.
render("SomConquista", [bell(523.25, 0.00, 0.6, 0.8), bell(659.25, 0.10, 0.6, 0.85),
                        bell(783.99, 0.20, 0.6, 0.9), bell(1046.5, 0.30, 0.8, 1.0, 4.5)], 1.1)
# The hidden keyword was typed: a quick sparkle running up and back down.
render("SomEasterEgg", [bell(f, 0.06 * i, 0.35, 0.8, 8.0) for i, f in enumerate(
    [1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 2093.0, 2637.0])], 0.85)
