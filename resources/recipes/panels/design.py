"""What the designs of all units have in common: the parts on their marks, and the print around them."""

from dataclasses import dataclass, field

from . import switches
from .knobs import Knob, Slider
from .layout import PANELS, Box
from .materials import window
from .measure import text_box
from .svg import SANS, Font, line, polar, text

MAKER = "KORVANE"

# A control that lies this close to the picture's centre line is drawn on it.
CENTRING_PIXELS = 10

KEY_LEGENDS = {"assign": "CTRL", "menu": "MENU", "previous": "<", "next": ">", "list": "="}


@dataclass(kw_only=True)
class Design:
    picture: str  # its name in layout.txt
    title: str
    ink: str
    knob: Knob | Slider
    font: Font = SANS  # of the captions
    caption_size: float = 14
    captions_above: bool | tuple = False  # or the names of the controls whose captions are above
    switch: object = switches.footswitch
    lamp: object = switches.Lamp(("#ff3524",))
    key_colour: str = "#2c2e32"
    parts: dict = field(default_factory=dict)  # for the controls that differ, by their names

    def __post_init__(self):
        self._printed = None
        self.panel = next(panel for panel in PANELS if self.picture in panel.pictures)
        self.box = self.panel.pictures[self.picture]

    def body(self):
        """The unit without its controls and their print."""
        raise NotImplementedError

    def print_area(self):
        """The unit's face, where its words are printed: no edge, band or frame of the unit crosses it."""
        return self.box

    def miniature(self):
        """A view box and a drawing, for the effect's tile in the chain."""
        return self.box, self.assembled()

    def part(self, control):
        if control.name in self.parts:
            return self.parts[control.name]

        if control.name in KEY_LEGENDS:
            return switches.Key(KEY_LEGENDS[control.name], self.key_colour)

        if control.strip.name == "blank":
            return switches.nothing

        return {"onOff": self.switch, "lamp": self.lamp}.get(control.name.split(":")[0], self.knob)

    def mark(self, name):
        control = self.panel.controls[name]
        mark = control.mark
        off_centre = abs(mark.cx - self.box.cx)

        if off_centre < CENTRING_PIXELS and len(control.strip.controls) == 1 and name not in KEY_LEGENDS:
            return Box.centred(self.box.cx, mark.cy, mark.width - 2 * off_centre, mark.height)

        return mark

    def drawing(self):
        return self.body() + "".join(self.print_for(control) for control in self.panel.controls.values())

    def assembled(self):
        """Switched on, with the knobs where a player might have left them."""
        drawing = self.drawing()

        for index, control in enumerate(self.panel.controls.values()):
            position = (
                (0.62, 0.4, 0.75, 0.5)[index % 4] if control.strip.frames > 4 else control.name in ("onOff", "lamp")
            )
            drawing += self.part(control)(self.mark(control.name), position)

        return drawing

    def outline_of(self, control):
        """What is drawn of a control: a knob's body without its shadow, a slider's travel, or another part's mark."""
        part, mark = self.part(control), self.mark(control.name)

        if control.strip.name == "blank":
            return control.bounds

        if isinstance(part, Knob):
            return Box.centred(mark.cx, mark.cy, 2 * part.size * mark.radius, 2 * part.size * mark.radius)

        if isinstance(part, Slider):
            (x, low), (right, high) = part.travel(mark)
            cap = part.cap_length * max(mark.width, mark.height) / 2
            width = part.cap_width * 2 * mark.radius

            if mark.height > mark.width:
                return Box.between(x - width / 2, high - cap, x + width / 2, low + cap)

            return Box.between(x - cap, low - width / 2, right + cap, low + width / 2)

        return mark

    def label(self, words, x, y, scale=1.0, anchor="middle"):
        if self._printed is not None:
            self._printed.append((words, text_box(words, x, y, scale * self.caption_size, self.font, anchor)))

        return text(words, x, y, scale * self.caption_size, self.ink, self.font, anchor)

    def printed(self):
        """The words that the picture prints, each with the box of its capitals."""
        self._printed = []
        self.drawing()
        printed, self._printed = self._printed, None
        return printed

    def print_for(self, control):
        part, mark = self.part(control), self.mark(control.name)

        if control.strip.name == "blank":
            return window(control.bounds)

        if isinstance(part, Knob):
            reach = part.size * mark.radius + 4
            scale = self._knob_scale(part, mark, reach) if control.strip.frames > 4 else ""
            # Below, a caption stands outside the place, whose corner there is left to the controller lamps.
            y = (
                mark.cy - reach - 6 - 0.8 * self.caption_size
                if self.captions_above is True or control.name in (self.captions_above or ())
                else max(mark.cy + reach + 0.8 * self.caption_size, control.bounds.bottom + 0.5 * self.caption_size)
            )
            return scale + self.label(control.caption.upper(), mark.cx, y)

        return ""

    def _knob_scale(self, knob, mark, reach):
        marks = ""

        for step in range(11):
            angle = knob.angle(step / 10)
            length = (0.2 if step % 5 == 0 else 0.11) * min(reach, 36)
            ends = [polar(mark.cx, mark.cy, radius, angle) for radius in (reach, reach + length)]
            marks += line(ends, self.ink, 1.7, stroke_linecap="butt")

        return marks
