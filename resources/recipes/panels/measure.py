"""The extent of printed words, from the metrics of the fonts that the pictures are drawn with."""

import functools
import subprocess

from .layout import Box


@functools.cache
def _metrics(font):
    from fontTools.ttLib import TTFont  # only the checks of the print need it

    style = "bold" if font.weight >= 700 else "regular"
    command = ["fc-match", "--format=%{file}", f"{font.family}:{style}"]
    face = TTFont(subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True).stdout)
    return face.getBestCmap(), face["hmtx"].metrics, face["head"].unitsPerEm


def width(words, size, font):
    characters, advances, units = _metrics(font)
    em = sum(advances[characters.get(ord(letter), ".notdef")][0] for letter in words) / units
    return size * (em + font.spacing * max(len(words) - 1, 0))


def text_box(words, x, y, size, font, anchor="middle"):
    """Where the capitals of words printed as svg.text prints them lie."""
    extent = width(words, size, font)
    left = {"start": x, "middle": x - extent / 2, "end": x - extent}[anchor]
    return Box(left, y - size * font.cap_height / 2, extent, size * font.cap_height)
