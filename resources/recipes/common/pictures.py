"""Turns SVG drawings into PNG pictures and film strips."""

import struct
import subprocess
import zlib

PNG_HEADER_SIZE = 33  # The signature and the IHDR chunk.


def render(svg, width, height):
    """The PNG of an SVG text, stretched to the given size."""
    command = ["rsvg-convert", f"--width={width}", f"--height={height}"]
    return subprocess.run(command, input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout


def film_strip(frames, width, height):
    """One PNG of the SVG texts from top to bottom, with the frame size in its text chunks.

    The frames become one document, so what they define under an id has to be the same in all.
    """
    total = height * len(frames)
    cells = "".join(
        f'<svg y="{index * height}" width="{width}" height="{height}">{frame}</svg>'
        for index, frame in enumerate(frames)
    )
    png = render(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {total}">{cells}</svg>', width, total)
    keywords = _text_chunk(f"frame_w={width}") + _text_chunk(f"frame_h={height}")
    return png[:PNG_HEADER_SIZE] + keywords + png[PNG_HEADER_SIZE:]


def _text_chunk(keyword):
    data = keyword.encode() + b"\0"
    return struct.pack(">I", len(data)) + b"tEXt" + data + struct.pack(">I", zlib.crc32(b"tEXt" + data))
