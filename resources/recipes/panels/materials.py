"""Surfaces and the hardware that never moves. The light always comes from above."""

import math
from typing import NamedTuple

from .layout import Box
from .svg import (
    across,
    blurred,
    clipped,
    disc,
    downwards,
    effect,
    element,
    group,
    line,
    outline,
    outwards,
    polar,
    polygon,
    rect,
    ring,
    shade,
    tiled,
)

LIGHT_ELEVATION = 50


class Finish(NamedTuple):
    """The grain of a surface."""

    frequency: str  # across and down, in cycles a pixel
    octaves: int
    relief: float
    gloss: float
    noise: str = "fractalNoise"


VINYL = Finish("0.24 0.26", 2, 0.75, 0.2, "turbulence")
PAINT = Finish("0.75", 1, 0.13, 0.0)
WRINKLE = Finish("0.42", 2, 0.7, 0.12)
HAMMERED = Finish("0.16", 2, 0.6, 0.12)
BRUSHED = Finish("0.002 0.9", 3, 0.24, 0.0)
THREADS = Finish("0.55 0.3", 2, 0.8, 0.0)


class Material(NamedTuple):
    colour: str
    finish: Finish = PAINT
    weave: str = ""  # a pattern laid over the colour
    openings: str = ""  # a pattern that is white where light gets through


def vinyl(colour):
    return Material(colour, VINYL)


def brushed(colour):
    return Material(colour, BRUSHED)


def tweed(colour, thread):
    return Material(colour, THREADS, tiled(7, 3.4, rect(Box(0, 0, 3, 2.7), thread), turned=40))


def cloth(colour, thread, pitch=5.0):
    """A basket weave."""
    strand = Box(0.05 * pitch, 0.14 * pitch, 0.9 * pitch, 0.62 * pitch)
    over = downwards(shade(thread, 0.15), thread, shade(thread, -0.5))
    cell = rect(strand, over, 1) + rect(strand.moved(pitch, pitch), over, 1)
    warp = Box(1.3 * pitch, 0, 0.4 * pitch, pitch)
    cell += rect(warp, shade(thread, -0.45)) + rect(warp.moved(-pitch, pitch), shade(thread, -0.45))

    return Material(colour, THREADS, tiled(2 * pitch, 2 * pitch, cell))


def perforated(colour, pitch=11):
    """Punched steel, each hole catching the light on its lower lip."""
    row = round(pitch * 0.87)
    centres = [(0, 0), (pitch, 0), (pitch / 2, row), (0, 2 * row), (pitch, 2 * row)]
    lips = (disc(x, y + 0.8, 0.37 * pitch, shade(colour, 0.3)) for x, y in centres)

    def holes(fill):
        return "".join(disc(x, y, 0.36 * pitch, fill) for x, y in centres)

    return Material(
        colour, PAINT, tiled(pitch, 2 * row, *lips, holes("#030303")), tiled(pitch, 2 * row, holes("#ffffff"))
    )


def louvred(colour, pitch=16):
    slat = downwards(shade(colour, 0.3), (0.12, colour), (0.6, shade(colour, -0.3)), (0.66, "#000000"), "#050505")
    return Material(colour, BRUSHED, tiled(64, pitch, rect(Box(0, 0, 64, pitch), slat)))


def grain(finish):
    """A filter that lights the finish's bumps, and leaves a flat place its own colour."""
    light = element("feDistantLight", azimuth=270, elevation=LIGHT_ELEVATION)
    flat = math.sin(math.radians(LIGHT_ELEVATION))
    noise = {"type": finish.noise, "baseFrequency": finish.frequency, "numOctaves": finish.octaves}

    return effect(
        element("feTurbulence", seed=7, **noise),
        element("feDiffuseLighting", light, surfaceScale=finish.relief, result="lit"),
        element(
            "feComposite",
            in_="lit",
            in2="SourceGraphic",
            operator="arithmetic",
            k1=1 / flat,
            k2=finish.gloss,
            k4=-finish.gloss * flat,
        ),
        element("feComposite", in2="SourceAlpha", operator="in"),
    )


def surface(box, material, corner=0):
    weave = rect(box, material.weave, corner) if material.weave else ""
    return group(rect(box, material.colour, corner), weave, filter=grain(material.finish))


def _inner_edge(box, corner, colour, width, drop):
    """A soft band along the inside of the box, wider at the top when the drop is positive."""
    frame = outline(box.inset(-2 * width).moved(0, drop), colour, 5 * width, corner + 2 * width)
    return clipped(rect(box, "#000", corner), blurred(0.55 * width, frame))


def lighting(box, corner, edge, shine=1.0):
    """Makes a flat shape a body whose edges roll away over the given width."""
    sheen = group(
        rect(box, downwards("#ffffff26", (0.4, "#ffffff00"), (0.6, "#00000000"), "#00000040"), corner),
        rect(box, outwards("#ffffff20", "#ffffff00", cy=0.1, r=0.7), corner),
        opacity=shine,
    )
    glint = outline(
        box.inset(0.7 * edge),
        downwards("#ffffffb0", (0.07, "#ffffff28"), (0.85, "#ffffff0c"), "#ffffff00"),
        0.45 * edge,
        max(corner - 0.7 * edge, 0),
    )

    return (
        sheen + _inner_edge(box, corner, "#000000a0", edge, -0.45 * edge) + blurred(0.25 * edge, glint, opacity=shine)
    )


def shadow(box, corner, depth):
    return blurred(0.6 * depth, rect(box.moved(0, 0.7 * depth), "#000000a0", corner))


def raised(box, material, corner, edge=2.0, shine=1.0):
    return shadow(box, corner, 1.5 * edge) + surface(box, material, corner) + lighting(box, corner, edge, shine)


def hollow(box, corner, depth):
    """Sinks what has been drawn in the box below its surroundings."""
    lip = outline(box.inset(-0.7), downwards("#000000b0", "#00000040", "#ffffff50"), 1.4, corner)
    return _inner_edge(box, corner, "#000000c0", depth, 0.8 * depth) + lip


def piping(box, colour, corner, width=5.0):
    cord = outline(box, shade(colour, -0.45), width, corner) + outline(
        box.moved(0, -0.12 * width), colour, 0.6 * width, corner
    )
    glint = outline(box.moved(0, -0.2 * width), shade(colour, 0.6), 0.18 * width, corner, opacity=0.8)

    return blurred(1.5, outline(box.moved(0, 2), "#000000b0", width, corner)) + cord + glint


CHROME = downwards("#fbfcfd", (0.3, "#b9bec4"), (0.52, "#4a4e54"), (0.62, "#72777d"), (0.85, "#d5d8dc"), "#85898e")
BLACKENED = downwards("#6b6e73", (0.45, "#26282b"), (0.8, "#131416"), "#303236")


def screw(x, y, radius, metal=CHROME):
    turn = (7 * x + 13 * y) % 90  # no two stand alike
    slots = [[polar(x, y, 0.55 * radius, turn + side + end) for end in (0, 180)] for side in (0, 90)]

    return (
        disc(x, y + 0.2 * radius, 1.25 * radius, outwards((0.7, "#000000b0"), "#00000000"))
        + disc(x, y, radius, metal)
        + disc(x, y, 0.8 * radius, outwards("#ffffff50", "#80808030", cy=0.3))
        + group(*(line(slot, "#ffffff70", 0.26 * radius) for slot in slots), transform="translate(0 0.6)")
        + "".join(line(slot, "#0c0c0d", 0.26 * radius) for slot in slots)
    )


def corner_screws(box, inset, radius, metal=CHROME):
    inner = box.inset(inset)
    return "".join(screw(x, y, radius, metal) for x in (inner.x, inner.right) for y in (inner.y, inner.bottom))


def nut(x, y, radius, metal=CHROME):
    """Six flats, each as bright as it faces the light."""
    corners = [polar(x, y, radius, 12 + 60 * index) for index in range(7)]
    flats = (
        line(corners[index : index + 2], shade("#8b9096", 0.8 * math.cos(math.radians(42 + 60 * index))), 0.08 * radius)
        for index in range(6)
    )

    return (
        disc(x, y + 0.14 * radius, 1.18 * radius, outwards((0.72, "#000000c0"), "#00000000"))
        + polygon(corners, metal)
        + "".join(flats)
        + disc(x, y, 0.83 * radius, downwards("#e6e8ea", "#9a9fa5", "#777b80"), opacity=0.75)
    )


def socket(x, y, radius):
    """For a quarter-inch plug."""
    return (
        nut(x, y, radius)
        + ring(x, y, 0.62 * radius, "#2a2c2f", 0.06 * radius)
        + disc(x, y, 0.56 * radius, downwards("#55595e", "#f0f2f4"))
        + disc(x, y, 0.42 * radius, downwards("#000000", (0.7, "#050505"), "#2c2a26"))
    )


def side_plug(box):
    """A socket's barrel on the side of a pedal, seen from above."""
    return rect(box, CHROME, 2) + rect(box, across("#00000060", "#00000000", "#00000000", "#00000060"), 2)


def window(box):
    """The glass of a display, on which the panel writes in light green."""
    glass = rect(box, outwards("#17301f", "#07110b", r=0.75), 3)
    lines = rect(box, tiled(4, 3, rect(Box(0, 0, 4, 1), "#00000038")))
    glare = rect(box.part(0, 0, 1, 0.42), downwards("#ffffff1c", "#ffffff05"), 3)

    return raised(box.inset(-4), Material("#111214"), 6, 1.5) + glass + lines + glare + hollow(box, 3, 3)
