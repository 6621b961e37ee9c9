"""Writes the constants through which code names resources."""

from .files import write_if_changed

HEADER = """\
// Generated from resources/manifest.txt.
#pragma once

#include "base/ResourceId.h"

namespace res
{{
{lines}
}}
"""

INVENTORY = """\
struct Item {{ const char* name; const char* kind; bool isInPlugin; cmn::ResourceRange ids; }};

inline const std::initializer_list<Item> inventory {{
{items}
}};"""


def write(blocks, folder):
    for header in {block.header for block in blocks if block.kind != "retired"}:
        constants = [_constant(resource) for block in blocks if block.header == header for resource in block.resources]
        write_if_changed(folder / f"{header}.h", HEADER.format(lines="\n".join(constants)))

    items = [_inventory_item(block, resource) for block in blocks for resource in block.resources]
    write_if_changed(folder / "Inventory.h", HEADER.format(lines=INVENTORY.format(items="\n".join(items))))


def _range(resource):
    return f"{{ {resource.ids.start}, {len(resource.ids)} }}"


def _constant(resource):
    if resource.is_family:
        return f"inline constexpr cmn::ResourceRange {resource.name} {_range(resource)};"

    return f"inline constexpr cmn::ResourceId {resource.name} {{ {resource.ids.start} }};"


def _inventory_item(block, resource):
    is_in_plugin = "false" if block.first_plugin_id is None else "true"
    return f'    {{ "{resource.name}", "{block.kind}", {is_in_plugin}, {_range(resource)} }},'
