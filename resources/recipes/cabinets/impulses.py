"""Turns spectra into impulses that start at once and are equally loud."""

from functools import cache

import numpy as np
from scipy import fft

from . import gear
from .acoustics import direct_sound, low_pass, random_for

RATE = 44100
FFT_SIZE = 32768

# The direct sound is smooth enough to be worked out on a coarse grid.
COARSE = np.geomspace(5, RATE / 2, 1600)

# Where a microphone aimed at the cabinet hears as much room as cabinet.
CRITICAL_METRES = 2.6


def cabinet_impulse(take, seconds):
    direct = np.exp(np.interp(_bins(FFT_SIZE), COARSE, np.log(abs(direct_sound(COARSE, take)))))
    room = take.distance.metres / CRITICAL_METRES * _studio_spectrum(seconds)

    samples = _faded(_minimum_phase(direct * abs(1 + room)), seconds)
    return samples / _loudness(samples)


def room_impulse(room):
    """Stereo, without the direct sound."""
    sides = [_faded(_reverberation(room, side), room.seconds) for side in ("left", "right")]
    return np.column_stack([side / _loudness(side) for side in sides])


def _bins(size):
    return fft.rfftfreq(size, 1 / RATE)


def _minimum_phase(magnitude):
    """Folds the cepstrum's past onto its future."""
    cepstrum = fft.irfft(np.log(np.maximum(magnitude, 1e-5 * magnitude.max())))
    cepstrum[1 : FFT_SIZE // 2] *= 2
    cepstrum[FFT_SIZE // 2 + 1 :] = 0

    return fft.irfft(np.exp(fft.rfft(cepstrum)))


def _faded(samples, seconds):
    """Cut to length, the last third fading out."""
    length = round(seconds * RATE)
    fade = np.clip(np.linspace(3, 0, length), 0, 1)

    return samples[:length] * np.sin(np.pi / 2 * fade) ** 2


def _loudness(samples):
    """The RMS gain for an amplified guitar: pink noise from the low E to about 3 kHz."""
    f = _bins(FFT_SIZE)[1:]
    weight = (1 - low_pass(f, 90, 3) ** 2) * low_pass(f, 3000, 2) ** 2 / f
    power = abs(fft.rfft(samples, FFT_SIZE)[1:]) ** 2

    return np.sqrt(np.average(power, weights=weight))


@cache
def _studio_spectrum(seconds):
    first_wall = np.zeros(round(0.007 * RATE))
    echoes = np.concatenate([first_wall, _reverberation(gear.STUDIO, "centre")])

    return fft.rfft(_faded(echoes / _loudness(echoes), seconds), FFT_SIZE)


def _reverberation(room, side):
    """Echoes that thicken into noise, and die sooner the higher they are."""
    random = random_for(f"{room.name} {side}")
    time = np.arange(round(room.seconds * RATE)) / RATE

    density = np.clip(0.01 + (time / room.mixing_seconds) ** 2, 0, 1)
    echoes = random.normal(size=time.size) * (random.uniform(size=time.size) < density) / density**0.35
    echoes[0] = 4

    size = 2 * time.size
    spectrum = fft.rfft(echoes, size) * low_pass(_bins(size), 7000) * (1 - low_pass(_bins(size), 70, 2) ** 2)
    octaves = np.log2(np.maximum(_bins(size), 1) / 125)
    decay_by_octave = (1.05, 1.05, 1.0, 1.0, 0.88, 0.68, 0.45, 0.28)  # 125 Hz to 16 kHz
    total = np.zeros_like(time)

    for octave, decay in enumerate(decay_by_octave):
        share = np.interp(octaves, range(len(decay_by_octave)), np.eye(len(decay_by_octave))[octave])
        total += fft.irfft(spectrum * share)[: time.size] * 10 ** (-3 * time / (decay * room.decay_seconds))

    return total
