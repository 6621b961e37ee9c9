"""The pedals: painted cast boxes, each with its own screen print."""

import math
from dataclasses import dataclass

from . import materials as m
from .design import MAKER, Design
from .knobs import Beaked, Capped, Fluted, Knurled, Skirted, Slider
from .layout import Box
from .svg import (
    GEOMETRIC,
    NARROW,
    SCRIPT,
    SLAB,
    TECHNICAL,
    Font,
    clipped,
    disc,
    group,
    line,
    outline,
    polar,
    polygon,
    rect,
    ring,
    text,
)
from .switches import BranchSwitch, Lamp, Pad, nothing, toggle, treadle

SIDE = 13  # left free for the sockets
EDGE = 9  # where the cast box rolls away


@dataclass(kw_only=True)
class Pedal(Design):
    paint: m.Material
    art: object  # draws the screen print into the box it is given
    title_font: Font
    title_size: float
    title_y: float
    title_x: float = 0  # centred, unless given
    title_turn: float = 0
    title_ink: str = ""
    maker_y: float = 44
    notes: tuple = ()  # further print: words, x, y and size against the captions
    caption_size: float = 21

    def print_area(self):
        return self.box.inset(SIDE, 3).inset(EDGE)

    def body(self):
        shell = self.box.inset(SIDE, 3)
        corner = 30
        plugs = (Box.centred(x, 0.46 * self.box.height, 2 * SIDE - 2, 50) for x in (shell.x, shell.right))

        title = text(self.title, 0, 0, self.title_size, self.title_ink or self.ink, self.title_font)
        place = f"translate({self.title_x or shell.cx} {self.title_y}) rotate({self.title_turn})"
        printed = self.art(shell) + group(title, transform=place)
        printed += (
            text(MAKER, shell.cx, self.maker_y, 17, self.ink, GEOMETRIC._replace(spacing=0.4)) if self.maker_y else ""
        )
        painted = group(
            rect(shell, self.paint.colour, corner),
            clipped(rect(shell, "#000", corner), printed),
            filter=m.grain(self.paint.finish),
        )

        drawing = "".join(m.side_plug(plug) for plug in plugs) + painted + m.lighting(shell, corner, EDGE, 1.25)
        return drawing + m.corner_screws(shell, 27, 7.5) + "".join(self.label(*note) for note in self.notes)


@dataclass(kw_only=True)
class GraphicEq(Pedal):
    def print_for(self, control):
        if not control.caption:
            return ""

        (x, low), (_, high) = self.knob.travel(self.mark(control.name))
        rows = ((low + (high - low) * step / 6, 2.2 if step == 3 else 1) for step in range(7))
        steps = "".join(line([(x - 21, y), (x + 21, y)], self.ink, width, opacity=0.75) for y, width in rows)

        return steps + self.label(
            control.caption.replace(" kHz", "k").replace(" Hz", "").replace("Level", "LEVEL"), x, high - 32
        )


def _none(box):
    return ""


def _rays(colour, y, count=28):
    def art(box):
        wedges = (
            [(box.cx, y), *(polar(box.cx, y, 900, 360 * (index + side) / count) for side in (-0.25, 0.25))]
            for index in range(count)
        )
        return "".join(polygon(wedge, colour) for wedge in wedges)

    return art


def _blades(box):
    return polygon([(0, 560), (box.right + 20, 440), (box.right + 20, 560), (0, 680)], "#15181d") + "".join(
        line([(0, y), (box.right + 20, y - 120)], "#e8512b", width) for y, width in ((550, 7), (690, 7), (704, 3))
    )


def _claws(box):
    def gash(x):
        edge = [
            (x + 150 - 300 * t + 9 * math.sin(40 * t), 300 + 420 * t, 24 * math.sin(math.pi * t))
            for t in (step / 30 for step in range(31))
        ]
        return polygon(
            [(px - width, py) for px, py, width in edge] + [(px + width, py) for px, py, width in edge[::-1]], "#7d0e12"
        )

    return "".join(gash(box.cx + offset) for offset in (-95, 0, 95))


def _hazard(box):
    band = Box(0, 318, box.right + SIDE, 96)
    bars = (
        polygon([(x, band.bottom), (x + 22, band.bottom), (x + 118, band.y), (x + 96, band.y)], "#b6e02a")
        for x in range(-110, 440, 44)
    )
    return rect(band, "#17121f") + "".join(bars) + rect(band.inset(0, 11), "#17121f")


def _beadwork(box):
    def row(y, way, colour):
        return "".join(polygon([(x, y), (x + 22, y + way * 30), (x + 44, y)], colour) for x in range(-14, 440, 44))

    bands = rect(Box(0, 478, 440, 88), "#1c1410") + row(478, -1, "#1c1410") + row(566, 1, "#1c1410")
    return (
        bands
        + "".join(rect(Box(0, y, 440, 4), "#f4e6c6") for y in (482, 558))
        + row(772, -1, "#8c2a14")
        + row(0, 1, "#8c2a14")
    )


def _squeezed_tone(box):
    def wave(y):
        return [
            (box.x + box.width * t, y - 48 * math.sin(34 * t) * (1 - 0.9 * t))
            for t in (step / 300 for step in range(301))
        ]

    return "".join(line(wave(660 + 9 * row), "#8fe0d8", 4, opacity=1 - row / 4) for row in range(4))


def _lightning(box):
    bolt = [(250, 440), (96, 600), (186, 606), (130, 770), (330, 566), (232, 560), (310, 440)]
    return polygon(bolt, "#2a2d33") + outline(box.inset(14), "#f2c230", 2.5, 20)


def _chevrons(box):
    return "".join(
        line(
            [(box.x, y + 110), (box.cx, y), (box.right, y + 110)],
            "#d9480f",
            26,
            opacity=0.9 - 0.22 * row,
            stroke_linejoin="miter",
        )
        for row, y in enumerate(range(470, 700, 56))
    )


def _ripples(box):
    return "".join(
        ring(box.cx, 528, radius, "#5fd3e6", 3, opacity=0.75 - radius / 420) for radius in range(92, 300, 26)
    )


def _fork(box):
    paths = ([(box.cx, 150), (box.cx, 196), (box.cx + side * 32, 226), (box.cx + side * 32, 250)] for side in (-1, 1))
    halves = rect(Box(0, 124, box.cx - 1.5, 400), "#ffffff10") + rect(Box(box.cx + 1.5, 124, box.cx, 400), "#00000028")

    return halves + "".join(
        line(path, colour, 5) + disc(*path[-1], 6, colour) for path, colour in zip(paths, ("#ffb02e", "#45c8ff"))
    )


def _eq_band(box):
    return (
        rect(Box(0, 140, 600, 252), "#1a1d22")
        + rect(Box(0, 136, 600, 4), "#e8512b")
        + line([(107, 156), (107, 378)], "#e8512b", 2)
    )


PEDALS = [
    Pedal(
        picture="tScream",
        title="T-Scream",
        paint=m.Material("#c43a2c"),
        art=_rays("#d4503a", 333),
        ink="#fff1dc",
        font=SLAB,
        caption_size=17,
        title_font=SCRIPT,
        title_size=70,
        title_y=232,
        maker_y=0,
        knob=Fluted("#ece0c4", "#3a1410", 0.72),
        switch=Pad("#b4b8be"),
        lamp=Lamp(("#ffd23c",), 0.32),
        notes=((MAKER, 112, 330, 0.95), ("OVERDRIVE", 410, 330, 0.95)),
    ),
    Pedal(
        picture="edgeDrive",
        title="EDGEDRIVE",
        paint=m.brushed("#b7bcc3"),
        art=_blades,
        ink="#15181d",
        font=TECHNICAL,
        title_font=TECHNICAL._replace(slant=14),
        title_size=56,
        title_y=560,
        title_ink="#f3f5f7",
        title_turn=-16.2,
        knob=Knurled("#303338", "#ff6a3d", 0.72),
        lamp=Lamp(("#ff5a2b",), 0.34),
    ),
    Pedal(
        picture="shreder",
        title="SHREDER",
        paint=m.Material("#161618", m.WRINKLE),
        art=_claws,
        ink="#eceef0",
        font=NARROW._replace(spacing=0.14),
        caption_size=27,
        title_font=NARROW._replace(slant=12),
        title_size=96,
        title_y=545,
        knob=Knurled("#bcc0c6", "#c4141b", 0.74),
        lamp=Lamp(("#ff2a22",), 0.24),
    ),
    Pedal(
        picture="wickedRat",
        title="WICKED RAT",
        paint=m.Material("#4a2a78", m.HAMMERED),
        art=_hazard,
        ink="#e9f7c0",
        font=GEOMETRIC,
        title_font=GEOMETRIC._replace(weight=900, spacing=0.02),
        title_size=54,
        title_y=367,
        title_ink="#b6e02a",
        maker_y=62,
        captions_above=True,
        knob=Capped("#b6e02a", "#17121f", 0.84),
        lamp=Lamp(("#b6ff2e",), 0.7),
        notes=(("DISTORTION", 206, 94, 1.2), ("ACTIVE", 212, 297, 0.7, "end")),
    ),
    Pedal(
        picture="zulus",
        title="ZULUS",
        paint=m.Material("#dd9426"),
        art=_beadwork,
        ink="#1c1410",
        font=SLAB,
        title_font=SLAB._replace(spacing=0.14),
        title_size=70,
        title_y=522,
        title_ink="#f4e6c6",
        maker_y=66,
        knob=Beaked("#1d1a18", "#f4e6c6", 0.74),
        lamp=Lamp(("#ff3524",), 0.46),
    ),
    Pedal(
        picture="vordaDist",
        title="VORDA DS",
        paint=m.Material("#17191d"),
        art=_lightning,
        ink="#f2c230",
        font=TECHNICAL,
        caption_size=19,
        title_font=TECHNICAL._replace(slant=10),
        title_size=54,
        title_y=506,
        maker_y=68,
        knob=Skirted("#1b1c1f", "#f2c230", 0.72, inlay="#d6b148"),
        lamp=Lamp(("#ffc21e",), 0.36),
    ),
    Pedal(
        picture="compressor",
        title="Compressor",
        paint=m.Material("#1f6f78"),
        art=_squeezed_tone,
        ink="#f1f7f3",
        font=GEOMETRIC,
        caption_size=28,
        title_font=SCRIPT,
        title_size=108,
        title_y=438,
        maker_y=46,
        knob=Fluted("#1a1b1d", "#f1f7f3", 0.78),
        lamp=Lamp(("#ff3524",), 0.4),
    ),
    Pedal(
        picture="booster",
        title="BOOSTER",
        paint=m.Material("#eadfc6"),
        art=_chevrons,
        ink="#26201a",
        font=GEOMETRIC,
        caption_size=28,
        title_font=GEOMETRIC._replace(weight=900, slant=10, spacing=0.02),
        title_size=112,
        title_y=392,
        maker_y=742,
        knob=Skirted("#8f2410", "#fff4e0", 0.78),
        lamp=Lamp(("#ff7a1e",), 0.36),
    ),
    Pedal(
        picture="noiseReducer",
        title="NOISE REDUCER",
        paint=m.Material("#2d3642"),
        art=_ripples,
        ink="#e6f4f7",
        font=TECHNICAL,
        caption_size=25,
        title_font=TECHNICAL,
        title_size=58,
        title_y=326,
        maker_y=730,
        knob=Knurled("#b9bdc3", "#14303a", 0.72),
        parts={"1": toggle},
        lamp=Lamp(("#45e0ff",), 0.4),
        notes=(("HARD", 462, 100, 0.85), ("SOFT", 462, 240, 0.85)),
    ),
    GraphicEq(
        picture="guitarEq",
        title="GuitarEQ",
        paint=m.brushed("#aeb3ba"),
        art=_eq_band,
        ink="#e9ecef",
        font=TECHNICAL,
        caption_size=16,
        title_font=TECHNICAL._replace(spacing=0, slant=10),
        title_size=44,
        title_y=98,
        title_x=154,
        title_ink="#1a1d22",
        maker_y=0,
        knob=Slider("#d5d8dc", "#e8512b", cap_width=0.5),
        lamp=Lamp(("#ff5a2b",), 0.5),
    ),
    Pedal(
        picture="splitter",
        title="SPLITTER",
        paint=m.Material("#30363f"),
        art=_fork,
        ink="#eef1f5",
        font=TECHNICAL,
        caption_size=14,
        title_font=TECHNICAL,
        title_size=44,
        title_y=52,
        maker_y=0,
        knob=Capped("#c9cdd3", "#15171b", 0.8),
        captions_above=("2", "5"),
        parts={"0": BranchSwitch("#58e07a"), "3": BranchSwitch("#58e07a")},
        notes=(("A", 46, 174, 2.2), ("B", 342, 174, 2.2), ("BYPASS", 194, 400, 1.1), (MAKER, 194, 456, 1.0)),
    ),
    Pedal(
        picture="volume",
        title="VOLUME",
        paint=m.Material("#8c1f24", m.HAMMERED),
        art=_none,
        ink="#f7ece4",
        font=TECHNICAL,
        caption_size=16,
        title_font=TECHNICAL,
        title_size=30,
        title_y=22,
        title_x=420,
        maker_y=0,
        knob=Slider("#d5d8dc", "#8c1f24", 0.13, 0.8),
        parts={"0": treadle},
        switch=Pad("#b4b8be"),
        lamp=Lamp(("#ffd23c",), 0.5),
        notes=(("PAN  L", 343, 80, 1.0, "end"), ("R", 524, 80, 1.0, "start"), ("ON", 124, 78, 1.0, "end")),
    ),
]

# For tiles only: an effect that has no picture of its own, and one that this version does not know.
PLAIN_PEDALS = {
    name: Pedal(
        picture="compressor",
        title=title,
        paint=m.Material("#6b7078"),
        art=_none,
        ink="#6b7078",
        title_ink="#f1f3f5",
        title_font=GEOMETRIC,
        title_size=230,
        title_y=440,
        maker_y=0,
        knob=Fluted("#1a1b1d", "#f1f3f5", 0.78),
        parts={"assign": nothing, "menu": nothing},
    )
    for name, title in (("general", "FX"), ("unknown", "?"))
}
