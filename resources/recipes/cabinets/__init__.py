"""Impulse responses of miked cabinets and of rooms, worked out from physical descriptions.

gear.py describes the speakers, boxes and microphones, acoustics.py says what each does to the spectrum, and
impulses.py turns a spectrum into samples. The models find an impulse by its place in a family, so the order of the
loops below is fixed.
"""

import struct
from itertools import product

from ..common.sound import flac
from . import gear
from .impulses import RATE, cabinet_impulse, room_impulse


def standard():
    """By cabinet, position and distance, through the usual dynamic microphone. The bass cabinets come last."""
    cabinets = gear.GUITAR_CABINETS + gear.BASS_CABINETS

    for cabinet, position, distance in product(cabinets, gear.POSITIONS, gear.DISTANCES):
        take = gear.Take(cabinet, gear.STAGE_DYNAMIC, position, distance)
        yield flac(cabinet_impulse(take, distance.standard_seconds), RATE, 24)


def high_definition():
    """By cabinet, microphone, position and distance, long enough for the room to die away."""
    for choice in product(gear.HD_CABINETS, gear.MICROPHONES, gear.POSITIONS, gear.DISTANCES):
        take = gear.Take(*choice)
        yield _impulse_file(cabinet_impulse(take, take.distance.hd_seconds))


def factory_impulses():
    """What a new impulse library holds: four cabinets and two stereo rooms."""
    for take, seconds in gear.FACTORY_TAKES:
        yield flac(cabinet_impulse(take, seconds), RATE, 24)

    for room in gear.FACTORY_ROOMS:
        yield flac(room_impulse(room), RATE, 16)


def _impulse_file(samples):
    """The impulse library's format: samples near full scale, behind the gain that restores their level."""
    gain = abs(samples).max() / 0.99
    return b"KVIR" + struct.pack("<Bf", 4, gain) + flac(samples / gain, RATE, 24)
