"""Reads layout.txt, and works out where on a picture each control will really appear."""

from dataclasses import dataclass, field
from functools import cached_property
from pathlib import Path
from typing import NamedTuple


class Box(NamedTuple):
    x: float
    y: float
    width: float
    height: float

    right = property(lambda self: self.x + self.width)
    bottom = property(lambda self: self.y + self.height)
    cx = property(lambda self: self.x + self.width / 2)
    cy = property(lambda self: self.y + self.height / 2)
    radius = property(lambda self: min(self.width, self.height) / 2)

    @staticmethod
    def between(left, top, right, bottom):
        return Box(left, top, right - left, bottom - top)

    @staticmethod
    def centred(cx, cy, width, height):
        return Box(cx - width / 2, cy - height / 2, width, height)

    def inset(self, dx, dy=None):
        return Box.centred(self.cx, self.cy, self.width - 2 * dx, self.height - 2 * (dx if dy is None else dy))

    def moved(self, dx, dy):
        return self._replace(x=self.x + dx, y=self.y + dy)

    def part(self, left, top, right, bottom):
        """Given in fractions of this box."""
        x, y, width, height = self
        return Box.between(x + left * width, y + top * height, x + right * width, y + bottom * height)

    def __and__(self, other):
        x, y = max(self.x, other.x), max(self.y, other.y)
        return Box.between(x, y, min(self.right, other.right), min(self.bottom, other.bottom))


@dataclass
class Strip:
    name: str
    frames: int
    frame: Box
    controls: list["Control"] = field(default_factory=list)

    @cached_property
    def face(self):
        """The part of a frame that none of its controls cuts off."""
        face = self.frame

        for control in self.controls:
            face &= _rescale(control.bounds, control.drawn_frame, self.frame)

        return face


@dataclass
class Control:
    name: str
    strip: Strip
    bounds: Box  # in the picture's pixels, like all places here
    draw_box: Box
    caption: str

    @property
    def drawn_frame(self):
        """Where the whole frame goes, by the rule that the panels draw it with."""
        frame, box = self.strip.frame, self.draw_box
        scale = min(self.bounds.width / frame.width, self.bounds.height / frame.height)
        margin_x = (self.bounds.width - scale * frame.width) / 2 * box.width / frame.width
        margin_y = (self.bounds.height - scale * frame.height) / 2 * box.height / frame.height

        return Box(*(scale * value for value in box)).moved(self.bounds.x + margin_x, self.bounds.y + margin_y)

    @property
    def mark(self):
        """Where the strip's face goes."""
        return _rescale(self.strip.face, self.strip.frame, self.drawn_frame)


@dataclass
class Panel:
    name: str
    pictures: dict[str, Box] = field(default_factory=dict)
    controls: dict[str, Control] = field(default_factory=dict)


def _rescale(box, source, target):
    """The box that is to the target as the given one is to the source."""
    left, top = (box.x - source.x) / source.width, (box.y - source.y) / source.height
    return target.part(left, top, left + box.width / source.width, top + box.height / source.height)


def _add_control(panel, name, strip, words):
    x, y, width, height, *draw_box = map(float, words[:8])
    bounds = next(iter(panel.pictures.values())).part(x, y, x + width, y + height)

    panel.controls[name] = Control(name, strip, bounds, Box(*draw_box), " ".join(words[8:]))
    strip.controls.append(panel.controls[name])


def _read():
    panels, strips = [], {}

    for line in Path(__file__).with_name("layout.txt").read_text().splitlines():
        match line.split("#")[0].split():
            case [heading]:
                panels.append(Panel(heading.strip("[]")))
            case ["picture", name, width, height]:
                panels[-1].pictures[name] = Box(0, 0, int(width), int(height))
            case ["strip", name, frames, width, height]:
                strips[name] = Strip(name, int(frames), Box(0, 0, int(width), int(height)))
            case [name, strip, *words]:
                _add_control(panels[-1], name, strips[strip], words)

    return panels, strips


PANELS, STRIPS = _read()
