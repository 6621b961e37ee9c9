"""A little vocabulary for writing SVG. Everything is a string; angles are in degrees, clockwise from the top."""

import hashlib
import math
import re
from typing import NamedTuple

_definitions = {}


def element(tag, *children, **attributes):
    def written(value):
        return f"{value:.3f}".rstrip("0").rstrip(".") if isinstance(value, float) else value

    pairs = (f'{name.rstrip("_").replace("_", "-")}="{written(value)}"' for name, value in attributes.items())
    return f"<{tag} {' '.join(pairs)}>{''.join(children)}</{tag}>"


def group(*children, **attributes):
    return element("g", *children, **attributes)


def define(tag, *children, **attributes):
    """A reference to a gradient, pattern, filter or clip, which `definitions` later supplies."""
    name = "d" + hashlib.sha1(element(tag, *children, **attributes).encode()).hexdigest()[:10]
    _definitions[name] = element(tag, *children, id=name, **attributes)
    return f"url(#{name})"


def definitions(drawing):
    """All that the drawing refers to."""
    used = "".join(_definitions[name] for name in sorted(set(re.findall(r"url\(#(\w+)\)", drawing))))
    return element("defs", used) + definitions(used) if used else ""


def document(view, drawing):
    size = " ".join(f"{value:.3f}" for value in view)
    return element("svg", definitions(drawing), drawing, xmlns="http://www.w3.org/2000/svg", viewBox=size)


# Shapes


def rect(box, fill, corner=0, **attributes):
    return element("rect", x=box.x, y=box.y, width=box.width, height=box.height, rx=corner, fill=fill, **attributes)


def outline(box, colour, width, corner=0, **attributes):
    return rect(box, "none", corner, stroke=colour, stroke_width=width, **attributes)


def disc(x, y, radius, fill, **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ring(x, y, radius, colour, width, **attributes):
    return disc(x, y, radius, "none", stroke=colour, stroke_width=width, **attributes)


def _points(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def polygon(points, fill, **attributes):
    return element("polygon", points=_points(points), fill=fill, **attributes)


def line(points, colour, width, **attributes):
    style = {"stroke_linecap": "round", "stroke_linejoin": "round"} | attributes
    return element("polyline", points=_points(points), fill="none", stroke=colour, stroke_width=width, **style)


def polar(x, y, radius, angle):
    return x + radius * math.sin(math.radians(angle)), y - radius * math.cos(math.radians(angle))


def clipped(shape, *children):
    return group(*children, clip_path=define("clipPath", shape))


# Lettering


class Font(NamedTuple):
    family: str
    weight: int = 700
    spacing: float = 0.0  # in ems
    slant: float = 0.0
    cap_height: float = 0.71


SANS = Font("Open Sans", 700, 0.05)
NARROW = Font("Bebas Neue", 700, 0.06, cap_height=0.70)
TECHNICAL = Font("Play", 700, 0.06, cap_height=0.65)
GEOMETRIC = Font("League Spartan", 700, 0.08, cap_height=0.66)
SLAB = Font("Roboto Slab", 700, 0.03)
SCRIPT = Font("Kaushan Script", 400, cap_height=0.62)


def text(words, x, y, size, fill, font=SANS, anchor="middle", **attributes):
    """The capitals are centred on y."""
    style = {"font_family": font.family, "font_weight": font.weight, "letter_spacing": font.spacing * size}
    place = f"translate({x:.2f} {y:.2f}) skewX({-font.slant}) translate(0 {size * font.cap_height / 2:.2f})"

    return element("text", words, transform=place, font_size=size, fill=fill, text_anchor=anchor, **style, **attributes)


# Paint. A colour is "#rrggbb" or "#rrggbbaa".


def shade(colour, amount):
    """Towards white for an amount up to 1, towards black down to -1."""
    channels = [int(colour[index : index + 2], 16) for index in (1, 3, 5)]
    goal = 255 if amount > 0 else 0
    return "#" + "".join(f"{round(value + (goal - value) * abs(amount)):02x}" for value in channels)


def _stops(stops):
    """Each is a colour, for an even spread, or a pair of place and colour."""
    for index, stop in enumerate(stops):
        offset, colour = stop if isinstance(stop, tuple) else (index / (len(stops) - 1), stop)
        yield element("stop", offset=offset, stop_color=colour[:7], stop_opacity=int(colour[7:] or "ff", 16) / 255)


def downwards(*stops):
    return define("linearGradient", *_stops(stops), x2=0, y2=1)


def across(*stops):
    return define("linearGradient", *_stops(stops))


def outwards(*stops, cy=0.5, r=0.5):
    return define("radialGradient", *_stops(stops), cy=cy, r=r)


def tiled(width, height, *children, turned=0):
    size = {"width": width, "height": height, "patternUnits": "userSpaceOnUse"}
    return define("pattern", *children, patternTransform=f"rotate({turned})", **size)


def effect(*primitives, margin=0.0):
    region = {"x": -margin, "y": -margin, "width": 1 + 2 * margin, "height": 1 + 2 * margin}
    return define("filter", *primitives, color_interpolation_filters="sRGB", **region)


def blurred(radius, *children, **attributes):
    return group(*children, filter=effect(element("feGaussianBlur", stdDeviation=radius), margin=0.6), **attributes)
