"""The speakers, cabinets, microphones and rooms. Lengths are in metres, frequencies in hertz."""

from dataclasses import dataclass
from typing import NamedTuple

INCH = 0.0254


class Bell(NamedTuple):
    hertz: float
    decibels: float
    q: float


@dataclass(frozen=True)
class Speaker:
    inches: float
    resonance: float  # in free air
    q: float  # of that resonance, as loosely as a valve amplifier damps it
    compliance_litres: float  # the volume of air that is as springy as the suspension
    top: float  # above this the cone no longer follows the coil
    break_up: tuple[Bell, ...]  # the dip where the surround moves against the cone, and the cone's main modes
    # The highest main mode lies at about 4 kHz or lower, so that a close microphone hears 2-4 kHz or lower loudest.


def _speaker(inches, resonance, q, litres, top, *break_up):
    return Speaker(inches, resonance, q, litres, top, tuple(Bell(*bell) for bell in break_up))


#                          size  res.   Q  litres  top   surround dip      modes of the cone
AMERICAN_ALNICO = _speaker(12,   92, 1.25,  45, 5000, (1250, -4.0, 2.2), (2100, 4.0, 2.5), (3600, 5.0, 3.0))
AMERICAN_BRIGHT = _speaker(12,   84, 1.05,  55, 5100, (1050, -5.0, 1.3), (2600, 5.0, 2.2), (3900, 5.0, 3.0))
BRITISH_ALNICO  = _speaker(12,   78, 1.10,  60, 5300, (1500, -4.5, 3.0), (2350, 5.0, 2.5), (3300, 6.5, 3.0))
BRITISH_WOODY   = _speaker(12,   75, 0.85,  62, 4900, (1600, -6.0, 3.2), (2450, 5.5, 2.0), (3900, 4.0, 3.5))
BRITISH_SCOOPED = _speaker(12,   85, 0.95,  48, 4700, (1200, -6.5, 1.1), (2900, 3.5, 2.5), (3800, 5.0, 2.5))
BRITISH_HEAVY   = _speaker(12,   58, 0.80,  95, 4800, (1400, -4.0, 2.6), (2200, 3.5, 2.5), (3400, 5.5, 2.8))
BRITISH_CREAMY  = _speaker(12,   76, 0.85,  58, 4800, (1450, -3.0, 3.0), (2000, 3.5, 1.8), (3200, 4.0, 3.0))
MID_FORWARD     = _speaker(12,   73, 0.80,  60, 5000, (1550, -4.0, 4.0), (2300, 6.5, 1.6), (3700, 4.5, 3.5))
CAST_FRAME      = _speaker(12,   66, 0.70,  80, 5000, (1300, -2.5, 2.0), (1950, 3.0, 2.5), (3100, 5.0, 1.8))
HIGH_POWER      = _speaker(12,   60, 0.65,  85, 4700, (1150, -2.0, 2.0), (2500, 4.5, 2.0), (3600, 3.0, 3.5))
MODERN_TIGHT    = _speaker(12,   82, 0.85,  44, 4900, (900,  -4.5, 1.2), (2650, 6.0, 2.4), (3900, 4.0, 3.5))
METAL_DUST_CAP  = _speaker(12,   80, 0.80,  50, 4400, (1350, -4.0, 1.8), (2800, 3.5, 2.2), (4000, 4.0, 3.2))
GUITAR_FIFTEEN  = _speaker(15,   56, 0.90, 170, 4200, (950,  -4.0, 2.2), (1750, 5.0, 2.2), (2900, 4.5, 3.0))
BASS_TEN        = _speaker(10,   52, 0.70,  55, 4300, (1300, -3.0, 2.0), (2100, 4.5, 2.0), (3300, 3.0, 3.0))
BASS_TWELVE     = _speaker(12,   46, 0.65, 105, 3800, (1050, -3.0, 2.0), (1800, 4.0, 2.0), (2800, 3.0, 3.0))
BASS_FIFTEEN    = _speaker(15,   38, 0.65, 230, 3200, (800,  -3.0, 2.0), (1500, 4.0, 2.0), (2400, 3.5, 3.0))


@dataclass(frozen=True)
class Cabinet:
    name: str  # also seeds the small ways in which one cone differs from the next
    speaker: Speaker
    count: int
    width: float
    height: float
    depth: float
    open_back: float  # the part of the back that is open


# The rows are in the order of the "Model" parameters' values in effects.xml.
#            name                    speaker      count  width height depth  open
GUITAR_CABINETS = (
    Cabinet("small American combo", AMERICAN_ALNICO, 1,  0.62, 0.44, 0.24, 0.45),
    Cabinet("large American combo", AMERICAN_BRIGHT, 2,  0.67, 0.50, 0.27, 0.40),
    Cabinet("tall fifteens",        GUITAR_FIFTEEN,  2,  0.76, 1.00, 0.29, 0.00),
    Cabinet("British combo",        BRITISH_ALNICO,  2,  0.70, 0.54, 0.26, 0.35),
    Cabinet("British angled",       BRITISH_SCOOPED, 4,  0.76, 0.75, 0.31, 0.00),
    Cabinet("British straight",     BRITISH_WOODY,   4,  0.76, 0.75, 0.36, 0.00),
    Cabinet("British modern",       MODERN_TIGHT,    4,  0.77, 0.76, 0.35, 0.00),
    Cabinet("thick plywood",        BRITISH_HEAVY,   4,  0.78, 0.73, 0.38, 0.00),
    Cabinet("boutique smooth",      BRITISH_CREAMY,  4,  0.76, 0.78, 0.36, 0.00),
    Cabinet("boutique heavy",       BRITISH_SCOOPED, 4,  0.78, 0.84, 0.40, 0.00),
    Cabinet("boutique combo",       BRITISH_WOODY,   2,  0.70, 0.55, 0.27, 0.30),
    Cabinet("cast frames",          CAST_FRAME,      4,  0.75, 0.78, 0.37, 0.06),
    Cabinet("compact combo",        HIGH_POWER,      1,  0.48, 0.47, 0.28, 0.25),
    Cabinet("oversized",            MID_FORWARD,     4,  0.77, 0.84, 0.37, 0.00),
    Cabinet("American high gain",   MODERN_TIGHT,    4,  0.76, 0.82, 0.39, 0.00),
    Cabinet("American slant",       AMERICAN_BRIGHT, 4,  0.75, 0.75, 0.33, 0.00),
    Cabinet("German front-loaded",  MID_FORWARD,     4,  0.72, 0.74, 0.32, 0.00),
    Cabinet("deep pair",            HIGH_POWER,      2,  0.74, 0.52, 0.38, 0.00),
)

BASS_CABINETS = (
    Cabinet("eight tens",           BASS_TEN,        8,  0.66, 1.22, 0.41, 0.00),
    Cabinet("four tens",            BASS_TEN,        4,  0.61, 0.64, 0.46, 0.00),
    Cabinet("two twelves",          BASS_TWELVE,     2,  0.53, 0.78, 0.44, 0.00),
    Cabinet("one fifteen",          BASS_FIFTEEN,    1,  0.58, 0.62, 0.42, 0.00),
    Cabinet("two fifteens",         BASS_FIFTEEN,    2,  0.62, 1.05, 0.48, 0.00),
)

HD_CABINETS = (
    Cabinet("HD clean",             METAL_DUST_CAP,  4,  0.76, 0.74, 0.28, 0.30),
    Cabinet("HD fat pair",          BRITISH_CREAMY,  2,  0.76, 0.55, 0.36, 0.00),
    Cabinet("HD horizontal pair",   MID_FORWARD,     2,  0.77, 0.45, 0.36, 0.00),
    Cabinet("HD boutique pair",     BRITISH_HEAVY,   2,  0.74, 0.53, 0.29, 0.20),
    Cabinet("HD British angled",    BRITISH_SCOOPED, 4,  0.76, 0.75, 0.32, 0.00),
    Cabinet("HD British straight",  BRITISH_WOODY,   4,  0.76, 0.75, 0.36, 0.00),
    Cabinet("HD thick plywood",     MID_FORWARD,     4,  0.78, 0.73, 0.40, 0.00),
    Cabinet("HD British combo",     BRITISH_ALNICO,  2,  0.70, 0.54, 0.26, 0.35),
    Cabinet("HD high gain",         MODERN_TIGHT,    4,  0.76, 0.82, 0.37, 0.00),
    Cabinet("HD American combo",    AMERICAN_ALNICO, 1,  0.62, 0.44, 0.24, 0.45),
    Cabinet("HD front-loaded",      CAST_FRAME,      4,  0.72, 0.74, 0.33, 0.00),
    Cabinet("HD compact",           HIGH_POWER,      1,  0.50, 0.47, 0.31, 0.00),
)


@dataclass(frozen=True)
class Microphone:
    lowest: float
    highest: float
    gradient: float  # how much it hears the pressure's slope, which swells the bass up close: 0.5 is a cardioid
    colour: tuple[Bell, ...]


STAGE_DYNAMIC = Microphone(170, 14000, 0.50, (Bell(400, -1.5, 0.8), Bell(5500, 4.5, 0.9)))
LARGE_DYNAMIC = Microphone(110, 16000, 0.50, (Bell(650, -2.0, 0.8), Bell(1600, 1.5, 1.5), Bell(4200, 5.0, 1.3)))
CONDENSER = Microphone(80, 20000, 0.40, (Bell(1500, -1.0, 1.0), Bell(9000, 2.5, 0.7)))
RIBBON = Microphone(130, 12000, 0.72, (Bell(350, 1.0, 0.7), Bell(4500, -1.0, 0.8)))
MICROPHONES = (STAGE_DYNAMIC, LARGE_DYNAMIC, CONDENSER, RIBBON)

# From the cone's axis, in cone radii.
POSITIONS = CENTRE, HALFWAY, EDGE = (0.0, 0.42, 0.85)


class Distance(NamedTuple):
    metres: float  # from the cone
    standard_seconds: float
    hd_seconds: float


DISTANCES = NEAR, MIDDLE, FAR = (Distance(0.07, 0.06, 0.25), Distance(0.18, 0.10, 0.35), Distance(0.55, 0.17, 0.50))


class Take(NamedTuple):
    cabinet: Cabinet
    microphone: Microphone
    position: float
    distance: Distance


FACTORY_TAKES = (
    (Take(Cabinet("sample combo", AMERICAN_BRIGHT, 1, 0.60, 0.45, 0.25, 0.40), CONDENSER, HALFWAY, MIDDLE), 0.040),
    (Take(Cabinet("sample pair", BRITISH_ALNICO, 2, 0.72, 0.53, 0.28, 0.20), RIBBON, CENTRE, NEAR), 0.046),
    (Take(Cabinet("sample stack", MID_FORWARD, 4, 0.77, 0.79, 0.36, 0.00), LARGE_DYNAMIC, HALFWAY, NEAR), 0.050),
    (Take(Cabinet("sample bass", BASS_TEN, 8, 0.66, 1.20, 0.40, 0.00), LARGE_DYNAMIC, CENTRE, NEAR), 0.060),
)


class Room(NamedTuple):
    name: str
    seconds: float  # the impulse's length
    decay_seconds: float  # to -60 dB, in the middle of the spectrum
    mixing_seconds: float  # until single echoes have merged


STUDIO = Room("studio", 0.50, 0.38, 0.030)
FACTORY_ROOMS = (Room("wooden room", 0.76, 0.70, 0.035), Room("recital hall", 1.54, 1.45, 0.080))
