"""The artwork of the effect panels: pictures of the units, film strips of their controls, and small pictures for tiles.

layout.txt says where the controls sit. boxes.py, pedals.py and racks.py hold one design for each unit, made from the
shared materials, knobs and switches.
"""

from ..common.pictures import film_strip, render
from . import svg
from .boxes import CABINETS, HEADS
from .layout import STRIPS
from .pedals import PEDALS, PLAIN_PEDALS
from .racks import RACKS

DESIGNS = {design.picture: design for design in HEADS + CABINETS + PEDALS + RACKS}

TILE_PIXELS = 256


def picture(name):
    design = DESIGNS[name]
    return render(svg.document(design.box, design.drawing()), design.box.width, design.box.height)


def tile(name):
    view, drawing = (DESIGNS | PLAIN_PEDALS)[name].miniature()
    scale = TILE_PIXELS / max(view.width, view.height)

    return render(svg.document(view, drawing), round(scale * view.width), round(scale * view.height))


def strip(name):
    """Drawn on the first control that uses it, in its picture's coordinates, and taken back into the frame's."""
    film = STRIPS[name]
    control = film.controls[0]
    design = next(design for design in DESIGNS.values() if design.panel.controls.get(control.name) is control)
    part, mark, drawn = design.part(control), design.mark(control.name), control.drawn_frame

    place = (
        f"scale({film.frame.width / drawn.width} {film.frame.height / drawn.height}) translate({-drawn.x} {-drawn.y})"
    )
    frames = [svg.group(part(mark, index / (film.frames - 1)), transform=place) for index in range(film.frames)]
    frames[0] += svg.definitions("".join(frames))

    return film_strip(frames, film.frame.width, film.frame.height)
