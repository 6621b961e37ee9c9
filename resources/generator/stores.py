"""Writes each deliverable's store: one file of bytes, and the C++ source that embeds and indexes it."""

import hashlib
import zlib
from dataclasses import dataclass

from . import manifest, sources
from .files import RESOURCES, write_if_changed

COMPRESSION_LEVEL = 5

# The folder that the build's page tool writes; see write_screens.
SCREEN_PICTURES = "quick-start"

SOURCE = """\
// Generated from resources/manifest.txt. The embedded bytes have the SHA-256 {digest}.
#include "base/ResourceStore.h"

asm (R"(
    .pushsection .rodata
    .local vordaResourceBytes
vordaResourceBytes:
    .incbin "{bytes_file}"
    .popsection
)");

extern "C" [[gnu::visibility ("hidden")]] const unsigned char vordaResourceBytes[];

static constexpr cmn::ResourceStore::Entry entries[] {{
{entries}
}};

static constexpr std::int16_t ids[] {{ {ids} }};

constinit const cmn::ResourceStore cmn::linkedResourceStore {{ vordaResourceBytes, entries, ids }};
"""


@dataclass(frozen=True)
class Entry:
    data_size: int
    stored: bytes


RETIRED = Entry(-1, b"")


def write(blocks, folder, cache):
    resources = [resource for block in blocks for resource in block.resources]
    contents = sources.load(resources, cache, folder)
    entries = _pack_all(blocks, contents)

    _write_store(folder / "standalone", entries, {id: id for id in entries})
    _write_store(folder / "plugin", entries, _plugin_ids(blocks))
    _write_stamp(folder / "stores.stamp", resources)


def write_screens(blocks, folder, cache):
    """The standalone program's store without the pictures of its own screens, for the tool that takes them."""
    resources = [
        resource
        for block in blocks
        for resource in block.resources
        if resource.source != sources.BUILT + SCREEN_PICTURES
    ]
    entries = _pack_all(blocks, sources.load(resources, cache, folder))

    _write_store(folder / "screens", entries, {id: id for id in entries})
    _write_stamp(folder / "screens.stamp", resources)


def write_bootstrap(blocks, folder):
    """A store with nothing but the catalogue, for the tools that make other resources."""
    resources = [resource for block in blocks if block.kind == "xml" for resource in block.resources]
    entries = _pack_all(blocks, sources.load(resources, folder, folder))

    _write_store(folder / "bootstrap", entries, {id: id for id in entries})
    _write_stamp(folder / "bootstrap.stamp", resources)


def _pack_all(blocks, contents):
    return {id: _pack(block.kind, contents.get(id, b"")) for block in blocks for id in block.ids}


def _pack(kind, content):
    if kind == "retired":
        return RETIRED

    # Images are decoded in place. And since equal sizes mean "not compressed", a stream of equal size is no use.
    stream = content if kind == "image" or not content else zlib.compress(content, COMPRESSION_LEVEL)
    return Entry(len(content), content if len(stream) == len(content) else stream)


def _plugin_ids(blocks):
    return {
        id: block.first_plugin_id + index
        for block in blocks
        if block.first_plugin_id is not None
        for index, id in enumerate(block.ids)
    }


def _write_store(stem, entries, store_ids):
    if sorted(store_ids.values()) != list(range(1, len(store_ids) + 1)):
        raise manifest.ManifestError(f"the ids of the {stem.name} store do not run from 1 without gaps")

    stored = bytearray()
    rows = []

    for id in sorted(store_ids, key=store_ids.get):
        entry = entries[id]
        rows.append(f"    {{ {len(stored)}, {entry.data_size}, {-1 if entry is RETIRED else len(entry.stored)} }},")
        stored += entry.stored

    write_if_changed(stem.with_suffix(".bin"), bytes(stored))
    source = SOURCE.format(
        digest=hashlib.sha256(stored).hexdigest(),
        bytes_file=stem.with_suffix(".bin").resolve(),
        entries="\n".join(rows),
        ids=", ".join(str(store_ids.get(id, 0)) for id in range(max(entries) + 1)),
    )
    write_if_changed(stem.with_suffix(".cpp"), source)


def _write_stamp(stamp, resources):
    """Tells the build which files to watch."""
    inputs = {manifest.PATH, *(RESOURCES / "generator").glob("*.py")}
    inputs.update(path for resource in resources for path in sources.inputs_of(resource))

    target, *prerequisites = (str(path).replace(" ", "\\ ") for path in [stamp, *sorted(inputs)])
    stamp.with_suffix(".d").write_text(f"{target}: {' '.join(prerequisites)}\n")
    stamp.touch()
