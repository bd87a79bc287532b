#!/usr/bin/python3
"""Synthesises every sound of the game with NumPy and writes it as 16-bit PCM
mono WAV (22050 Hz) under resources/sounds, with resources/sounds/CATALOGUE.md
and catalogue.json listing asset key, file, length and use.

Music loops are built from whole bars, so the end joins the start without a
click; loops of sound effects (boiling, frying, glitch noise) cross-fade
their tail into their head. Every sound is normalised to a common peak below
full scale. Deterministic: fixed seeds, the same bytes every run.

Usage: /usr/bin/python3 tools/sound/make_sounds.py"""
import json
import os
import wave

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "sounds")
SR = 22050
_catalogue = []


def t_axis(sec):
    return np.arange(int(sec * SR)) / SR


def env(n, a=0.005, r=0.05):
    e = np.ones(n)
    na, nr = max(1, int(a * SR)), max(1, int(r * SR))
    e[:na] = np.linspace(0, 1, na)
    e[-nr:] *= np.linspace(1, 0, nr)
    return e


def tone(freq, sec, kind="sine", a=0.005, r=0.05, decay=0.0):
    t = t_axis(sec)
    ph = 2 * np.pi * np.cumsum(np.broadcast_to(freq, t.shape)) / SR if np.ndim(freq) else 2 * np.pi * freq * t
    if kind == "sine":
        w = np.sin(ph)
    elif kind == "square":
        w = np.tanh(4 * np.sin(ph)) * 0.6
    elif kind == "tri":
        w = 2 / np.pi * np.arcsin(np.sin(ph))
    else:  # soft "marimba": sine plus a quickly dying overtone
        w = np.sin(ph) + 0.3 * np.sin(4 * ph) * np.exp(-t * 30)
    w = w * env(len(t), a, r)
    if decay:
        w *= np.exp(-t * decay)
    return w


def noise(sec, seed, color=0.0):
    x = np.random.default_rng(seed).standard_normal(int(sec * SR))
    if color:   # simple one-pole low-pass: larger color, darker noise
        y = np.zeros_like(x)
        acc = 0.0
        k = 1 - color
        for i in range(len(x)):
            acc += k * (x[i] - acc)
            y[i] = acc
        x = y / (np.abs(y).max() + 1e-9)
    return x


def mix(n, *parts):
    out = np.zeros(n)
    for start, sig in parts:
        s = int(start * SR)
        e = min(n, s + len(sig))
        if s < n:
            out[s:e] += sig[:e - s]
    return out


def seamless(x, fade=0.25):
    """Cross-fade the last `fade` seconds into the first, so the loop point
    is continuous; the result is shorter by the fade."""
    n = int(fade * SR)
    head, body, tail = x[:n], x[n:-n], x[-n:]
    ramp = np.linspace(0, 1, n)
    return np.concatenate([tail * (1 - ramp) + head * ramp, body])


def write(key, name, x, use, peak=0.7, loop=False):
    x = np.asarray(x, dtype=np.float64)
    m = np.abs(x).max()
    if m > 0:
        x = x / m * peak
    if not loop:
        x[-64:] *= np.linspace(1, 0, 64)
    data = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())
    _catalogue.append({"key": key, "file": "resources/sounds/" + name, "seconds": round(len(data) / SR, 3),
                       "loop": loop, "use": use})


NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A",
                                                              "A#", "B"])}


def hz(name):
    base, octave = name[:-1], int(name[-1])
    return NOTE[base] * 2 ** (octave - 4)


def music(key, name, bpm, chords, melody, bass_kind, lead_kind, bars_repeat, use, swing=0.0):
    beat = 60 / bpm
    bar = 4 * beat
    nbars = len(chords) * bars_repeat
    n = int(round(nbars * bar * SR))
    parts = []
    r = np.random.default_rng(5)
    for b in range(nbars):
        ch = chords[b % len(chords)]
        t0 = b * bar
        for i in range(4):   # bass on every beat, root and fifth
            f = hz(ch[0]) / 2 * (1.5 if i % 2 else 1)
            parts.append((t0 + i * beat, tone(f, beat * 0.9, bass_kind, r=0.08) * 0.5))
        for i in range(8):   # chord arpeggio on eighths
            f = hz(ch[i % len(ch)])
            off = swing * beat / 2 if i % 2 else 0
            parts.append((t0 + i * beat / 2 + off, tone(f, beat * 0.45, "marimba", r=0.1, decay=5) * 0.22))
        mel = melody[b % len(melody)]
        for j, m in enumerate(mel):   # melody: eighth-note slots, "-" rest
            if m != "-":
                parts.append((t0 + j * beat / 2, tone(hz(m), beat * 0.48, lead_kind, r=0.06, decay=2) * 0.3))
        for i in range(4):   # soft percussion: kick on 1 and 3, hat on eighths
            if i % 2 == 0:
                k = t_axis(0.12)
                parts.append((t0 + i * beat, np.sin(2 * np.pi * (110 * np.exp(-k * 25) + 45) * k) * np.exp(-k * 30) * 0.5))
            h = noise(0.03, int(r.integers(1 << 30))) * np.exp(-t_axis(0.03) * 150) * 0.08
            parts.append((t0 + i * beat + beat / 2, h))
    x = mix(n + SR * 2, *parts)
    # Fold the tail that rings past the last bar back onto the start: the
    # loop then continues exactly as the next pass would.
    tail = x[n:]
    x = x[:n]
    x[:len(tail)] += tail
    write(key, name, x, use, peak=0.6, loop=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".wav"):
            os.remove(os.path.join(OUT, f))
    # Music: a warm kitchen waltz-free shuffle and a faster, tenser rush.
    music("bgm", "kitchen_bgm.wav", 100,
          [("C4", "E4", "G4", "B4"), ("A3", "C4", "E4", "G4"), ("F3", "A3", "C4", "E4"), ("G3", "B3", "D4", "F4")],
          [["E5", "-", "G5", "-", "A5", "G5", "E5", "-"], ["C5", "-", "D5", "E5", "-", "-", "C5", "-"],
           ["A4", "-", "C5", "-", "F5", "E5", "C5", "-"], ["D5", "-", "B4", "-", "G4", "-", "-", "-"],
           ["E5", "G5", "-", "A5", "-", "G5", "E5", "D5"], ["C5", "-", "E5", "-", "D5", "-", "C5", "-"],
           ["A4", "C5", "F5", "-", "E5", "-", "C5", "-"], ["B4", "-", "D5", "-", "C5", "-", "-", "-"]],
          "tri", "sine", 4, "music of the menu, dialogues, levels and end screens", swing=0.3)
    music("bgm2", "rush_bgm.wav", 132,
          [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("D3", "F3", "A3"), ("E3", "G#3", "B3")],
          [["A4", "C5", "E5", "C5", "A4", "C5", "E5", "-"], ["F4", "A4", "C5", "A4", "F4", "-", "C5", "-"],
           ["D5", "-", "F5", "-", "E5", "D5", "C5", "-"], ["B4", "-", "G#4", "-", "E4", "-", "-", "-"]],
          "square", "tri", 5, "music while the qel meter is high")
    # Dialogue voices: short syllable blips (contain "dial").
    t = t_axis(0.07)
    write("dial_one", "dial_one.wav", np.sin(2 * np.pi * (520 + 80 * np.sin(t * 60)) * t) * env(len(t), 0.004, 0.03)
          + 0.3 * np.sin(2 * np.pi * 1040 * t) * env(len(t), 0.004, 0.03), "dialogue voice blip, high", 0.5)
    write("dial_two", "dial_two.wav", tone(np.linspace(380, 330, len(t)), 0.07, "tri", 0.004, 0.03),
          "dialogue voice blip, low", 0.5)
    # Interface.
    write("sfx_click", "click.wav", tone(1200, 0.04, "sine", 0.001, 0.03, decay=60) + 0.3 * noise(0.04, 1) *
          np.exp(-t_axis(0.04) * 200), "button click (triggers Click, UnClick, ReleaseButton, MouseClickSound)")
    write("sfx_hover", "hover.wav", tone(880, 0.05, "sine", 0.002, 0.03, decay=30), "menu selection moved (HoverSound)",
          0.4)
    write("appear", "appear.wav", mix(int(0.45 * SR), (0, tone(hz("C5"), 0.2, "marimba", decay=6)),
                                      (0.08, tone(hz("E5"), 0.2, "marimba", decay=6)),
                                      (0.16, tone(hz("G5"), 0.28, "marimba", decay=5))), "a panel appears")
    write("sfx_pause", "pause_toggle.wav", mix(int(0.25 * SR), (0, tone(hz("G4"), 0.1, "tri")),
                                               (0.1, tone(hz("C5"), 0.14, "tri"))),
          "pause opened or closed (ReleasePauseButton, ReleaseUnpauseButton)")
    # Kitchen.
    write("sfx_pickup", "pickup.wav", tone(np.linspace(300, 700, int(0.12 * SR)), 0.12, "sine", 0.002, 0.04),
          "pick-up (MouseClickSoundUp)")
    write("sfx_putdown", "putdown.wav", tone(np.linspace(600, 260, int(0.12 * SR)), 0.12, "sine", 0.002, 0.05)
          + 0.2 * noise(0.12, 2) * np.exp(-t_axis(0.12) * 60), "put-down (MouseClickSoundDown)")
    st = t_axis(0.09)
    write("sfx_step", "step.wav", noise(0.09, 3, 0.8) * np.exp(-st * 60), "footstep (PressWalk)", 0.35)
    write("audio_wrong_interaction", "wrong.wav", mix(int(0.35 * SR), (0, tone(hz("D#4"), 0.15, "square")),
                                                      (0.16, tone(hz("C4"), 0.18, "square"))),
          "cross mark, refused action, trash", 0.5)
    tt = t_axis(0.35)
    write("audio_wrong_interaction2", "trash.wav", noise(0.35, 4, 0.6) * np.exp(-tt * 9) * (1 + 0.5 * np.sin(tt * 90)),
          "something thrown into the bin", 0.55)
    write("sfx_plating", "plating.wav", tone(hz("E6"), 0.5, "sine", 0.001, 0.3, decay=6) +
          0.6 * tone(hz("B6"), 0.5, "sine", 0.001, 0.3, decay=8), "dish set on the plating table (plating)")
    crowd = sum(tone(hz(n), 0.9, "tri", 0.05, 0.3) * 0.3 for n in ("C5", "E5", "G5"))
    write("sfx_serve", "serve.wav", mix(int(1.0 * SR), (0, crowd * (noise(0.9, 5, 0.5) * 0.4 + 0.8))),
          "dish served (cheering)", 0.6)
    write("passsound", "success.wav", mix(int(0.9 * SR), *[(i * 0.1, tone(hz(n), 0.35, "marimba", decay=5))
                                                          for i, n in enumerate(("C5", "E5", "G5", "C6"))]),
          "minigame won (passsound)")
    write("failsound", "failure.wav", mix(int(0.9 * SR), *[(i * 0.18, tone(hz(n), 0.3, "tri", decay=3))
                                                          for i, n in enumerate(("G4", "F#4", "F4", "E4"))]),
          "minigame lost (failsound)")
    ck = t_axis(0.5)
    chop = np.zeros(len(ck))
    for s in (0.0, 0.25):
        i = int(s * SR)
        chop[i:i + int(0.06 * SR)] += noise(0.06, 6 + i, 0.2) * np.exp(-t_axis(0.06) * 70) + \
            np.sin(2 * np.pi * 180 * t_axis(0.06)) * np.exp(-t_axis(0.06) * 50)
    write("audio_cutting_board", "chopping.wav", chop, "knife on the cutting board (chopping)", 0.6)
    bl = noise(6.25, 7, 0.9) * 0.4
    r = np.random.default_rng(8)
    for _ in range(70):
        s = int(r.uniform(0, 6.0) * SR)
        ln = int(0.05 * SR)
        f = r.uniform(300, 700)
        bl[s:s + ln] += np.sin(2 * np.pi * np.linspace(f, f * 1.6, ln) * np.arange(ln) / SR) * np.exp(-np.arange(ln) / SR * 60) * 0.5
    write("audio_boiling_minigame", "boiling_loop.wav", seamless(bl), "boiling pot, loops (boil)", 0.5, loop=True)
    fr = noise(4.25, 9) * 0.25
    crack = np.random.default_rng(10)
    for _ in range(200):
        s = int(crack.uniform(0, 4.2) * SR)
        fr[s:s + 40] += crack.uniform(-1, 1, 40) * 0.9
    write("audio_deep_fryer", "fryer_loop.wav", seamless(fr), "deep fryer sizzling, loops", 0.45, loop=True)
    write("audio_timer_ticking", "tick.wav", tone(2000, 0.03, "sine", 0.001, 0.02, decay=100), "timer tick", 0.4)
    ring = np.concatenate([tone(2400, 0.08, "square") * (0.5 + 0.5 * np.sign(np.sin(t_axis(0.08) * 2 * np.pi * 25)))
                           for _ in range(4)])
    write("audio_timer_ringing", "timer_ring.wav", ring, "timer running out", 0.45)
    write("audio_glitch_timer", "glitch_timer.wav", tone(np.linspace(900, 600, int(0.15 * SR)), 0.15, "square"),
          "glitch repair running out of time", 0.4)
    gn = noise(8.25, 11, 0.7) * 0.5
    hum = np.sin(2 * np.pi * 60 * t_axis(8.25)) * 0.2 + np.sin(2 * np.pi * 120 * t_axis(8.25)) * 0.1
    write("audio_level3_glitchbackgroundnoise", "glitch_noise_loop.wav", seamless(gn * (0.6 + 0.4 * np.sin(t_axis(8.25)
          * 2 * np.pi * 0.25) ** 2) + hum), "glitch background noise, loops (glitchsound)", 0.45, loop=True)
    for i in range(3):
        g = noise(0.25, 20 + i) * np.sign(np.sin(t_axis(0.25) * 2 * np.pi * (30 + 20 * i)))
        write("sfx_glitch%d" % (i + 1), "glitch%d.wav" % (i + 1), g * env(int(0.25 * SR), 0.002, 0.05),
              "glitch crackle (noise triggers \"1\" - \"3\")", 0.45)
    write("sfx_glitch_level", "glitch_level.wav", tone(np.linspace(200, 80, int(0.5 * SR)), 0.5, "square") +
          0.3 * noise(0.5, 30), "glitch level rises (level1 - level5)", 0.5)
    write("sfx_fix", "fix.wav", mix(int(0.6 * SR), *[(i * 0.07, tone(hz(n), 0.2, "tri", decay=6))
                                                    for i, n in enumerate(("C5", "D5", "E5", "G5", "C6"))]),
          "glitch fixed (fix)")
    write("sfx_key", "key.wav", tone(1500, 0.03, "square", 0.001, 0.02, decay=80) + 0.3 * noise(0.03, 31),
          "key tile typed / tile steps \"1\" - \"8\"", 0.4)
    write("sfx_hit", "hit.wav", mix(int(0.2 * SR), (0, tone(hz("A5"), 0.12, "marimba", decay=10)),
                                    (0.05, tone(hz("E6"), 0.14, "marimba", decay=10))), "minigame hit", 0.55)
    write("sfx_enter", "enter_station.wav", tone(np.linspace(300, 900, int(0.25 * SR)), 0.25, "tri", 0.01, 0.08),
          "station entered, minigame opens or closes (enter, enterminigame, exitminigame)", 0.5)
    write("audio_task_list_feedback", "task_flip.wav", noise(0.08, 32, 0.5) * np.exp(-t_axis(0.08) * 40),
          "task list page turned", 0.4)
    write("audio_bgmTransition", "bgm_transition.wav", tone(np.linspace(600, 300, int(0.6 * SR)), 0.6, "tri", 0.02, 0.2),
          "music calms down", 0.5)
    write("audio_bgmTransitionHigh", "bgm_transition_high.wav", tone(np.linspace(300, 700, int(0.6 * SR)), 0.6, "square",
                                                                     0.02, 0.2), "music turns tense", 0.45)
    write("sfx_grade_up", "grade_up.wav", tone(np.linspace(500, 800, int(0.2 * SR)), 0.2, "square"),
          "qel added (IncreaseSound)", 0.4)
    write("sfx_grade_down", "grade_down.wav", tone(np.linspace(800, 500, int(0.2 * SR)), 0.2, "sine"),
          "qel removed (DecreaseSound)", 0.45)
    write("audio_left_right_button", "dpad_lr.wav", tone(700, 0.04, "tri", 0.001, 0.03), "direction pad", 0.4)
    write("audio_up_down_button", "dpad_ud.wav", tone(900, 0.04, "tri", 0.001, 0.03), "direction pad", 0.4)
    cheer = mix(int(2.5 * SR), *[(i * 0.12, tone(hz(n), 0.5, "marimba", decay=3))
                                 for i, n in enumerate(("C5", "E5", "G5", "C6", "G5", "C6", "E6"))],
                (0.0, noise(2.4, 40, 0.4) * np.exp(-t_axis(2.4) * 1.2) * 0.5))
    write("audio_cheering_game_win", "cheering.wav", cheer, "win screen")
    gasp = mix(int(1.6 * SR), (0, noise(0.5, 41, 0.3) * env(int(0.5 * SR), 0.05, 0.3) * 0.5),
               (0.4, tone(np.linspace(hz("E4"), hz("A3"), int(1.1 * SR)), 1.1, "tri", 0.02, 0.4)))
    write("audio_gasping_game_over", "game_over.wav", gasp, "lose screens")
    write("sfx_glitch_whoosh", "glitch_whoosh.wav", noise(0.6, 42) * np.linspace(1, 0, int(0.6 * SR)) *
          np.sign(np.sin(t_axis(0.6) * 2 * np.pi * 40)), "lose screens' SFX and glitch triggers", 0.45)
    cat = sorted(_catalogue, key=lambda c: c["key"])
    with open(os.path.join(OUT, "catalogue.json"), "w", encoding="utf-8") as f:
        json.dump({"sounds": cat}, f, indent=2)
        f.write("\n")
    lines = ["# Sound catalogue", "", "Generated by `tools/sound/make_sounds.py` (rerun `tools/generate_assets`).",
             "16-bit PCM mono WAV, 22050 Hz, peaks normalised below full scale. Music files contain \"_bgm\" "
             "(streamed); looping sounds need \"loop\": true in the asset list. The names in brackets are "
             "the triggers the code posts; entity files map them to these keys.", "",
             "| key | file | seconds | loop | use |", "|---|---|---|---|---|"]
    lines += ["| `%s` | `%s` | %.2f | %s | %s |" % (c["key"], c["file"], c["seconds"], "yes" if c["loop"] else "no",
                                                 c["use"]) for c in cat]
    with open(os.path.join(OUT, "CATALOGUE.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    total = sum(os.path.getsize(os.path.join(OUT, f)) for f in os.listdir(OUT))
    print("sounds: %d, %.1f MB" % (len(cat), total / 1e6))


if __name__ == "__main__":
    main()
