"""What speaker, box and microphone do to the spectrum. Each function gives a complex gain for the frequencies f."""

import zlib

import numpy as np
from scipy import special

from .gear import INCH, Bell

SPEED_OF_SOUND = 343.0


def random_for(name):
    # The legacy generator, because its numbers are the same in every version of NumPy.
    return np.random.RandomState(zlib.crc32(name.encode()))


def direct_sound(f, take):
    """From the amplifier's terminals to the microphone's, without the room."""
    cabinet = take.cabinet

    return (
        _low_resonance(f, cabinet)
        * _cone(f, cabinet, take.position)
        * _box_reflections(f, cabinet)
        * _baffle_step(f, take)
        * (1 + _rear_wave(f, take) + _neighbours(f, take) + _floor(f, take))
        * _microphone(f, take.microphone, take.distance.metres)
    )


def low_pass(f, corner, order=1):
    return 1 / np.sqrt(1 + (f / corner) ** (2 * order))


def _bells(f, bells):
    response = np.ones_like(f, dtype=complex)

    for hertz, decibels, q in bells:
        s = 1j * f / hertz
        a = 10 ** (decibels / 40)
        response *= (s * s + s * a / q + 1) / (s * s + s / (a * q) + 1)

    return response


def _travel(f, metres):
    return np.exp(-2j * np.pi * f * metres / SPEED_OF_SOUND)


def _cone_radius(speaker):
    return 0.44 * speaker.inches * INCH


def _low_resonance(f, cabinet):
    """The air in a closed box is a second spring, which raises the resonance and sharpens it."""
    speaker = cabinet.speaker
    litres_each = 850 * cabinet.width * cabinet.height * cabinet.depth / cabinet.count
    sealed = np.exp(-12 * cabinet.open_back)
    stiffening = np.sqrt(1 + sealed * speaker.compliance_litres / litres_each)

    s = 1j * f / (speaker.resonance * stiffening)
    return s * s / (s * s + s / (speaker.q * stiffening) + 1)


def _cone(f, cabinet, position):
    """Break-up and the fall above it, 24 dB an octave. Treble leaves near the coil, so the edge is darker."""
    speaker = cabinet.speaker
    random = random_for(cabinet.name)

    main_modes = [bell._replace(hertz=bell.hertz * random.uniform(0.95, 1.05)) for bell in speaker.break_up]
    top = speaker.top * random.uniform(0.96, 1.04) * (1 - 0.12 * position)
    # Above the fall the dust cap and the cone's ragged break-up still give off some 17 dB down, to beyond 14 kHz: a
    # microphone close on the cone hears 10 kHz some 15 to 25 dB under 1-3 kHz, and the energy of the 8-16 kHz octave
    # mostly 12 to 25 dB under its loudest octave.
    dust_cap = 0.14 * low_pass(f, 14000, 3) * (1 - low_pass(f, 6000, 2) ** 2)
    beaming = 10 ** ((2 - 8 * position) / 20 * (1 - low_pass(f, 2200) ** 2))

    return _bells(f, main_modes + _fine_modes(random, position)) * (low_pass(f, top, 4) + dust_cap) * beaming


def _fine_modes(random, position):
    """The paper's many small modes: deeper towards the treble, and each with its own rings of nodes."""
    hertz = np.geomspace(450, 14000, 44) * random.uniform(0.96, 1.04, 44)
    depth = np.interp(np.log(hertz), np.log([450, 2000, 5000, 14000]), [1.0, 2.0, 3.5, 6.0])
    rings = np.cos(position * np.sqrt(hertz / 250) + random.uniform(0, 2 * np.pi, 44))

    # Modes cancel more deeply than they add.
    decibels = depth * rings * np.where(rings > 0, 0.7, 1.3)
    return [Bell(*mode) for mode in zip(hertz, decibels, random.uniform(7, 16, 44))]


def _box_reflections(f, cabinet):
    """Sound bounces between opposite walls and comes out through the cone."""
    walls = ((cabinet.depth, 0.16 * (1 - cabinet.open_back)), (cabinet.width, 0.09), (cabinet.height, 0.08))
    echoes = [_travel(f, 2 * length) * low_pass(f, 900) for length, _ in walls]

    return 1 - sum(strength * echo / (1 - 0.45 * echo) for (_, strength), echo in zip(walls, echoes))


def _baffle_step(f, take):
    """Waves longer than the baffle spread round the box as well, which only a distant microphone misses."""
    width = take.cabinet.width
    distant = take.distance.metres / (take.distance.metres + width / 2)

    return 1 - 0.5 * distant * low_pass(f, SPEED_OF_SOUND / (2 * width)) ** 2


def _second_path(f, take, metres):
    """A sound that reaches the microphone by a longer way, against the direct one."""
    near_field = 0.5 * _cone_radius(take.cabinet.speaker)
    direct = take.distance.metres

    return (direct + near_field) / (metres + near_field) * _travel(f, metres - direct)


def _rear_wave(f, take):
    """An open back lets the inverted wave round the box, where it cancels the deepest bass."""
    cabinet = take.cabinet
    way = take.distance.metres + cabinet.depth + min(cabinet.width, cabinet.height) / 2

    return -1.6 * cabinet.open_back * low_pass(f, 350) * _second_path(f, take, way)


def _neighbours(f, take):
    """The other speakers, which the microphone hears from the side, as pistons."""
    radius = _cone_radius(take.cabinet.speaker)
    pitch = 2.5 * radius
    total = 0

    for index in range(1, min(take.cabinet.count, 4)):
        sideways = np.hypot(index % 2 * pitch + take.position * radius, index // 2 * pitch)
        way = np.hypot(sideways, take.distance.metres)
        x = 2 * np.pi * f / SPEED_OF_SOUND * radius * sideways / way
        facing = 1 - take.microphone.gradient * (1 - take.distance.metres / way)
        total += 0.2 * facing * 2 * special.j1(x) / x * _second_path(f, take, way)

    return total


def _floor(f, take):
    way = np.hypot(take.distance.metres, 1.4 * take.cabinet.height)
    return 0.3 * low_pass(f, 1200) * _second_path(f, take, way)


def _microphone(f, microphone, metres):
    # A cone is no point, so the bass swells less than it would for a voice.
    proximity = 1 + microphone.gradient * SPEED_OF_SOUND / (2j * np.pi * f * (metres + 0.08))
    bass = 1j * f / (1j * f + microphone.lowest)

    return proximity * bass * low_pass(f, microphone.highest, 2) * _bells(f, microphone.colour)
