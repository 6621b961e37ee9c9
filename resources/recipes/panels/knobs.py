"""Knobs. Only their outlines and pointers turn: shadows and highlights stay where the light puts them."""

import math
from dataclasses import dataclass

from .layout import Box
from .svg import blurred, disc, downwards, group, line, outwards, polar, polygon, rect, ring, shade


@dataclass(frozen=True)
class Knob:
    colour: str
    pointer: str
    size: float = 0.74  # of the mark, which also has to hold the shadow
    sweep: float = 290

    def angle(self, position):
        return (position - 0.5) * self.sweep

    def __call__(self, mark, position):
        """Drawn with a radius of 100, then put in place."""
        place = f"translate({mark.cx:.2f} {mark.cy:.2f}) scale({self.size * mark.radius / 100:.4f})"
        return group(self.draw(self.angle(position)), transform=place)

    def draw(self, angle):
        raise NotImplementedError

    def _stripe(self, angle, inner, outer, width=9):
        ends = [polar(0, 0, radius, angle) for radius in (inner, outer)]
        return line(ends, "#00000070", width + 3) + line(ends, self.pointer, width)

    def _body(self, light=0.3, dark=-0.6):
        return downwards(shade(self.colour, light), (0.45, self.colour), shade(self.colour, dark))


def _shadow(radius, height):
    return disc(0, height, radius + 12, outwards((0.68, "#000000d0"), (0.86, "#00000058"), "#00000000"))


def _rim(radius, width=3):
    return ring(0, 0, radius, downwards("#ffffffb0", (0.35, "#ffffff18"), (0.7, "#00000030"), "#00000090"), width)


def _gloss(radius):
    return disc(0, 0, radius, outwards("#ffffff48", (0.7, "#ffffff08"), "#ffffff00", cy=0.15, r=0.6))


def _ridges(inner, outer, count, angle):
    """Grooves round a grip, each with the side that faces the light lit."""
    marks = ""

    for index in range(count):
        at = angle + 360 * index / count
        lean = math.sin(math.radians(at))
        width = 2.2 * outer / count
        marks += line([polar(0, 0, radius, at) for radius in (inner, outer)], "#00000078", width)
        marks += line(
            [polar(0, 0, radius, at + math.copysign(130 / count, lean)) for radius in (inner, outer)],
            "#ffffff",
            0.6 * width,
            opacity=0.16 + 0.2 * max(math.cos(math.radians(at)), -0.4),
        )

    return marks


def spun_metal(radius, colour):
    """A face turned on a lathe, which throws the light into two fans."""
    wedges = ""

    for at in range(0, 360, 6):
        fans = math.cos(math.radians(2 * at + 30)) + 0.35 * math.cos(math.radians(6 * at))
        tone = shade(colour, 0.45 * fans if fans > 0 else 0.36 * fans)
        wedges += polygon([(0, 0), polar(0, 0, radius, at), polar(0, 0, radius, at + 9)], tone)

    return wedges + _rim(radius)


@dataclass(frozen=True)
class Skirted(Knob):
    """A ridged grip on a wide skirt, with a metal inlay."""

    inlay: str = "#c3c6ca"

    def draw(self, angle):
        skirt = _shadow(100, 12) + disc(0, 0, 100, self._body(0.22, -0.45)) + _rim(98)
        grip = _shadow(70, 12) + disc(0, 0, 72, self._body()) + _ridges(56, 70, 20, angle) + _rim(71)
        top = disc(0, 0, 53, shade(self.colour, -0.5)) + spun_metal(48, self.inlay)
        dot = line([polar(0, 0, radius, angle) for radius in (18, 46)], "#16171a", 8)

        return skirt + grip + top + dot + self._stripe(angle, 58, 94)


@dataclass(frozen=True)
class Fluted(Knob):
    """Moulded, with hollows for the fingers."""

    flutes: int = 7

    def draw(self, angle):
        def edge(radius):
            depth = lambda at: max(math.sin(math.radians(self.flutes * at / 2)) ** 2 - 0.15, 0) ** 0.8
            return [polar(0, 0, radius * (1 - 0.13 * depth(at)), angle + at) for at in range(0, 360, 3)]

        base = _shadow(98, 14) + disc(0, 0, 100, self._body(0.12, -0.6)) + _rim(99, 2)
        grip = blurred(5, polygon(edge(92), "#000000b0", transform="translate(0 8)"))
        grip += polygon(edge(92), self._body(0.4, -0.55), stroke=downwards("#ffffff90", "#00000060"), stroke_width=2)
        top = disc(0, 0, 68, self._body(0.1, -0.12)) + _rim(68) + _gloss(67)

        return base + grip + top + self._stripe(angle, 24, 86, 10)


@dataclass(frozen=True)
class Knurled(Knob):
    """Solid metal."""

    def draw(self, angle):
        side = _shadow(98, 15) + disc(0, 0, 100, self._body(0.45, -0.7)) + _ridges(88, 98, 44, angle)
        chamfer = disc(0, 0, 86, self._body(0.8, -0.55))

        return side + chamfer + spun_metal(77, self.colour) + self._stripe(angle, 30, 80, 10)


@dataclass(frozen=True)
class Capped(Knob):
    """Soft black rubber under a coloured cap."""

    def draw(self, angle):
        rubber = downwards("#55575c", (0.4, "#222326"), "#0a0a0b")
        side = _shadow(98, 15) + disc(0, 0, 100, rubber) + _ridges(80, 96, 18, angle) + _rim(99, 2)
        cap = disc(0, 0, 73, "#060607") + disc(0, 0, 69, self._body(0.16, -0.25)) + _rim(68) + _gloss(67)

        return side + cap + self._stripe(angle, 20, 92, 11)


@dataclass(frozen=True)
class Beaked(Knob):
    """A pointer bar on a round base."""

    def draw(self, angle):
        def bar(fill, scale=1.0, **attributes):
            half = [(5, -108), (17, -70), (30, -10), (31, 40), (28, 78), (14, 86)]
            points = [(side * x * scale, y * (0.9 + 0.1 * scale)) for side in (1, -1) for x, y in half[::side]]
            turned = [polar(0, 0, math.hypot(x, y), angle + math.degrees(math.atan2(x, -y))) for x, y in points]
            return polygon(turned, fill, stroke_linejoin="round", **attributes)

        base = _shadow(74, 11) + disc(0, 0, 76, self._body(0.25, -0.5)) + _rim(74) + _gloss(74)
        ridge = blurred(6, bar("#000000c0", transform="translate(0 12)"))
        ridge += bar(self._body(0.05, -0.5), stroke=downwards("#ffffff80", "#00000080"), stroke_width=2.5)
        ridge += blurred(2, bar(self._body(0.36, -0.05), 0.62, transform="translate(0 -2)"))

        return base + ridge + self._stripe(angle, 26, 98, 7)


@dataclass(frozen=True)
class Slider:
    """A cap in its slot, along the mark's longer side."""

    colour: str
    pointer: str
    cap_length: float = 0.17  # of the mark
    cap_width: float = 0.72

    def travel(self, mark):
        """The places of the cap's centre at the least and the greatest value."""
        margin = 0.5 * self.cap_length + 0.045

        if mark.height > mark.width:
            return (mark.cx, mark.bottom - margin * mark.height), (mark.cx, mark.y + margin * mark.height)

        return (mark.x + margin * mark.width, mark.cy), (mark.right - margin * mark.width, mark.cy)

    def __call__(self, mark, position):
        start, end = self.travel(mark)
        x, y = (a + (b - a) * position for a, b in zip(start, end))
        length, width = self.cap_length * max(mark.width, mark.height), self.cap_width * 2 * mark.radius
        upright = mark.height > mark.width

        cap = Box.centred(x, y, *((width, length) if upright else (length, width)))
        dish = downwards(
            shade(self.colour, 0.55),
            (0.14, shade(self.colour, 0.15)),
            (0.2, shade(self.colour, -0.45)),
            (0.75, shade(self.colour, 0.18)),
            (0.84, shade(self.colour, -0.3)),
            shade(self.colour, -0.7),
        )
        stripe = Box.centred(x, y, *((width - 2, 2.4) if upright else (2.4, width - 2)))

        slot = group(line([start, end], "#ffffff48", 6.5), transform="translate(0 1)") + line(
            [start, end], "#050506", 6
        )
        return (
            slot + blurred(2, rect(cap.moved(0, 3), "#000000c0", 3)) + rect(cap, dish, 3) + rect(stripe, self.pointer)
        )
