"""Six metronome clicks, each with an accent that stands out by pitch and brightness rather than by loudness alone."""

import numpy as np

from .kit import RATE, _band, _envelope, _modes, random_for

PEAK = 0.5


def _beep(t, pitch):
    tone = np.sin(2 * np.pi * pitch * t) + 0.3 * np.sin(2 * np.pi * 2 * pitch * t)
    return tone * np.minimum(1, t / 0.001) * np.exp(-t / 0.035)


def _tick(t, name, pitch):
    click = _band(random_for(name).standard_normal(len(t)), pitch * 0.7, pitch * 1.5, 3)
    return click * _envelope(t, 0.006)


def _wood(t, name, pitch):
    return _modes(t, pitch, [1.0, 2.57, 4.1], [0.04, 0.02, 0.01], [1.0, 0.4, 0.2], phase_seed=name)


def _bell(t, name, pitch):
    return _modes(t, pitch, [1.0, 1.48, 2.68, 3.9], [0.12, 0.08, 0.05, 0.03], [1.0, 0.6, 0.35, 0.2], phase_seed=name)


def _rim(t, name, pitch):
    return 0.6 * _wood(t, name, pitch) + _tick(t, name, pitch * 3)


# (normal, accent) for sounds 1 to 6: each a function of the time axis.
SOUNDS = [
    (lambda t: _beep(t, 1000), lambda t: _beep(t, 1500)),
    (lambda t: _wood(t, "wood", 900), lambda t: _wood(t, "wood accent", 1250)),
    (lambda t: _tick(t, "tick", 2500), lambda t: _tick(t, "tick accent", 4200)),
    (lambda t: _bell(t, "bell", 780), lambda t: _bell(t, "bell accent", 1040)),
    (lambda t: _rim(t, "rim", 600), lambda t: _rim(t, "rim accent", 820)),
    (lambda t: _beep(t, 440) * (t < 0.05), lambda t: _beep(t, 880) * (t < 0.05)),
]

SECONDS = 0.25


def _render(sound, level):
    t = np.arange(int(SECONDS * RATE)) / RATE
    mono = sound(t)
    mono = mono / np.abs(mono).max() * PEAK * level
    mono[-64:] *= np.linspace(1, 0, 64)
    return np.stack([mono, mono], axis=1)


def samples():
    """Resources 1551 to 1556 (normal), then 1557 to 1562 (accent)."""
    for normal, _ in SOUNDS:
        yield _render(normal, 0.75)
    for _, accent in SOUNDS:
        yield _render(accent, 1.0)
