"""The knobs, switches, screws and plates of the widget kit, from the drawings beside this file.

The light comes from above. Most pictures are twice the size at which they are shown.
"""

from pathlib import Path
from string import Template

from ..common.pictures import film_strip, render

KNOB_FRAMES = 65  # Odd, so that one frame points straight up.
KNOB_SWEEP = 288  # Degrees, as a JUCE slider turns.


def _drawing(name, **values):
    return Template((Path(__file__).parent / f"{name}.svg").read_text()).substitute(values)


def picture(name, width, height, **values):
    return render(_drawing(name, **values), width, height)


def knob(cap, pointer):
    angles = (KNOB_SWEEP * (frame / (KNOB_FRAMES - 1) - 0.5) for frame in range(KNOB_FRAMES))
    return film_strip([_drawing("knob", angle=angle, cap=cap, pointer=pointer) for angle in angles], 84, 84)


def off_and_on(name, width, height):
    return film_strip([_drawing(name, lit=lit, travel=lit * width * 0.48) for lit in (0, 1)], width, height)


def lever_switch(left_light):
    """The lever to the right and to the left with that side's light lit, then both again with the lights out."""
    frames = [
        _drawing("lever-switch", side=side, left_light=left_light, left=lit * (side < 0), right=lit * (side > 0))
        for lit in (1, 0)
        for side in (1, -1)
    ]
    return film_strip(frames, 194, 50)


def footswitch():
    """On, on under the pointer, on while pressed; then the same three off."""
    frames = [
        _drawing("footswitch", lit=lit, hover=0.12 * (state > 0), travel=2 * (state > 1))
        for lit in (1, 0)
        for state in range(3)
    ]
    return film_strip(frames, 76, 36)


def lamp_bar():
    """Lit above dark."""
    return film_strip([_drawing("lamp-bar", lit=lit) for lit in (1, 0)], 76, 12)
