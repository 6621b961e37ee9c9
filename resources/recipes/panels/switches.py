"""Switches, keys and lamps. Like a knob, each draws itself on a mark, at a position from 0 (off) to 1."""

from dataclasses import dataclass

from .knobs import spun_metal
from .layout import Box
from .materials import CHROME, Material, lighting, nut, surface
from .svg import SANS, across, blurred, disc, downwards, group, line, outwards, polygon, rect, ring, shade, text


def footswitch(mark, position):
    x, y, radius = mark.cx, mark.cy, 0.74 * mark.radius
    height = (0.08 if position else 0.16) * radius

    washer = disc(x, y + 1, 1.1 * radius, "#00000060") + disc(x, y, 1.08 * radius, downwards("#d9dbde", "#63666b"))
    collar = disc(x, y, 0.7 * radius, "#1b1c1e") + disc(x, y, 0.66 * radius, CHROME)
    shadow = disc(x, y + height, 0.7 * radius, outwards((0.7, "#000000c0"), "#00000000"))
    cap = disc(0, 0, 100, CHROME) + spun_metal(84, "#a9adb3" if position else "#b8bcc2")

    place = f"translate({x:.2f} {y - height / 2:.2f}) scale({0.0057 * radius:.4f})"
    return washer + nut(x, y, radius) + collar + shadow + group(cap, transform=place)


def toggle(mark, position):
    """A bat handle, up when on."""
    x, y, radius = mark.cx, mark.cy, min(0.36 * mark.width, 0.3 * mark.height)
    tip = y + (-1 if position else 1) * 1.05 * radius

    def handle(fill, drop=0.0):
        sides = [
            (x - 0.17 * radius, y),
            (x - 0.31 * radius, tip + drop),
            (x + 0.31 * radius, tip + drop),
            (x + 0.17 * radius, y),
        ]
        return polygon(sides, fill) + disc(x, tip + drop, 0.31 * radius, fill)

    bush = disc(x, y, 0.6 * radius, CHROME) + disc(x, y, 0.42 * radius, downwards("#050505", "#3a3c40"))
    barrel = across("#33363a", (0.3, "#f6f7f8"), (0.55, "#a4a8ad"), (0.8, "#3d4044"), "#82868b")
    ball = disc(x, tip, 0.31 * radius, outwards("#ffffff", (0.4, "#c3c7cc"), "#3b3e42", cy=0.3, r=0.7))

    return nut(x, y, radius) + bush + blurred(1.6, handle("#00000090", 0.3 * radius)) + handle(barrel) + ball


@dataclass(frozen=True)
class Rocker:
    """Lit from within when it is on."""

    colour: str

    def __call__(self, mark, position):
        frame = mark.inset(0.14 * mark.width, 0.09 * mark.height)
        key = frame.inset(3.5)
        tone = self.colour if position else shade(self.colour, -0.68)
        tilt = [shade(tone, -0.35), (0.48, tone), (0.52, shade(tone, 0.3)), (0.9, shade(tone, 0.05)), shade(tone, -0.6)]

        if not position:
            tilt = [
                shade(tone, 0.4),
                (0.1, shade(tone, 0.16)),
                (0.48, shade(tone, 0.06)),
                (0.52, shade(tone, -0.3)),
                tone,
            ]

        glow = rect(key, outwards("#ffffffa0", self.colour + "00", r=0.55), 2) if position else ""
        marks = line([(key.cx, key.y + 0.18 * key.height), (key.cx, key.y + 0.34 * key.height)], "#ffffffb0", 1.6)
        marks += ring(key.cx, key.y + 0.75 * key.height, 0.075 * key.height, "#ffffffb0", 1.4)

        return _bezel(frame) + rect(key, downwards(*tilt), 2) + glow + marks


@dataclass(frozen=True)
class Pad:
    """A wide key for the foot."""

    colour: str

    def __call__(self, mark, position):
        frame = mark.inset(0.07 * mark.width, 0.13 * mark.height)
        key = frame.inset(3).moved(0, 0.8 if position else -0.6)
        corner = 0.12 * key.height
        tread = key.inset(0.12 * key.width, 0.24 * key.height)
        count = max(round(tread.height / 7), 1)
        ribs = (
            Box.centred(tread.cx, tread.y + tread.height * index / count, tread.width, 2) for index in range(count + 1)
        )

        body = surface(key, Material(shade(self.colour, -0.18 if position else 0)), corner) + lighting(key, corner, 2.2)
        return (
            _bezel(frame, corner + 2)
            + body
            + "".join(rect(rib.moved(0, 1), "#ffffff50", 1) + rect(rib, "#00000090", 1) for rib in ribs)
        )


def _bezel(box, corner=4):
    return blurred(1.2, rect(box.moved(0, 1.5), "#000000a0", corner)) + rect(
        box, downwards("#45474b", (0.1, "#141517"), "#0a0a0b"), corner
    )


@dataclass(frozen=True)
class Key:
    """A small push button with a word or a sign on it."""

    legend: str
    colour: str = "#2c2e32"
    ink: str = "#e4e6e9"

    def __call__(self, mark, position):
        height = min(0.8 * mark.height, 0.44 * mark.width)
        well = Box.centred(mark.cx, mark.cy, 0.88 * mark.width, height)
        key = well.inset(1.4).moved(0, 0.4 if position else -0.4)
        tones = (-0.45, -0.2, -0.1, -0.05) if position else (0.42, 0.1, -0.15, -0.55)
        face = downwards(*((at, shade(self.colour, tone)) for at, tone in zip((0, 0.14, 0.85, 1), tones)))

        lip = rect(well.moved(0, 0.9), "#ffffff40", 0.2 * height)
        return lip + rect(well, "#060607", 0.2 * height) + rect(key, face, 0.15 * height) + self._legend(key)

    def _legend(self, key):
        x, y, size = key.cx, key.cy, 0.26 * key.height

        if self.legend in "<>":
            way = 1 if self.legend == ">" else -1
            return polygon(
                [(x + way * size, y), (x - way * 0.8 * size, y - size), (x - way * 0.8 * size, y + size)], self.ink
            )

        if self.legend == "=":
            return "".join(
                line([(x - 1.5 * size, y + row * size), (x + 1.5 * size, y + row * size)], self.ink, 1.5)
                for row in (-0.9, 0, 0.9)
            )

        return text(self.legend, x, y, min(0.6 * key.height, 0.26 * key.width), self.ink, SANS)


@dataclass(frozen=True)
class Stud:
    """A round push button, too small for a word."""

    colour: str = "#2c2e32"

    def __call__(self, mark, position):
        x, y, radius = mark.cx, mark.cy, 0.86 * mark.radius
        dome = outwards(
            shade(self.colour, 0.1 if position else 0.5), (0.5, self.colour), shade(self.colour, -0.6), cy=0.28, r=0.72
        )

        bezel = (
            disc(x, y + 1, radius + 0.6, "#00000080")
            + disc(x, y, radius, CHROME)
            + disc(x, y, 0.78 * radius, "#050506")
        )
        return bezel + disc(x, y, (0.64 if position else 0.7) * radius, dome)


@dataclass(frozen=True)
class Lamp:
    """A lens in a chrome bezel. With several colours, each has its frame after the dark one."""

    colours: tuple[str, ...]
    size: float = 0.42  # of the mark; the rest is for the glow

    def __call__(self, mark, position):
        x, y, radius = mark.cx, mark.cy, self.size * mark.radius
        lit = round(position * len(self.colours))
        colour = self.colours[max(lit - 1, 0)]

        bezel = disc(x, y + 0.15 * radius, 1.15 * radius, "#00000070") + disc(x, y, radius, CHROME)
        bezel += disc(x, y, 0.8 * radius, "#0a0a0b")
        glint = disc(x, y - 0.32 * radius, 0.24 * radius, outwards("#ffffffd0", "#ffffff00"))

        if not lit:
            return (
                bezel
                + disc(x, y, 0.73 * radius, outwards(shade(colour, -0.55), shade(colour, -0.85), cy=0.7, r=0.7))
                + glint
            )

        lens = disc(
            x, y, 0.75 * radius, outwards("#ffffff", (0.35, shade(colour, 0.55)), (0.7, colour), shade(colour, -0.2))
        )
        glow = disc(x, y, mark.radius, outwards((0.3, colour + "a0"), (0.6, colour + "38"), colour + "00"))
        return bezel + glow + lens + glint


@dataclass(frozen=True)
class BranchSwitch:
    """A footswitch under a lamp that goes out when the branch is bypassed."""

    colour: str

    def __call__(self, mark, position):
        return Lamp((self.colour,))(mark.part(0, 0, 1, 0.3), 1 - position) + footswitch(
            mark.part(0, 0.3, 1, 0.95), position
        )


def treadle(mark, position):
    """Seen from above: as the toe goes down it draws away, and its shadow closes up."""
    lift = 1 - position
    plate = mark.part(0.09, 0.02 + 0.045 * lift, 0.91, 0.965)
    spread = 0.06 * mark.width * lift

    def shape(box, fill, corner, **attributes):
        left, right = box.x + corner, box.right - corner
        points = [
            (left - spread, box.y + corner),
            (right + spread, box.y + corner),
            (right - 0.07 * box.width, box.bottom - corner),
            (left + 0.07 * box.width, box.bottom - corner),
        ]
        return polygon(points, fill, stroke=fill, stroke_width=2 * corner, stroke_linejoin="round", **attributes)

    rubber = plate.inset(17)
    drawing = blurred(4 + 6 * lift, shape(plate.moved(0, 6 + 8 * lift), "#000000", 40), opacity=0.7)
    drawing += shape(plate.moved(0, 3), "#3a3d41", 40) + shape(plate.moved(0, -2), "#f2f4f6", 40)
    drawing += shape(plate, shade("#a3a8ae", 0.25 * position), 40)
    drawing += shape(rubber.inset(-3), "#050506", 29) + shape(rubber, shade("#1c1d20", 0.07 * position), 26)

    for row in range(15):
        depth = (row + 1) / 16
        y = rubber.y + rubber.height * depth ** (1 - 0.12 * lift)
        half = 0.42 * rubber.width + spread * (1 - depth) - 0.07 * rubber.width * depth
        rib = [(rubber.cx - half, y + 7), (rubber.cx, y - 9), (rubber.cx + half, y + 7)]
        drawing += line(rib, "#050506", 16, transform="translate(0 5)")
        drawing += line(rib, shade("#54575d", 0.12 * position), 15, transform="translate(0 -3)") + line(
            rib, "#2b2d31", 15
        )

    return drawing


def nothing(mark, position):
    """For a display, which the panel paints."""
    return ""
