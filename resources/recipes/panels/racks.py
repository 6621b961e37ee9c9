"""The rack units: a face plate between two ears, with a name, a lit emblem and a row of knobs."""

import math
from dataclasses import dataclass

from . import materials as m
from .design import MAKER, Design
from .knobs import Capped, Knurled
from .layout import Box
from .svg import GEOMETRIC, TECHNICAL, Font, blurred, clipped, downwards, line, rect, shade, text
from .switches import Lamp, Rocker

EAR = 84
BAND_WIDTH = 4  # of the stripes along the face


def _band_rows(face):
    return face.y + 20, face.bottom - 22


@dataclass(kw_only=True)
class Rack(Design):
    kind: str  # what stands after the name
    face: m.Material
    accent: str
    emblem: object  # gives the lines of the lit picture, within a square from 0 to 1
    font: Font = TECHNICAL
    caption_size: float = 16

    def __post_init__(self):
        super().__post_init__()
        self.switch, self.lamp = Rocker(self.accent), Lamp((self.accent,), 0.55)

    def print_area(self):
        top, bottom = _band_rows(self.box.inset(EAR, 4))
        return Box.between(self.box.x + EAR, top + BAND_WIDTH, self.box.right - EAR, bottom)

    def body(self):
        face = self.box.inset(EAR, 4)
        has_display = "list" in self.panel.controls
        title_x = 650 if has_display else 140
        power = self.mark("onOff")

        drawing = self._ears(self.box) + self._face(face)
        drawing += self._title(title_x, 84, 52, "start")
        drawing += self._emblem(Box.between(1050 if has_display else 840, 50, face.right - 50, 122))
        drawing += self.label("POWER", power.cx, power.bottom + 12, 0.8)

        if has_display:
            drawing += text(MAKER, 140, 84, 19, self.ink, GEOMETRIC._replace(spacing=0.25), "start") + self._vents(
                Box(296, 206, 254, 62)
            )
        else:
            drawing += text(
                MAKER, face.right - 50, face.bottom - 36, 13, self.ink, GEOMETRIC._replace(spacing=0.2), "end"
            )

        return drawing

    def miniature(self):
        view = Box(0, 0, 560, 330)
        face = view.inset(44, 4)
        marks = [Box.centred(face.x + face.width * (0.14 + 0.24 * index), 250, 100, 100) for index in range(4)]
        knobs = "".join(self.knob(mark, position) for mark, position in zip(marks, (0.7, 0.4, 0.6, 0.5)))
        name = text(self.title, face.cx, 68, min(74, 640 / len(self.title)), self.ink, TECHNICAL)

        return (
            view,
            self._ears(view, 22)
            + self._face(face)
            + name
            + self._emblem(Box.between(face.x + 30, 116, face.right - 30, 190))
            + knobs,
        )

    def _ears(self, box, hole_x=38):
        ears = box.inset(0, 6)
        drawing = m.surface(ears, m.brushed("#8f949b"), 8) + m.lighting(ears, 8, 2.5)

        for x in (ears.x + hole_x, ears.right - hole_x):
            for y in (ears.y + 46, ears.bottom - 46):
                slot = Box.centred(x, y, 1.2 * hole_x, 0.56 * hole_x)
                drawing += (
                    rect(slot, "#08080a", slot.radius)
                    + m.hollow(slot, slot.radius, 2)
                    + m.screw(x, y, 0.38 * hole_x, m.BLACKENED)
                )

        return drawing

    def _face(self, face):
        bands = (Box(face.x, y, face.width, BAND_WIDTH) for y in _band_rows(face))
        stripes = "".join(
            rect(band, self.accent) + rect(band.moved(0, -1)._replace(height=1), "#00000080") for band in bands
        )

        return (
            m.shadow(face, 6, 4)
            + m.surface(face, self.face, 6)
            + stripes
            + m.lighting(face, 6, 3.5)
            + m.corner_screws(face.inset(8, 26), 14, 5.5, m.BLACKENED)
        )

    def _title(self, x, y, size, anchor):
        words = f'{self.title}<tspan dx="{0.3 * size}" font-weight="400" font-size="{0.55 * size}">{self.kind}</tspan>'
        return text(words, x, y + 1.5, size, "#00000070", TECHNICAL, anchor) + text(
            words, x, y, size, self.ink, TECHNICAL, anchor
        )

    def _emblem(self, box):
        plot = box.inset(14, 11)
        strokes = [
            [(plot.x + x * plot.width, plot.bottom - y * plot.height) for x, y in stroke] for stroke in self.emblem()
        ]
        trace = lambda colour, width: "".join(line(stroke, colour, width) for stroke in strokes)
        glass = m.raised(box.inset(-4), m.Material("#111214"), 6, 1.5) + rect(
            box, downwards("#060708", shade(self.accent, -0.85)), 3
        )
        light = blurred(3, trace(self.accent, 3.5), opacity=0.8) + trace(shade(self.accent, 0.45), 1.7)

        return (
            glass
            + clipped(rect(box, "#000"), light)
            + rect(box.part(0, 0, 1, 0.42), downwards("#ffffff1c", "#ffffff05"), 3)
            + m.hollow(box, 3, 3)
        )

    def _vents(self, box):
        slots = (Box(box.x + box.width * index / 16, box.y, 7, box.height) for index in range(16))
        return "".join(rect(slot.moved(0, 1.2), "#ffffff48", 3.5) + rect(slot, "#050506", 3.5) for slot in slots)


def _curve(height):
    return [(step / 240, height(step / 240)) for step in range(241)]


def _bars(count, height):
    return [
        [(x, 0.5 - height(x) / 2), (x, 0.5 + height(x) / 2)] for x in (index / (count - 1) for index in range(count))
    ]


def _tail(decay, flutter, depth=0.3):
    """A reverb's envelope, with echoes standing out of it."""
    return lambda: _bars(56, lambda x: math.exp(-decay * x) * (1 - depth * math.sin(flutter * x) ** 2))


def _coil():
    return [
        [
            (0.05 + 0.9 * turn / 400 - 0.04 * math.cos(turn * math.pi / 18), 0.5 + 0.5 * math.sin(turn * math.pi / 18))
            for turn in range(401)
        ]
    ]


def _echoes():
    return [_curve(lambda x: 0.5 + 0.5 * math.sin(150 * x) * math.exp(-2 * x) * math.sin(5 * math.pi * x) ** 8)]


def _two_waves():
    return [_curve(lambda x, rate=rate: 0.5 + 0.5 * math.sin(rate * x)) for rate in (14, 17.5)]


def _notches():
    return [_curve(lambda x: abs(math.cos(11 * x**1.3)) ** 0.6)]


def _impulse():
    return [_curve(lambda x: 0.4 + 0.75 * math.exp(-5 * x) * (math.sin(70 * x) + 0.4 * math.sin(173 * x)) / 1.3)]


def _reverb(name, face, accent, emblem, ink="#eef0f3"):
    # The seven share their knobs and switches, so those have no colour of their own.
    return Rack(
        picture=f"{name.lower()}Reverb",
        title=name.upper(),
        kind="REVERB",
        face=m.brushed(face),
        accent=accent,
        ink=ink,
        emblem=emblem,
        knob=Knurled("#b9bdc3", "#15161a", 0.8),
        captions_above=True,
        parts={"onOff": Rocker("#ffb02e"), "lamp": Lamp(("#ffb02e",), 0.6)},
    )


RACKS = [
    _reverb("Spring", "#2f5b46", "#7dffb0", _coil),
    _reverb("Canyon", "#7a3b22", "#ffb066", _tail(1.6, 16, 0.85)),
    _reverb("Chamber", "#4a3158", "#d9a2ff", _tail(3.2, 40)),
    _reverb("Hall", "#5b1f2c", "#ffc978", _tail(2.0, 23, 0.15)),
    _reverb("Plate", "#b5b9bf", "#4fc3ff", _tail(2.8, 0), "#16202a"),
    _reverb("Room", "#b79f78", "#ff9a4d", _tail(5.5, 61, 0.5), "#2a1d0e"),
    _reverb("Arena", "#1e2c4f", "#7fa8ff", _tail(1.2, 9, 0.45)),
    Rack(
        picture="modDelay",
        title="MOD DLY",
        kind="MODULATED DELAY",
        face=m.brushed("#1c4a52"),
        accent="#45e6d8",
        ink="#eaf7f6",
        emblem=_echoes,
        knob=Capped("#d8dcdf", "#12343a", 0.84),
    ),
    Rack(
        picture="chorus",
        title="CHORUS",
        kind="DUAL",
        face=m.brushed("#3d4f86"),
        accent="#9fd0ff",
        ink="#f0f4fb",
        emblem=_two_waves,
        knob=Capped("#8fb9ea", "#101a33", 0.78),
    ),
    Rack(
        picture="phaser",
        title="PHASE",
        kind="MACHINE",
        face=m.brushed("#2a2530"),
        accent="#ff5fb4",
        ink="#f7eef5",
        emblem=_notches,
        knob=Capped("#d6418f", "#fff0f8", 0.78),
    ),
    Rack(
        picture="impulse",
        title="IR",
        kind="PROCESSOR",
        face=m.brushed("#26282c"),
        accent="#90ee90",
        ink="#e9ece9",
        emblem=_impulse,
        knob=Knurled("#45484e", "#90ee90", 0.86),
    ),
]
