"""The model data of the amplifier heads: what their parameter rows do not say.

A head clips twice at four times the rate, in the preamp and in the power stage. The low-passes around the two also
carry the head's gain structure: how hard each is driven, and how loud the result is. They are there to stop what the
clippers add above the audio band from folding back into it; the heads' voicing rows shape the band.
"""

from dataclasses import dataclass

import numpy as np

RATE = 44100
OVERSAMPLING = 4
TAPS = 16
AUDIO_HZ = 20000

# The word indices that src/models/amps/AmpModelData.cpp reads.
WORDS = 308
CLIPPER_INPUT, CLIPPER_MIX, MIDDLE_BAND, TREBLE_BAND, COMPONENT_FLAGS, POWER_CORNER, POWER_STAGE = 0, 20, 84, 92, 250, 270, 274


@dataclass(frozen=True)
class Bands:
    """The middle and treble paths of a tone stack, in ohms and farads."""

    slope: float
    middle_pot: float
    middle_capacitance: float  # the bass and middle capacitors together
    treble_capacitance: float
    treble_pot: float = 250e3
    load: float = 1e6


@dataclass(frozen=True)
class Head:
    preamp_db: float  # the sum of the taps before the clipper
    master_db: float  # of those after it, which drive the power stage
    power_db: float  # of the power stage's, which count once on the way in and once on the way out
    bands: Bands | None = None  # None where the head works its tone stack out from components
    component_voiced: bool = False  # which also leaves out the high-pass before the power stage
    # Where the power stage's own low-pass is half down, flat below; None keeps the taps below as they are, which
    # take some of the top octave away.
    power_corner_hz: float | None = None


# The catalogue's heads keep the top of the band through their power stages, but for FourteenBlue, whose output
# equaliser lifts the air above 14.6 kHz: through the corner, the dual head's Blue channel would fold back into the band.
BRIGHT = 17000

# The selector's heads are as loud as it takes to match "CstClean" there. The catalogue's keep their power stages below
# full scale instead, short of the clip that follows. "CstClean" is the exception. To be both clean and loud it keeps its
# valves far from their limit, so a Master well above noon does reach that clip.
HEADS = {
    "CstClean": Head(-4.5, -11.5, 19, Bands(22e3, 15e3, 168e-9, 330e-12), power_corner_hz=BRIGHT),
    "CstOverd": Head(3, 0, 11.8, Bands(100e3, 25e3, 147e-9, 250e-12)),
    "FdDeluxe": Head(6, 0, 10.5, Bands(68e3, 50e3, 122e-9, 500e-12)),
    "FdTwin": Head(-1, 0, 12, Bands(100e3, 25e3, 147e-9, 250e-12)),
    "FdBassman": Head(-2, 0, 11.5, Bands(56e3, 25e3, 40e-9, 250e-12)),
    "VxAC15": Head(0, 0, 10.5, Bands(100e3, 50e3, 37e-9, 470e-12)),
    "VxAC15Tb": Head(0, -1, 10, Bands(100e3, 50e3, 37e-9, 330e-12)),
    "VxAc30": Head(0, 0, 11.5, Bands(100e3, 50e3, 32e-9, 470e-12)),
    "VxAc30Tb": Head(0, 0, 10.5, Bands(100e3, 25e3, 37e-9, 330e-12)),
    "MsJTM45": Head(4, 0, 11, Bands(56e3, 25e3, 44e-9, 270e-12)),
    "MsPlexi": Head(3, 0, 10.5, Bands(33e3, 25e3, 44e-9, 500e-12)),
    "MsJCM800": Head(4, 0, 11.6, Bands(33e3, 22e3, 44e-9, 470e-12, 220e3)),
    "MsJCM900": Head(0, 0, 13, Bands(33e3, 22e3, 44e-9, 470e-12, 220e3)),
    "MsJCM2000": Head(-3, 0, 12.1, Bands(39e3, 25e3, 44e-9, 470e-12)),
    "MsJVM410": Head(4, 0, 14.2, component_voiced=True),
    "MbRectifier": Head(0, 0, 9.5, Bands(47e3, 25e3, 40e-9, 500e-12)),
    "Slo100": Head(2, 0, 11.8, Bands(47e3, 25e3, 40e-9, 470e-12)),
    "BgEcstasy": Head(6, 0, 11.3, component_voiced=True),
    "DzHerbert": Head(10, 0, 10.2, component_voiced=True),
    # These have a whole tone-stack circuit.
    "PvNum": Head(-8, -0.5, 5.5, power_corner_hz=BRIGHT),
    "Comet": Head(-2, -0.5, 8, component_voiced=True, power_corner_hz=BRIGHT),
    "Bogdan": Head(4, -0.5, 9.8, component_voiced=True, power_corner_hz=BRIGHT),
    "Pantera": Head(15, -0.5, 6.5, component_voiced=True, power_corner_hz=BRIGHT),
    "FourteenBlue": Head(-2, -0.5, 7.5),
    "FourteenRed": Head(-3, -2, 4.5, power_corner_hz=BRIGHT),
    "MegaBlackface": Head(0, -0.5, 10, power_corner_hz=BRIGHT),
}


def _low_pass(gain_db):
    """Symmetric taps that keep as much of the audio band as they can while stopping its images.

    Sixteen taps cannot stop everything above the audio band, so they are spent where it matters: around the multiples
    of the sample rate, where the images of the audio band lie and from where aliases fold back into it. Two moving
    averages put double zeros there, and least squares choose the rest. The taps give up some of the top octave for the
    stop, and what folds above the audio band is left to the low-pass that ends the head.
    """
    guard_weight, free_weight = 300, 0.02
    average = np.ones(OVERSAMPLING) / OVERSAMPLING
    zeros = np.convolve(average, average)
    pairs = np.eye(TAPS - len(zeros) + 1)
    basis = np.array([np.convolve(zeros, row + row[::-1]) for row in pairs[: len(pairs) // 2]]).T

    hertz = np.linspace(0, OVERSAMPLING * RATE / 2, 2048)
    response = np.cos(2 * np.pi * np.outer(hertz, np.arange(TAPS) - (TAPS - 1) / 2) / (OVERSAMPLING * RATE))
    folded = abs(hertz - RATE * np.round(hertz / RATE))
    audible = hertz < AUDIO_HZ
    wanted = np.where(audible, 1.0, 0.0)
    weight = np.where(audible, 3, np.where(folded < AUDIO_HZ, guard_weight, free_weight))

    taps = basis @ np.linalg.lstsq(weight[:, None] * (response @ basis), weight * wanted, rcond=None)[0]
    return taps / taps.sum() * 10 ** (gain_db / 20)


def _high_pass(seconds, gain):
    """A first-order section as it is stored: b0, b1, two unused words, feedback."""
    pole = np.exp(-1 / (seconds * RATE))
    b0 = gain * (1 + pole) / 2
    return [b0, -b0, 0, 0, pole]


def head(name):
    design = HEADS[name]
    fields = {
        CLIPPER_INPUT: _low_pass(design.preamp_db),
        CLIPPER_MIX: _low_pass(design.master_db),
        POWER_STAGE: _low_pass(design.power_db)[: TAPS // 2],
        POWER_CORNER: [0 if design.power_corner_hz is None else design.power_corner_hz / RATE],
    }

    if bands := design.bands:
        middle_gain = bands.middle_pot / (bands.slope + bands.middle_pot)
        treble_resistance = 1 / (1 / bands.treble_pot + 1 / bands.load)
        fields[MIDDLE_BAND] = _high_pass(bands.slope * bands.middle_capacitance, middle_gain)
        fields[TREBLE_BAND] = _high_pass(treble_resistance * bands.treble_capacitance, 1)

    words = np.zeros(WORDS, "<f4")

    for index, values in fields.items():
        words[index : index + len(values)] = values

    if design.component_voiced:
        words.view("<i4")[COMPONENT_FLAGS : COMPONENT_FLAGS + 2] = 1

    return words.tobytes()
