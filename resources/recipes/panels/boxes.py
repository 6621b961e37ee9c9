"""The amplifier heads and the speaker cabinets: covered wooden boxes with a grille and a control plate."""

from dataclasses import dataclass, replace
from typing import NamedTuple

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
    blurred,
    clipped,
    define,
    disc,
    downwards,
    element,
    group,
    line,
    outwards,
    rect,
    shade,
    text,
)
from .switches import Lamp, Pad, Rocker, Stud, toggle

CORNER = 22
WALL = 22  # the thickness of the box's boards
SUNKEN = 4  # the depth of the control plate's edge


class Logo(NamedTuple):
    """Cast letters on the grille."""

    font: Font
    size: float
    colour: str
    x: float = 0.5  # across the grille


@dataclass(kw_only=True)
class Boxed(Design):
    covering: m.Material
    grille: m.Material
    plate: m.Material
    trim: str  # the colour of the piping
    logo: Logo
    plate_rows: tuple[float, float]  # its top and bottom, in pixels
    corners: str = m.BLACKENED
    valves: int = 0  # that glow behind the grille
    speakers: int = 0
    sockets: tuple = ()  # x, y and caption
    notes: tuple = ()  # further print: words, x, y and size against the captions
    switch: object = toggle

    def body(self):
        shell, front, plate = self._shell_box(), self._front(), self._plate_box()

        if plate.cy > front.cy:
            grille = Box.between(front.x, front.y, front.right, plate.y - 12)
        else:
            grille = Box.between(front.x, plate.bottom + 12, front.right, front.bottom)

        drawing = (
            self._shell(shell)
            + self._grille(grille, self.logo, self.speakers)
            + self._plate(plate)
            + m.corner_screws(plate, 10, 4)
        )
        drawing += "".join(m.socket(x, y, 19) + self.label(words, x, y + 32, 0.85) for x, y, words in self.sockets)

        return drawing + "".join(self.label(*note) for note in self.notes)

    def print_area(self):
        return self._plate_box().inset(SUNKEN)

    def _shell_box(self):
        return Box.between(3, 13, self.box.right - 3, self.box.bottom - 11)

    def _front(self):
        return self._shell_box().inset(WALL + 2, WALL - 2)

    def _plate_box(self):
        return Box.between(self._front().x, self.plate_rows[0], self._front().right, self.plate_rows[1])

    def miniature(self):
        """Stubbier than the real thing, which would be a sliver in a square tile."""
        view = Box(0, 0, 520, 500 if self.speakers else 330)
        shell = Box.between(3, 13, view.right - 3, view.bottom - 11)
        front = shell.inset(WALL)
        logo = self.logo._replace(size=0.78 * self.logo.size, x=0.5)

        if self.speakers:
            return view, self._shell(shell) + self._grille(front, logo, self.speakers // 2, self.speakers // 2)

        plate, grille = front.part(0, 0.64, 1, 1), front.part(0, 0, 1, 0.59)

        if self.plate_rows[0] < self.box.cy:
            plate, grille = front.part(0, 0, 1, 0.36), front.part(0, 0.41, 1, 1)

        marks = [Box.centred(plate.x + plate.width * (0.26 + 0.2 * index), plate.cy, 96, 96) for index in range(4)]
        knobs = "".join(self.knob(mark, position) for mark, position in zip(marks, (0.7, 0.4, 0.6, 0.5)))
        lamp = Lamp(self.lamp.colours[:1])(Box.centred(plate.x + 42, plate.cy, 70, 70), 1)

        return view, self._shell(shell) + self._grille(grille, logo) + self._plate(plate) + knobs + lamp

    def _shell(self, shell):
        feet = (Box.centred(shell.x + shell.width * at, shell.bottom, 76, 20) for at in (0.12, 0.88))
        strap = Box.centred(shell.cx, shell.y, 250, 21)
        mounts = (Box.centred(x, shell.y + 1, 46, 20) for x in (strap.x, strap.right))

        drawing = "".join(rect(foot, downwards("#000000", (0.7, "#26272a"), "#101012"), 6) for foot in feet)
        drawing += rect(strap, downwards("#55575b", (0.15, "#202124"), (0.5, "#0b0b0c")), 10)
        drawing += "".join(rect(mount, self.corners, 7) for mount in mounts)
        drawing += m.surface(shell, self.covering, CORNER) + m.lighting(shell, CORNER, 7, 0.7)

        return drawing + "".join(self._corner(shell, right, low) for right in (0, 1) for low in (0, 1))

    def _corner(self, shell, right, low):
        x, y = (shell.right if right else shell.x), (shell.bottom if low else shell.y)
        dx, dy = 1 - 2 * right, 1 - 2 * low
        at = lambda across, down: f"{x + dx * across:.1f} {y + dy * down:.1f}"
        path = (
            f"M{at(-1, 20)} Q{at(-1, -1)} {at(20, -1)} L{at(50, -1)} Q{at(54, 14)} {at(38, 15)} "
            f"Q{at(16, 16)} {at(15, 38)} Q{at(14, 54)} {at(-1, 50)} Z"
        )

        shadow = clipped(
            rect(shell, "#000", CORNER),
            blurred(2, element("path", d=path, fill="#000000c0", transform="translate(0 2)")),
        )
        metal = element("path", d=path, fill=self.corners, stroke=downwards("#ffffff70", "#00000090"), stroke_width=1)
        return (
            shadow
            + metal
            + m.screw(x + dx * 40, y + dy * 7, 3.4, self.corners)
            + m.screw(x + dx * 7, y + dy * 40, 3.4, self.corners)
        )

    def _grille(self, box, logo, speaker_columns=0, speaker_rows=1):
        behind = self._valves(box) + self._speakers(box, speaker_columns, speaker_rows)
        drawing = m.surface(box, self.grille, 9) + clipped(rect(box, "#000", 9), behind)
        drawing += rect(box, downwards("#ffffff0c", "#00000048"), 9) + m.hollow(box, 9, 8) + m.piping(box, self.trim, 9)

        return drawing + self._logo(box.x + logo.x * box.width, box.cy, logo.size)

    def _valves(self, box):
        """Their heaters, seen through the holes."""
        if not self.valves:
            return ""

        places = (box.x + box.width * (index + 0.5) / self.valves for index in range(self.valves))
        ember = outwards("#ffe2a0", (0.16, "#ff9a2a"), (0.42, "#d8440090"), (0.7, "#90200030"), "#90200000")
        glow = (element("ellipse", cx=x, cy=box.bottom - 44, rx=62, ry=104, fill=ember) for x in places)

        return group(*glow, mask=define("mask", rect(box, self.grille.openings)))

    @staticmethod
    def _speakers(box, columns, rows):
        """The cones, just seen through the cloth."""
        if not columns:
            return ""

        radius = min(0.43 * box.width / columns, 190 if rows == columns else 145)
        cone = outwards(
            "#00000020",
            (0.26, "#00000040"),
            (0.3, "#000000b0"),
            (0.8, "#00000060"),
            (0.86, "#00000090"),
            (0.97, "#000000a0"),
            "#00000000",
        )
        xs = [box.x + box.width * (column + 0.5) / columns for column in range(columns)]
        ys = [box.y + max(box.height * (row + 0.5) / rows, radius) for row in range(rows)]

        return group(*(disc(x, y, radius, cone) for x in xs for y in ys), opacity=0.62)

    def _logo(self, x, y, size):
        font, colour = self.logo.font, self.logo.colour
        polish = downwards(shade(colour, 0.75), (0.42, colour), (0.56, shade(colour, -0.35)), shade(colour, 0.3))
        y -= 0.08 * size

        def cast(words, y, size, font):
            depth = 0.04 * size
            edge = {"stroke_linejoin": "round", "stroke_width": 1.5 * depth}
            shadow = blurred(
                1.2 * depth, text(words, x, y + 2 * depth, size, "#000", font, stroke="#000", stroke_width=3 * depth)
            )
            side = text(words, x, y + 0.7 * depth, size, "#000", font, stroke=shade(colour, -0.7), **edge)
            return (
                shadow
                + side
                + text(words, x, y - 0.7, size, shade(colour, 0.8), font)
                + text(words, x, y, size, polish, font)
            )

        return cast(self.title, y, size, font) + cast(MAKER, y + 0.5 * size + 12, 16, GEOMETRIC._replace(spacing=0.55))

    def _plate(self, box):
        sheen = rect(box, downwards("#ffffff1e", (0.5, "#ffffff00"), "#00000038"), 4)
        sheen += rect(box, outwards("#ffffff1c", "#ffffff00", cy=0.2, r=0.55), 4)

        return m.surface(box, self.plate, 4) + sheen + m.hollow(box, 4, SUNKEN)

    def print_for(self, control):
        part, mark = self.part(control), self.mark(control.name)

        if isinstance(part, Slider):
            (x, low), (_, high) = part.travel(mark)
            steps = "".join(
                line([(x + side * 9, y), (x + side * 17, y)], self.ink, 1.5)
                for y in (low, (low + high) / 2, high)
                for side in (-1, 1)
            )
            return steps + self.label(control.caption.upper(), x, mark.y - 10, 0.76)

        return super().print_for(control)


def _studs(colour):
    return {name: Stud(colour) for name in ("assign", "menu")}


HEADS = [
    Boxed(
        picture="jcClean",
        title="JcClean",
        covering=m.vinyl("#27455c"),
        grille=m.cloth("#2a2f36", "#b4bcc4", 3.5),
        plate=m.brushed("#c9cdd2"),
        trim="#e9ecef",
        corners=m.CHROME,
        ink="#182a38",
        font=GEOMETRIC,
        caption_size=15,
        logo=Logo(GEOMETRIC._replace(weight=800, spacing=0.02, slant=10), 84, "#e8f0f6", 0.17),
        plate_rows=(62, 214),
        knob=Skirted("#1d2a35", "#f2f5f7", 0.86),
        switch=Rocker("#38b6ff"),
        lamp=Lamp(("#38b6ff",), 0.6),
        sockets=((88, 140, "INPUT"),),
        notes=(
            ("PREAMP", 370, 84, 0.9),
            ("POWER AMP", 859, 84, 0.9),
            ("POWER", 1278, 112, 0.8),
            ("STUDIO", 1094, 136, 1.2),
            ("CLEAN", 1094, 158, 1.2),
        ),
    ),
    Boxed(
        picture="pvNum",
        title="PV NUM",
        covering=m.vinyl("#232427"),
        grille=m.perforated("#3a3d42", 12),
        plate=m.brushed("#7c2a14"),
        trim="#d9682a",
        ink="#ffe9d2",
        font=TECHNICAL,
        caption_size=15,
        logo=Logo(TECHNICAL._replace(slant=12), 100, "#f08a3c"),
        plate_rows=(208, 350),
        valves=6,
        knob=Knurled("#3b3d42", "#ffb070", 0.68),
        lamp=Lamp(("#ffa51e",), 0.7),
        parts=_studs("#1f2023"),
        sockets=((1250, 272, "INPUT"),),
        notes=(
            ("POWER", 106, 316, 0.85),
            ("CTRL", 186, 228, 0.75),
            ("MENU", 186, 306, 0.75),
            ("HIGH GAIN", 1110, 284, 1.45),
            ("120 WATTS", 1110, 308, 0.85),
        ),
    ),
    Boxed(
        picture="comet",
        title="Comet",
        covering=m.vinyl("#2b2350"),
        grille=m.cloth("#0c0b12", "#3d3a52", 4),
        plate=m.brushed("#c4a862"),
        trim="#e2c67e",
        corners=m.CHROME,
        ink="#231b3f",
        font=SLAB,
        logo=Logo(SCRIPT, 120, "#ecd08a"),
        plate_rows=(222, 362),
        knob=Skirted("#17151f", "#f6ecd0", 0.7, inlay="#d2b670"),
        switch=Rocker("#ffb42e"),
        sockets=((118, 284, "INPUT"),),
        notes=(("POWER", 1251, 338, 0.85), ("LEAD", 1022, 276, 1.7), ("ONE HUNDRED", 1022, 302, 0.85)),
    ),
    Boxed(
        picture="bogdan",
        title="BOGDAN",
        covering=m.vinyl("#1f3d2e"),
        grille=m.cloth("#241c10", "#a88d5c", 5),
        plate=m.Material("#e7dcc0"),
        trim="#e7dcc0",
        ink="#20382a",
        font=SLAB,
        logo=Logo(SLAB._replace(spacing=0.12), 88, "#f3ead2"),
        plate_rows=(228, 356),
        knob=Beaked("#1b1c1d", "#f5efdc", 0.62),
        lamp=Lamp(("#ff3524",), 0.78),
        parts=_studs("#1f3d2e"),
        captions_above=True,
        sockets=((1250, 294, "INPUT"),),
        notes=(("POWER", 103, 330, 0.85), ("CTRL", 1057, 268, 0.85), ("MENU", 1152, 268, 0.85)),
    ),
    Boxed(
        picture="pantera",
        title="PANTERA",
        covering=m.vinyl("#18181a"),
        grille=m.louvred("#55585d"),
        plate=m.Material("#141416", m.WRINKLE),
        trim="#b3161c",
        ink="#e9eaec",
        font=NARROW._replace(spacing=0.12),
        caption_size=19,
        logo=Logo(NARROW._replace(slant=14, spacing=0.1), 120, "#d8232a"),
        plate_rows=(212, 360),
        knob=Knurled("#b9bdc3", "#c4141b", 0.84),
        switch=Rocker("#ff2a22"),
        parts=_studs("#8f1418"),
        sockets=((1240, 270, "INPUT"),),
        notes=(
            ("POWER", 132, 328, 0.85),
            ("CTRL", 242, 254, 0.8, "start"),
            ("MENU", 242, 289, 0.8, "start"),
            ("SOLID", 1112, 262, 1.6),
            ("STEEL", 1112, 292, 1.6),
        ),
    ),
    Boxed(
        picture="fourteen",
        title="Fourteen Cali",
        covering=m.vinyl("#d8cdb2"),
        grille=m.cloth("#1c0f0c", "#7a3a2c", 4),
        plate=m.brushed("#1f4f5a"),
        trim="#2f7785",
        corners=m.CHROME,
        ink="#f3ecd8",
        font=GEOMETRIC,
        caption_size=15,
        logo=Logo(SCRIPT, 88, "#f6efdc"),
        plate_rows=(214, 361),
        knob=Fluted("#e9dfc6", "#1b2f35", 0.88),
        lamp=Lamp(("#ff3524", "#2f9dff"), 0.5),
        parts={"channel": toggle},
        sockets=((1250, 280, "INPUT"),),
        notes=(
            ("POWER", 253, 338, 0.75),
            ("BLUE", 324, 338, 0.75),
            ("RED", 324, 251, 0.75),
            ("TWO", 1150, 274, 1.2),
            ("CHANNELS", 1150, 296, 0.9),
        ),
    ),
    Boxed(
        picture="megaBlack",
        title="MEGA BLACK",
        covering=m.vinyl("#151517"),
        grille=m.perforated("#1e1f22", 8),
        plate=m.brushed("#26272b"),
        trim="#6d7076",
        ink="#c9f24a",
        font=TECHNICAL,
        caption_size=14,
        logo=Logo(GEOMETRIC._replace(weight=900, spacing=0.03), 84, "#aeb3ba"),
        plate_rows=(238, 370),
        valves=4,
        knob=Capped("#2a2c30", "#c9f24a", 0.66),
        switch=Pad("#4a4d53"),
        lamp=Lamp(("#b6ff2e",), 0.6),
        captions_above=True,
        sockets=((1205, 312, "INPUT"),),
        notes=(("POWER", 160, 266, 1.0), ("EXTREME", 365, 300, 1.4), ("GAIN", 365, 324, 1.4)),
    ),
]

_SELECTOR = Beaked("#1b1c1e", "#f0f1f3", 0.66, 110)

CABINETS = [
    Boxed(
        picture="cabinet",
        title="Cabinet",
        covering=m.tweed("#c9a35c", "#6f5224"),
        grille=m.cloth("#170d08", "#5b3a26", 4),
        plate=m.brushed("#2e2520"),
        trim="#d9c79a",
        corners=m.CHROME,
        ink="#f0e2bf",
        font=SLAB,
        logo=Logo(SCRIPT, 66, "#ecdcae"),
        plate_rows=(48, 210),
        speakers=2,
        knob=Fluted("#e6dabb", "#3a281c", 0.72),
        switch=Rocker("#ffab2e"),
        parts={name: Slider("#d8cdb0", "#3a281c", 0.26, 0.6) for name in "12"},
        notes=(
            ("ON", 105, 174, 0.85),
            ("MICROPHONE", 562, 76, 0.95),
            ("GUITAR", 1222, 116, 1.4),
            ("IRs CAB", 1222, 142, 1.4),
        ),
    ),
    Boxed(
        picture="hdCabinet",
        title="CABINET HD",
        covering=m.vinyl("#202124"),
        grille=m.cloth("#0e0e10", "#6d7077", 4),
        plate=m.brushed("#2c3038"),
        trim="#c7cbd1",
        ink="#e6e9ee",
        font=TECHNICAL,
        logo=Logo(TECHNICAL, 72, "#d3d8df"),
        plate_rows=(52, 206),
        speakers=4,
        knob=Knurled("#b9bdc3", "#15161a", 0.76),
        lamp=Lamp(("#58e07a",), 0.72),
        parts={
            "1": replace(_SELECTOR, sweep=130),
            "2": replace(_SELECTOR, sweep=88),
            "3": replace(_SELECTOR, sweep=88),
        },
        notes=(("ON", 108, 174, 0.85), ("HD", 1254, 120, 3.0), ("IRs CAB", 1254, 154, 0.9)),
    ),
]
