"""Writes what each picture prints and where each control is drawn, as a C++ header for the tests that check what lies
over the print.

    python3 -m recipes.panels.prints <header to write>   (from resources/)
"""

import sys
from pathlib import Path

from . import DESIGNS

HEADER = """\
// Generated from the panels' artwork.
#pragma once

#include <iterator>

namespace test::panelprint
{{
/** A box in fractions of its picture's width and height. */
struct Box
{{
    double x, y, width, height;
}};

struct Words
{{
    const char* text;
    Box box;
}};

/** What a picture prints, and the outline of each control, in the order of its layout's places. */
struct Picture
{{
    const char* name;
    const Words* words;
    int wordCount;
    const Box* controls;
    int controlCount;
    Box face; // where the words are printed, clear of the unit's edges, bands and frames
    unsigned int ink; // the colour of its captions, as ARGB
}};

// clang-format off
{pictures}

inline constexpr Picture pictures[] {{
{table}
}};
// clang-format on
}} // namespace test::panelprint
"""


def _box(box, picture):
    fractions = (box.x / picture.width, box.y / picture.height, box.width / picture.width, box.height / picture.height)
    return "{ " + ", ".join(f"{value:.6f}" for value in fractions) + " }"


def _argb(colour):
    return f"0xff{colour.lstrip('#')[:6]}"


def _picture(design):
    words = ",\n".join(f'    {{ "{text}", {_box(box, design.box)} }}' for text, box in design.printed())
    controls = ",\n".join(
        f"    {_box(design.outline_of(control), design.box)}" for control in design.panel.controls.values()
    )
    return (
        f"inline constexpr Words {design.picture}Words[] {{\n{words}\n}};\n"
        f"inline constexpr Box {design.picture}Controls[] {{\n{controls}\n}};"
    )


def main(path):
    designs = sorted(DESIGNS.values(), key=lambda design: design.picture)
    text = HEADER.format(
        pictures="\n".join(_picture(design) for design in designs),
        table="\n".join(
            f'    {{ "{d.picture}", {d.picture}Words, (int) std::size ({d.picture}Words), {d.picture}Controls, '
            f"(int) std::size ({d.picture}Controls), {_box(d.print_area(), d.box)}, {_argb(d.ink)} }},"
            for d in designs
        ),
    )
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)

    if not path.exists() or path.read_text() != text:
        path.write_text(text)


if __name__ == "__main__":
    main(sys.argv[1])
