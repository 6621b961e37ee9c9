"""Writes layout.txt as a C++ header, so that the panels place their controls where the artwork has drawn them.

    python3 places.py <header to write>

It reads the table through layout.py, as the artwork does. A picture is the resource <name>Panel and a strip the
resource <name>Strip of the manifest; a control on the strip "blank" is a display that the panel paints itself.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.dont_write_bytecode = True

import layout  # noqa: E402 (it is found beside this file)

HEADER = """\
// Generated from resources/recipes/panels/layout.txt.
#pragma once

#include "res/Panels.h"
#include "ui/panels/PanelLayout.h"

namespace vyr::panels
{{
// clang-format off
{panels}

inline constexpr const PanelLayout* allLayouts[] {{ {all} }};
// clang-format on
}} // namespace vyr::panels
"""

ROLES = {"onOff", "lamp", "assign", "menu", "channel", "previous", "next", "list"}


def _role(control):
    if match := re.fullmatch(r"lamp:(\d+)=(\d+)", control.name):
        return "indicator", int(match[1]), int(match[2])

    if control.name in ROLES:
        return control.name, 0, 0

    return ("display" if control.strip.name == "blank" else "parameter"), int(control.name), 0


def _number(value):
    """The table's own figure again: it has fewer digits than are lost in the round trip through pixels."""
    return repr(float(f"{value:.10g}"))


def _place(control, picture):
    role, index, lit = _role(control)
    box = control.bounds
    fractions = (box.x / picture.width, box.y / picture.height, box.width / picture.width, box.height / picture.height)
    draw_box = ", ".join(str(int(value)) for value in control.draw_box)
    caption = control.caption.replace("\\", "\\\\").replace('"', '\\"')

    return (
        f"    {{ PlaceRole::{role}, {index}, {lit}, res::{control.strip.name}Strip, "
        f"{', '.join(map(_number, fractions))}, {{ {draw_box} }}, \"{caption}\" }},"
    )


def _panel(panel):
    first = next(iter(panel.pictures.values()))
    pictures = "\n".join(
        f'    {{ "{name}", res::{name}Panel, {int(box.width)}, {int(box.height)} }},'
        for name, box in panel.pictures.items()
    )
    places = "\n".join(_place(control, first) for control in panel.controls.values())

    name = panel.name

    return (
        f"inline constexpr PanelPicture {name}Pictures[] {{\n{pictures}\n}};\n"
        f"inline constexpr ControlPlace {name}Places[] {{\n{places}\n}};\n"
        f'inline constexpr PanelLayout {name}Layout {{ "{name}", {name}Pictures, {name}Places }};\n'
    )


def main(path):
    text = HEADER.format(
        panels="\n".join(_panel(panel) for panel in layout.PANELS),
        all=", ".join(f"&{panel.name}Layout" for panel in layout.PANELS),
    )
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)

    if not path.exists() or path.read_text() != text:
        sibling = path.with_name(path.name + ".new")
        sibling.write_text(text)
        sibling.replace(path)


if __name__ == "__main__":
    main(sys.argv[1])
