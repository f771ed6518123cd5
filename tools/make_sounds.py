#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loop into assets/sounds/.

Effects are 16-bit mono WAV; the music is rendered as a seamless loop and
encoded to OGG Vorbis with oggenc (Debian: vorbis-tools). Output is the same
on every run: all randomness comes from fixed seeds.

Usage: python3 tools/make_sounds.py
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
EFFECT_PEAK_DB = -6.0
MUSIC_PEAK_DB = -14.0
TAU = 2.0 * math.pi

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def smooth_step(x):
    """Raised cosine 0..1, used for every fade so nothing starts with a corner."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


# --- voices: each adds into a buffer at a start time, with an optional wrap ---

def add_partials(buf, start, freq, partials, attack, gain=1.0, wrap=False,
                 bend=0.0, bend_time=0.01):
    """Sum of decaying sine partials: (ratio, level, decay seconds).

    bend raises the pitch at the onset (by that fraction) and glides it back,
    which gives struck sounds their 'knock'.
    """
    n = len(buf)
    longest = max(p[2] for p in partials)
    dur = attack + longest * 7.0
    count = int(dur * RATE)
    s0 = int(round(start * RATE))
    tail = int(count * 0.85)
    phases = [0.0] * len(partials)
    for i in range(count):
        t = i / RATE
        env_a = smooth_step(t / attack) if attack > 0 else 1.0
        f = freq * (1.0 + bend * math.exp(-t / bend_time)) if bend else freq
        v = 0.0
        for k, (ratio, level, decay) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            v += level * math.exp(-max(0.0, t - attack) / decay) * math.sin(phases[k])
        # The tail is tiny by now; a short fade keeps its cut-off inaudible.
        env_a *= 1.0 - smooth_step((i - tail) / (count - tail)) if i > tail else 1.0
        j = s0 + i
        if wrap:
            buf[j % n] += gain * env_a * v
        elif j < n:
            buf[j] += gain * env_a * v
        else:
            break


def add_noise_click(buf, start, rng, decay, cutoff, gain):
    """Short low-passed noise burst: the contact sound of a tap or a knock."""
    s0 = int(round(start * RATE))
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    for i in range(int(decay * 8 * RATE)):
        t = i / RATE
        y += a * (rng.uniform(-1.0, 1.0) - y)
        j = s0 + i
        if j >= len(buf):
            break
        buf[j] += gain * smooth_step(t / 0.0008) * math.exp(-t / decay) * y


def bell(buf, start, freq, gain=1.0, decay=0.35, wrap=False):
    # Soft bell: mostly fundamental, a quiet octave and a faint inharmonic shimmer.
    partials = [(1.0, 1.0, decay), (2.0, 0.28, decay * 0.55),
                (3.01, 0.08, decay * 0.35), (4.17, 0.04, decay * 0.22)]
    add_partials(buf, start, freq, partials, 0.004, gain, wrap)


def wood(buf, start, freq, rng, gain=1.0, decay=0.035):
    # Hollow block: a pitch-bent fundamental with a damped upper mode.
    partials = [(1.0, 1.0, decay), (2.71, 0.22, decay * 0.45), (4.9, 0.05, decay * 0.25)]
    add_partials(buf, start, freq, partials, 0.0015, gain, bend=0.35, bend_time=0.006)
    add_noise_click(buf, start, rng, 0.0025, 2500.0, gain * 0.35)


def lowpass(buf, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for x in buf:
        y += a * (x - y)
        out.append(y)
    return out


def finish_effect(buf, fade_in=0.003, fade_out=0.012):
    """Fade the ends to zero and set the peak level."""
    n = len(buf)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    for i in range(min(fi, n)):
        buf[i] *= smooth_step(i / fi)
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= smooth_step(i / fo)
    buf[0] = 0.0
    buf[-1] = 0.0
    return normalize(buf, EFFECT_PEAK_DB)


def normalize(buf, peak_db):
    peak = max(abs(x) for x in buf)
    g = db_to_gain(peak_db) / peak if peak > 0 else 0.0
    return [x * g for x in buf]


# --- the eight effects, in the order of the sound manager's table ---

def button_sound(rng):
    # Light tick: a tiny high knock, over in a few tens of milliseconds.
    buf = buffer(0.07)
    add_partials(buf, 0.0, 1850.0, [(1.0, 1.0, 0.010), (1.62, 0.3, 0.006)], 0.0012,
                 bend=0.08, bend_time=0.004)
    add_noise_click(buf, 0.0, rng, 0.0015, 5000.0, 0.4)
    return finish_effect(buf, fade_out=0.015)


def game_over_sound(rng):
    # Gentle descending phrase ending on the minor sixth below: calm, not harsh.
    buf = buffer(0.8)
    phrase = [("E5", 0.00, 0.75, 0.16), ("D5", 0.14, 0.7, 0.16),
              ("C5", 0.28, 0.7, 0.18), ("A4", 0.44, 0.85, 0.26)]
    for name, at, level, decay in phrase:
        bell(buf, at, note(name), level, decay)
        bell(buf, at, note(name) * 0.5, level * 0.25, decay * 1.3)
    return finish_effect(lowpass(buf, 3500.0), fade_out=0.06)


def game_start_sound(rng):
    # Short rising major flourish that settles on a soft chord.
    buf = buffer(0.55)
    for name, at in (("C5", 0.0), ("E5", 0.07), ("G5", 0.14), ("C6", 0.21)):
        bell(buf, at, note(name), 0.6, 0.18)
    for name in ("C5", "G5"):
        bell(buf, 0.21, note(name), 0.25, 0.22)
    return finish_effect(buf, fade_out=0.05)


def tetrimo_spawn(rng):
    # Soft upward 'pop' for a piece arriving.
    buf = buffer(0.15)
    phase = 0.0
    for i in range(len(buf)):
        t = i / RATE
        f = 480.0 + 420.0 * (1.0 - math.exp(-t / 0.03))
        phase += TAU * f / RATE
        env = smooth_step(t / 0.006) * math.exp(-t / 0.035)
        buf[i] = env * (math.sin(phase) + 0.15 * math.sin(2 * phase))
    return finish_effect(buf, fade_out=0.02)


def line_completed(rng):
    # Bright rising arpeggio with a slight chorus so it shimmers.
    buf = buffer(0.7)
    notes = ("C6", "E6", "G6", "C7")
    for k, name in enumerate(notes):
        at = 0.055 * k
        f = note(name)
        level = 0.55 + 0.1 * k
        bell(buf, at, f, level, 0.22 + 0.04 * k)
        bell(buf, at + 0.003, f * 1.004, level * 0.35, 0.2 + 0.04 * k)
    bell(buf, 0.0, note("C5"), 0.3, 0.3)
    return finish_effect(buf, fade_out=0.05)


def tetrimo_placement(rng):
    # Soft wooden 'tock'.
    buf = buffer(0.12)
    wood(buf, 0.0, 330.0, rng, 1.0, 0.032)
    return finish_effect(lowpass(buf, 3000.0), fade_out=0.02)


def new_highscore(rng):
    # Little fanfare: climbing arpeggio, a held chord and a few sparkles on top.
    buf = buffer(0.8)
    for k, name in enumerate(("G5", "C6", "E6", "G6")):
        bell(buf, 0.06 * k, note(name), 0.5, 0.14)
    for name in ("C6", "E6", "G6"):
        bell(buf, 0.26, note(name), 0.32, 0.3)
    bell(buf, 0.26, note("C5"), 0.3, 0.35)
    sparkle = ("C7", "E7", "G7", "D7", "A6")
    for k in range(5):
        bell(buf, 0.32 + 0.07 * k + rng.uniform(0.0, 0.015),
             note(sparkle[rng.randrange(len(sparkle))]), 0.16, 0.08)
    return finish_effect(buf, fade_out=0.06)


def move_failed(rng):
    # Low, muffled 'bonk' that sags a little in pitch: a no, but a friendly one.
    buf = buffer(0.25)
    add_partials(buf, 0.0, 150.0, [(1.0, 1.0, 0.07), (2.0, 0.25, 0.03), (2.9, 0.08, 0.015)],
                 0.003, bend=0.45, bend_time=0.02)
    add_noise_click(buf, 0.0, rng, 0.004, 900.0, 0.3)
    return finish_effect(lowpass(buf, 900.0), fade_out=0.03)


# (sound manager table index, operation, file stem, generator)
EFFECTS = [
    (0, "PlayButtonSound", "button_sound", button_sound),
    (1, "PlayGameOverSound", "game_over_sound", game_over_sound),
    (2, "PlayGameStartSound", "game_start_sound", game_start_sound),
    (3, "PlayTetrimoSpawn", "tetrimo_spawn", tetrimo_spawn),
    (4, "PlayLineCompleted", "line_completed", line_completed),
    (5, "PlayTetrimoPlacement", "tetrimo_placement", tetrimo_placement),
    (6, "PlayNewHighscore", "new_highscore", new_highscore),
    (7, "PlayMoveFailed", "move_failed", move_failed),
]


# --- music loop ---

BPM = 64
BEATS_PER_BAR = 4
BARS = 8
BEAT = 60.0 / BPM
MUSIC_SECONDS = BARS * BEATS_PER_BAR * BEAT  # 30 s

CHORDS = [  # two bars each
    ("C3", "G3", "D4", "E4"),
    ("A2", "E3", "G3", "C4"),
    ("F2", "C3", "A3", "E4"),
    ("G2", "D3", "A3", "C4"),
]
CHORD_TONES = [("C", "E", "G", "D"), ("A", "C", "E", "G"),
               ("A", "C", "E", "G"), ("G", "D", "A", "C")]
MELODY_SCALE = ["C5", "D5", "E5", "G5", "A5", "C6", "D6"]


def pad_table(size=2048):
    # Warm tone: fundamental with quiet 2nd and 3rd harmonics.
    table = [math.sin(TAU * i / size) + 0.22 * math.sin(2 * TAU * i / size)
             + 0.07 * math.sin(3 * TAU * i / size) for i in range(size)]
    return table


def add_pad_note(buf, table, start, length, freq, gain, attack, release, rng):
    """One pad note, written modulo the loop length so tails wrap to the start."""
    n = len(buf)
    size = len(table)
    s0 = int(round(start * RATE))
    total = int((length + release) * RATE)
    hold = int(length * RATE)
    att = int(attack * RATE)
    rel = int(release * RATE)
    detune = (1.0 - 0.0012, 1.0 + 0.0012)
    incs = [freq * d * size / RATE for d in detune]
    phases = [rng.uniform(0, size), rng.uniform(0, size)]
    for i in range(total):
        if i < att:
            env = smooth_step(i / att)
        elif i < hold:
            env = 1.0
        else:
            env = 1.0 - smooth_step((i - hold) / rel)
        v = table[int(phases[0]) % size] + table[int(phases[1]) % size]
        phases[0] += incs[0]
        phases[1] += incs[1]
        buf[(s0 + i) % n] += gain * env * v


def compose_melody(rng):
    """Sparse bell melody on the pentatonic scale: (beat, note name, level)."""
    events = []
    idx = 3
    for bar in range(BARS):
        tones = CHORD_TONES[bar // 2]
        # Rhythm per bar: quarter and eighth onsets, always leaving some air.
        slots = [0.0, 1.0, 1.5, 2.0, 3.0, 3.5]
        for slot in slots:
            keep = 0.9 if slot == 0.0 else 0.45
            if bar == BARS - 1 and slot > 2.0:
                keep = 0.0  # let the last bar breathe into the loop restart
            if rng.random() > keep:
                continue
            idx = max(0, min(len(MELODY_SCALE) - 1, idx + rng.choice((-2, -1, -1, 1, 1, 2))))
            name = MELODY_SCALE[idx]
            if slot == 0.0 and name[0] not in tones:
                # Downbeats land on a chord tone.
                for step in (1, -1, 2, -2):
                    j = idx + step
                    if 0 <= j < len(MELODY_SCALE) and MELODY_SCALE[j][0] in tones:
                        idx = j
                        name = MELODY_SCALE[j]
                        break
            level = (0.9 if slot == 0.0 else 0.65) * rng.uniform(0.85, 1.0)
            events.append((bar * BEATS_PER_BAR + slot, name, level))
    return events


def circular_filter(buf, step, state, passes=2):
    """Runs a recursive filter around the loop until its state has wrapped.

    The first pass only warms the filter up with the loop's own end, so the
    kept output starts exactly where the previous repeat left off.
    """
    out = None
    for _ in range(passes):
        out = step(buf, state)
    return out


def reverb(buf, wet):
    """Small Schroeder reverb (four combs, two all-passes), computed around the loop."""
    comb_delays = [int(RATE * s) for s in (0.0297, 0.0371, 0.0411, 0.0437)]
    comb_fb = 0.84
    ap_delays = [int(RATE * s) for s in (0.005, 0.0017)]
    ap_g = 0.7
    damp = 0.35
    state = {
        "comb": [[0.0] * d for d in comb_delays],
        "comb_pos": [0] * len(comb_delays),
        "comb_lp": [0.0] * len(comb_delays),
        "ap": [[0.0] * d for d in ap_delays],
        "ap_pos": [0] * len(ap_delays),
    }

    def step(src, st):
        out = [0.0] * len(src)
        combs, cpos, clp = st["comb"], st["comb_pos"], st["comb_lp"]
        aps, apos = st["ap"], st["ap_pos"]
        nc = len(combs)
        for i, x in enumerate(src):
            acc = 0.0
            for c in range(nc):
                line = combs[c]
                p = cpos[c]
                y = line[p]
                clp[c] = y * (1.0 - damp) + clp[c] * damp
                line[p] = x + clp[c] * comb_fb
                cpos[c] = (p + 1) % len(line)
                acc += y
            acc *= 0.25
            for a in range(len(aps)):
                line = aps[a]
                p = apos[a]
                d = line[p]
                u = acc + d * ap_g
                line[p] = u
                apos[a] = (p + 1) % len(line)
                acc = d - u * ap_g
            out[i] = x + wet * acc
        return out

    # The comb tails die out within a fraction of a second, far shorter than a
    # loop, so two passes leave the state exactly as a repeat would find it.
    return circular_filter(buf, step, state)


def music_loop():
    rng = random.Random(1207)
    n = int(round(MUSIC_SECONDS * RATE))
    pad = [0.0] * n
    table = pad_table()
    chord_len = 2 * BEATS_PER_BAR * BEAT
    for k, chord in enumerate(CHORDS):
        start = k * chord_len
        for name in chord:
            # Each chord fades in over the previous one's release.
            add_pad_note(pad, table, start - 1.2, chord_len + 1.2, note(name),
                         0.16, 2.2, 2.6, rng)
    # Slow breathing of the pad: a whole number of cycles per loop.
    for i in range(n):
        pad[i] *= 0.85 + 0.15 * math.sin(TAU * 4 * i / n)
    pad = circular_lowpass(pad, 1400.0)

    mel = [0.0] * n
    for beat, name, level in compose_melody(rng):
        bell(mel, beat * BEAT, note(name), 0.22 * level, 0.55, wrap=True)
        bell(mel, beat * BEAT + 0.004, note(name) * 2.0, 0.03 * level, 0.25,
             wrap=True)

    mix = [p + m for p, m in zip(pad, mel)]
    mix = reverb(mix, 0.45)
    mix = circular_dc_block(mix)
    mix = normalize(mix, MUSIC_PEAK_DB)
    return rotate_to_zero_crossing(mix)


def circular_lowpass(buf, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    state = {"y": 0.0}

    def step(src, st):
        y = st["y"]
        out = [0.0] * len(src)
        for i, x in enumerate(src):
            y += a * (x - y)
            out[i] = y
        st["y"] = y
        return out

    return circular_filter(buf, step, state)


def circular_dc_block(buf):
    r = 0.9995
    state = {"x": 0.0, "y": 0.0}

    def step(src, st):
        px, py = st["x"], st["y"]
        out = [0.0] * len(src)
        for i, x in enumerate(src):
            py = x - px + r * py
            px = x
            out[i] = py
        st["x"], st["y"] = px, py
        return out

    # The blocker's memory is a few seconds long; more passes let it settle.
    return circular_filter(buf, step, state, passes=4)


def rotate_to_zero_crossing(buf, search=0.02):
    """Start the loop on the first upward zero crossing after the downbeat.

    Rotating a loop keeps it seamless; starting at zero also keeps the very
    first play from opening with a jump.
    """
    for i in range(1, int(search * RATE)):
        if buf[i - 1] < 0.0 <= buf[i]:
            start = i if abs(buf[i]) <= abs(buf[i - 1]) else i - 1
            return buf[start:] + buf[:start]
    return buf


# --- files and checks ---

def to_pcm(buf):
    return [max(-32767, min(32767, int(round(x * 32767.0)))) for x in buf]


def write_wav(path, buf):
    pcm = to_pcm(buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        ch = w.getnchannels()
        raw = w.readframes(w.getnframes())
    pcm = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return list(pcm[::ch]), rate


def level_db(v):
    return 20.0 * math.log10(v) if v > 0 else float("-inf")


def describe(path, pcm, rate):
    peak = max(abs(s) for s in pcm)
    rms = math.sqrt(sum(s * s for s in pcm) / len(pcm))
    clipped = sum(1 for s in pcm if abs(s) >= 32767)
    print("%-24s %6.3f s %8d B  peak %6.1f dBFS  rms %6.1f dBFS  clipped %d"
          % (os.path.basename(path), len(pcm) / rate, os.path.getsize(path),
             level_db(peak / 32767.0), level_db(rms / 32767.0), clipped))
    return clipped


def describe_seam(label, pcm):
    steps = sorted(abs(pcm[i] - pcm[i - 1]) for i in range(1, len(pcm)))
    seam = abs(pcm[0] - pcm[-1])
    median = steps[len(steps) // 2]
    p99 = steps[int(len(steps) * 0.99)]
    print("%-24s loop seam step %d; in-loop steps: median %d, 99th pct %d, max %d"
          % (label, seam, median, p99, steps[-1]))
    return seam <= p99


def encode_ogg(wav_path, ogg_path):
    if shutil.which("oggenc") is None:
        sys.exit("oggenc not found: apt-get install vorbis-tools")
    # A fixed stream serial keeps the output identical between runs.
    subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", "4242",
                    "-o", ogg_path, wav_path], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    ok = True
    for index, _op, stem, make in EFFECTS:
        path = os.path.join(OUT, stem + ".wav")
        write_wav(path, make(random.Random(9000 + index)))
        pcm, rate = read_wav(path)
        ok &= describe(path, pcm, rate) == 0

    ogg = os.path.join(OUT, "background_music.ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "background_music.wav")
        write_wav(wav, music_loop())
        pcm, rate = read_wav(wav)
        ok &= describe_seam("background_music (pcm)", pcm)
        encode_ogg(wav, ogg)
        if shutil.which("oggdec"):
            dec = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "--quiet", "-o", dec, ogg], check=True)
            pcm, rate = read_wav(dec)
            ok &= describe(ogg, pcm, rate) == 0
            ok &= describe_seam("background_music (ogg)", pcm)
        else:
            print("oggdec not found; skipped checking the encoded music")
    if not ok:
        sys.exit("level or loop check failed")


if __name__ == "__main__":
    main()
