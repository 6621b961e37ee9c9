"""The share services' icons: plain lettered tiles, one for each service in alphabetical order of the names.

The program's table of services lists the same names. The fifth tile is a JPEG, the others are PNG.
"""

import subprocess
import zlib

from ..common.pictures import render

SIZE = 96

SERVICES = [
    "GMail", "Yahoo", "GoogleBookmarks", "Facebook", "Reddit", "Twitter", "LinkedIn", "Tumblr", "Pinterest",
    "Blogger", "LiveJournal", "EverNote", "AddThis", "VK", "OKru", "XING", "Skype", "Telegram", "GetPocket",
    "HackerNews", "Digg", "Buffer", "FlipBoard", "InstaPaper", "SurfingBird", "Flattr", "Diaspora", "QZone",
    "Weibo", "Douban",
]  # fmt: skip

JPEG_TILE = 5  # The resource id, counted from 1.

# Dark enough under white letters, and far enough apart that neighbours in the grid differ.
COLOURS = ["#c0392b", "#2c6fbb", "#1e8449", "#8e44ad", "#b9770e", "#117a8b", "#a93226", "#34495e", "#6c3483",
           "#196f3d"]  # fmt: skip


def letters(name, taken=()):
    """The first letter and the next capital, or else the first later letter that no earlier tile has used with it."""
    capitals = [c for c in name[1:] if c.isupper()]
    if capitals:
        return name[0] + capitals[0]
    return next(name[0] + c for c in name[1:] if name[0] + c not in taken)


def tile(text, colour):
    size = 38
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}">
  <rect width="{SIZE}" height="{SIZE}" fill="{colour}"/>
  <rect x="3" y="3" width="{SIZE - 6}" height="{SIZE - 6}" fill="none" stroke="#ffffff" stroke-opacity="0.35"
        stroke-width="2"/>
  <text x="{SIZE / 2}" y="{SIZE / 2 + size * 0.36:.1f}" font-family="Open Sans" font-weight="700"
        font-size="{size}" fill="#ffffff" text-anchor="middle">{text}</text>
</svg>"""


def tiles():
    taken = []
    for index, name in enumerate(sorted(SERVICES, key=str.lower)):
        taken.append(letters(name, taken))
        png = render(tile(taken[-1], COLOURS[index % len(COLOURS)]), SIZE, SIZE)
        yield _jpeg(png) if index + 1 == JPEG_TILE else png


def _jpeg(png):
    return subprocess.run(["cjpeg", "-quality", "92"], input=_ppm(png), stdout=subprocess.PIPE, check=True).stdout


def _ppm(png):
    """The colour of an 8-bit RGB or RGBA PNG without interlace, as rsvg-convert writes them, without its alpha."""
    chunks, offset, data = {}, 8, b""
    while offset < len(png):
        length = int.from_bytes(png[offset : offset + 4], "big")
        kind = png[offset + 4 : offset + 8]
        body = png[offset + 8 : offset + 8 + length]
        if kind == b"IDAT":
            data += body
        else:
            chunks[kind] = body
        offset += 12 + length

    header = chunks[b"IHDR"]
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    assert header[8] == 8 and header[9] in (2, 6) and header[12] == 0, "not 8-bit RGB or RGBA without interlace"
    bpp = 3 if header[9] == 2 else 4

    raw, stride, rows, previous = zlib.decompress(data), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up, corner = previous[x], previous[x - bpp] if x >= bpp else 0
            line[x] = (line[x] + _predict(kind, left, up, corner)) & 0xFF
        rows.append(line)
        previous = line

    pixels = b"".join(bytes(row[i] for i in range(len(row)) if i % bpp != 3) for row in rows)
    return f"P6 {width} {height} 255\n".encode() + pixels


def _predict(kind, left, up, corner):
    if kind == 0:
        return 0
    if kind == 1:
        return left
    if kind == 2:
        return up
    if kind == 3:
        return (left + up) // 2
    estimate = left + up - corner
    nearest = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up), (abs(estimate - corner), 2, corner))
    return nearest[2]
