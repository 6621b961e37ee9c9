"""The rhythm player's sounds and grooves: a sampled drum kit, six metronome clicks and the drum grooves.

kit.py synthesises the drums, clicks.py the metronome, grooves.py compiles the grooves' grids into MIDI files. Every
family comes out in the order of its ids.
"""

from ..common.sound import flac
from . import clicks, grooves, kit  # noqa: F401


def drum_kit():
    """One sample for each kit note, in the order of the resource ids 183 to 222."""
    for sample in kit.samples_by_resource():
        yield flac(sample, kit.RATE, 16)


def metronome():
    """The six normal clicks, then the six accents."""
    for sample in clicks.samples():
        yield flac(sample, clicks.RATE, 16)


def grooves_from(first_id, last_id):
    """The MIDI files of the grooves whose resource ids lie in the range."""
    for resource in range(first_id, last_id + 1):
        yield grooves.midi_file(resource)
