"""A drum kit from physical sketches: modal shells and heads with a pitch drop and a beater, snare wires, metal from
many inharmonic partials, and a small stereo room around every hit.

KIT lists what each note plays; the resource ids follow the note table of the drum channel.
"""

import zlib

import numpy as np
from scipy import signal

RATE = 44100

# Peak of the loudest sample. A hit at the top of a groove's range plays four times louder, so the kit stays well
# below full scale and overlapping hits still fit.
PEAK = 0.15


def random_for(name):
    # The legacy generator, because its numbers are the same in every version of NumPy.
    return np.random.RandomState(zlib.crc32(name.encode()))


def _time(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _band(noise, low, high, order=2):
    sos = signal.butter(order, [low, min(high, RATE * 0.45)], btype="bandpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, noise)


def _highpass(x, corner, order=2):
    return signal.sosfilt(signal.butter(order, corner, btype="highpass", fs=RATE, output="sos"), x)


def _lowpass(x, corner, order=2):
    return signal.sosfilt(signal.butter(order, corner, btype="lowpass", fs=RATE, output="sos"), x)


def _envelope(t, decay, attack=0.0005):
    return np.minimum(1.0, t / attack) * np.exp(-t / decay)


def _modes(t, base, ratios, decays, gains, drop=0.0, drop_time=0.03, phase_seed="modes"):
    """A struck membrane or shell: each mode glides down from (1 + drop) times its pitch as the head relaxes."""
    random = random_for(phase_seed)
    glide = 1.0 + drop * np.exp(-t / drop_time)
    out = np.zeros_like(t)
    for ratio, decay, gain in zip(ratios, decays, gains):
        phase = 2 * np.pi * np.cumsum(base * ratio * glide) / RATE + random.uniform(0, 2 * np.pi)
        out += gain * np.sin(phase) * _envelope(t, decay)
    return out


def _beater(t, name, brightness, decay=0.004):
    noise = random_for(name + " beater").standard_normal(len(t))
    return _band(noise, 800, brightness) * np.exp(-t / decay)


def _metal(t, name, low, high, count, decay, spread=0.5):
    """Many inharmonic partials with their own decays, the higher ones dying sooner, over a bed of filtered noise."""
    random = random_for(name + " metal")
    freqs = np.exp(random.uniform(np.log(low), np.log(high), count))
    out = np.zeros_like(t)
    for f in freqs:
        d = decay * (0.4 + random.uniform(0, spread)) * (low / f) ** 0.35
        out += random.uniform(0.3, 1.0) * np.sin(2 * np.pi * f * t + random.uniform(0, 2 * np.pi)) * np.exp(-t / d)
    out /= np.sqrt(count)
    hiss = _band(random.standard_normal(len(t)), low * 1.5, high * 1.4) * np.exp(-t / (decay * 0.6))
    return out + 0.6 * hiss / max(1e-9, np.abs(hiss).max()) * np.abs(out).max()


def _noise_burst(t, name, low, high, decay):
    return _band(random_for(name).standard_normal(len(t)), low, high) * _envelope(t, decay, 0.001)


def kick(t, name, room=False):
    body = _modes(t, 52, [1.0, 1.6, 2.3], [0.28, 0.08, 0.04], [1.0, 0.35, 0.15], drop=1.4, drop_time=0.025,
                  phase_seed=name)
    return body + 0.5 * _beater(t, name, 6000)


def snare(t, name, tension=1.0, wires=1.0, rim=0.0):
    shell = _modes(t, 185 * tension, [1.0, 1.59, 2.14, 2.3, 2.65], [0.12, 0.07, 0.05, 0.04, 0.03],
                   [1.0, 0.6, 0.4, 0.35, 0.25], drop=0.25, drop_time=0.012, phase_seed=name)
    rattle = _noise_burst(t, name + " wires", 1800, 12000, 0.14) * 2.5
    crack = _beater(t, name, 9000, 0.003) * (1.5 + 4 * rim)
    return 0.8 * shell + wires * rattle + crack


def side_stick(t, name):
    wood = _modes(t, 520, [1.0, 2.3, 3.9], [0.03, 0.02, 0.012], [1.0, 0.6, 0.3], phase_seed=name)
    return wood + 0.8 * _beater(t, name, 7000, 0.002)


def tom(t, name, pitch):
    body = _modes(t, pitch, [1.0, 1.5, 1.98, 2.44], [0.45, 0.18, 0.1, 0.06], [1.0, 0.45, 0.25, 0.15], drop=0.35,
                  drop_time=0.05, phase_seed=name)
    return body + 0.35 * _beater(t, name, 5000)


def clap(t, name):
    out = np.zeros_like(t)
    for n, delay in enumerate([0.0, 0.011, 0.021, 0.034]):
        shifted = np.clip(t - delay, 0, None)
        gate = (t >= delay) * np.exp(-shifted / (0.008 if n < 3 else 0.12))
        out += _band(random_for(f"{name} {n}").standard_normal(len(t)), 900, 5000) * gate
    return out


def hat(t, name, decay):
    metal = _metal(t, name, 3200, 16000, 90, decay, 0.6)
    return _highpass(metal, 5500) + 0.2 * _beater(t, name, 12000, 0.002)


def cymbal(t, name, low, decay, bell=0.0):
    metal = _metal(t, name, low, 15000, 160, decay, 0.8)
    swell = 1 - 0.6 * np.exp(-t / 0.02)
    out = _highpass(metal, low * 0.8) * swell
    if bell:
        out += bell * _modes(t, 740, [1.0, 2.72, 4.1, 5.3], [1.2, 0.6, 0.4, 0.3], [1.0, 0.5, 0.3, 0.2], phase_seed=name)
    return out + 0.3 * _beater(t, name, 12000, 0.002)


def pitched(t, name, pitch, ratios, decay, strike=0.5, drop=0.05):
    body = _modes(t, pitch, ratios, [decay / (1 + i) for i in range(len(ratios))],
                  [1.0 / (1 + 0.6 * i) for i in range(len(ratios))], drop=drop, drop_time=0.01, phase_seed=name)
    return body + strike * _beater(t, name, 8000, 0.002)


def shaker(t, name, decay=0.06):
    grains = _noise_burst(t, name, 4000, 15000, decay)
    return grains * (1 + 0.5 * np.sin(2 * np.pi * 38 * t))


def tambourine(t, name):
    return _highpass(_metal(t, name, 5000, 14000, 40, 0.18), 4000) + 0.5 * shaker(t, name + " skin", 0.05)


def triangle(t, name):
    return _modes(t, 1280, [1.0, 2.76, 5.4, 8.9], [1.8, 1.2, 0.8, 0.5], [1.0, 0.5, 0.35, 0.2], phase_seed=name)


# note: (name, seconds, level relative to PEAK, pan -1..1, room amount, sound)
KIT = {
    36: ("kick", 1.4, 1.0, 0.0, 0.15, lambda t: kick(t, "kick")),
    10: ("kick in the room", 1.6, 1.0, 0.0, 0.9, lambda t: kick(t, "kick")),
    37: ("side stick", 0.5, 0.55, -0.1, 0.3, lambda t: side_stick(t, "side stick")),
    38: ("snare", 0.9, 0.9, -0.1, 0.35, lambda t: snare(t, "snare")),
    39: ("hand clap", 0.8, 0.6, 0.1, 0.45, lambda t: clap(t, "clap")),
    40: ("snare rim shot", 0.9, 1.0, -0.1, 0.4, lambda t: snare(t, "rim shot", 1.1, 0.8, 1.0)),
    41: ("floor tom low", 2.4, 0.9, 0.45, 0.3, lambda t: tom(t, "floor tom low", 82)),
    42: ("snare brushed", 0.7, 0.5, -0.1, 0.3, lambda t: snare(t, "brushed", 1.0, 1.6, -0.3)),
    43: ("floor tom high", 2.2, 0.9, 0.35, 0.3, lambda t: tom(t, "floor tom high", 98)),
    44: ("tambourine", 0.8, 0.45, 0.4, 0.3, lambda t: tambourine(t, "tambourine")),
    47: ("low tom", 2.0, 0.85, 0.15, 0.3, lambda t: tom(t, "low tom", 118)),
    48: ("mid tom", 1.8, 0.85, -0.05, 0.3, lambda t: tom(t, "mid tom", 140)),
    49: ("ride", 3.0, 0.45, 0.35, 0.25, lambda t: cymbal(t, "ride", 2400, 1.8, 0.25)),
    50: ("high tom", 1.6, 0.85, -0.2, 0.3, lambda t: tom(t, "high tom", 168)),
    51: ("ride bell", 2.5, 0.5, 0.35, 0.25, lambda t: cymbal(t, "ride bell", 2600, 1.2, 1.2)),
    52: ("ride crashed", 3.5, 0.55, 0.35, 0.3, lambda t: cymbal(t, "ride crashed", 1500, 2.2)),
    53: ("cowbell", 0.6, 0.45, 0.25, 0.3, lambda t: pitched(t, "cowbell", 562, [1.0, 1.5, 2.62, 3.8], 0.25, 0.3, 0)),
    54: ("shaker", 0.3, 0.35, 0.5, 0.2, lambda t: shaker(t, "shaker")),
    55: ("splash", 1.6, 0.45, -0.45, 0.3, lambda t: cymbal(t, "splash", 2800, 0.6)),
    56: ("china", 3.0, 0.55, 0.55, 0.3, lambda t: cymbal(t, "china", 900, 1.5)),
    57: ("cabasa", 0.3, 0.35, -0.3, 0.2, lambda t: shaker(t, "cabasa", 0.035)),
    58: ("woodblock high", 0.4, 0.45, 0.3, 0.3, lambda t: pitched(t, "woodblock high", 1180, [1.0, 2.6], 0.05)),
    59: ("woodblock low", 0.4, 0.45, 0.2, 0.3, lambda t: pitched(t, "woodblock low", 840, [1.0, 2.6], 0.06)),
    60: ("hi-hat closed", 0.4, 0.45, -0.35, 0.2, lambda t: hat(t, "hat closed", 0.045)),
    61: ("hi-hat half open", 1.0, 0.45, -0.35, 0.2, lambda t: hat(t, "hat half", 0.2)),
    62: ("hi-hat open", 2.0, 0.45, -0.35, 0.2, lambda t: hat(t, "hat open", 0.7)),
    65: ("conga high", 0.8, 0.6, 0.3, 0.3, lambda t: pitched(t, "conga high", 330, [1.0, 1.52, 2.1], 0.28, 0.4)),
    66: ("conga low", 0.9, 0.6, 0.4, 0.3, lambda t: pitched(t, "conga low", 220, [1.0, 1.52, 2.1], 0.32, 0.4)),
    67: ("bongo high", 0.5, 0.55, -0.3, 0.3, lambda t: pitched(t, "bongo high", 520, [1.0, 1.6, 2.3], 0.15, 0.5)),
    68: ("bongo low", 0.6, 0.55, -0.4, 0.3, lambda t: pitched(t, "bongo low", 390, [1.0, 1.6, 2.3], 0.18, 0.5)),
    69: ("timbale high", 1.0, 0.6, -0.2, 0.3, lambda t: pitched(t, "timbale high", 460, [1.0, 1.7, 2.45, 3.3], 0.4)),
    70: ("timbale low", 1.0, 0.6, 0.2, 0.3, lambda t: pitched(t, "timbale low", 350, [1.0, 1.7, 2.45, 3.3], 0.45)),
    71: ("claves", 0.4, 0.45, 0.15, 0.3, lambda t: pitched(t, "claves", 2500, [1.0, 2.75], 0.06, 0.2, 0)),
    72: ("agogo high", 0.8, 0.4, -0.25, 0.3, lambda t: pitched(t, "agogo high", 920, [1.0, 2.4, 3.9], 0.3, 0.2, 0)),
    73: ("agogo low", 0.8, 0.4, 0.25, 0.3, lambda t: pitched(t, "agogo low", 690, [1.0, 2.4, 3.9], 0.3, 0.2, 0)),
    74: ("triangle", 2.5, 0.3, 0.45, 0.2, lambda t: triangle(t, "triangle")),
    75: ("finger snap", 0.4, 0.45, 0.2, 0.35, lambda t: clap(t, "snap")[: len(t)] * np.exp(-t / 0.03)),
    77: ("crash", 3.5, 0.55, -0.5, 0.3, lambda t: cymbal(t, "crash", 1800, 1.6)),
    79: ("crash second", 3.5, 0.55, 0.5, 0.3, lambda t: cymbal(t, "crash second", 2100, 1.4)),
    81: ("crash dark", 4.0, 0.55, 0.2, 0.3, lambda t: cymbal(t, "crash dark", 1300, 2.0)),
}

# The drum channel's note table: note to resource id.
RESOURCES = {
    36: 201, 10: 202, 37: 209, 38: 206, 41: 212, 42: 213, 43: 211, 44: 208, 75: 214, 39: 210,
    40: 207, 48: 194, 49: 191, 50: 190, 51: 193, 52: 192, 53: 189, 54: 196, 55: 197, 56: 199,
    57: 200, 58: 198, 59: 195, 71: 215, 72: 216, 69: 217, 70: 218, 67: 219, 68: 220, 65: 221,
    66: 222, 77: 183, 79: 184, 81: 185, 60: 205, 61: 203, 62: 204, 47: 186, 73: 187, 74: 188,
}


def _room(dry, name, amount):
    """Early reflections that differ between the ears, then a short diffuse tail."""
    random = random_for(name + " room")
    length = len(dry)
    ears = []
    for side in range(2):
        response = np.zeros(int(0.35 * RATE))
        for _ in range(10):
            delay = int(random.uniform(0.003, 0.03) * RATE)
            response[delay] += random.uniform(-0.5, 0.5)
        tail_t = np.arange(len(response)) / RATE
        response += 0.02 * random.standard_normal(len(response)) * np.exp(-tail_t / 0.07) * (tail_t > 0.01)
        response = _lowpass(response, 7000 - 1500 * side)
        ears.append(signal.fftconvolve(dry, response)[:length])
    return amount * np.stack(ears, axis=1)


def _place(dry, pan):
    angle = (pan + 1) * np.pi / 4
    return np.stack([dry * np.cos(angle), dry * np.sin(angle)], axis=1) * np.sqrt(2)


def render(note):
    """The stereo sample of a kit note, at its level below PEAK, fading to silence at its end."""
    name, seconds, level, pan, room, sound = KIT[note]
    t = _time(seconds)
    dry = sound(t)
    dry = dry / np.abs(dry).max()
    stereo = _place(dry, pan) * (1 - 0.5 * room) + _room(dry, name, room * 2.5)
    # The last third bows out smoothly, so a sample that ends before its ring has died does not stop with a click.
    fade = np.ones(len(t))
    tail = len(t) // 3
    fade[-tail:] = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, tail))
    stereo *= fade[:, None]
    return stereo / np.abs(stereo).max() * PEAK * level


def samples_by_resource():
    for note in sorted(RESOURCES, key=RESOURCES.get):
        yield render(note)
