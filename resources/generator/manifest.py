"""Reads manifest.txt, whose head describes the format."""

from dataclasses import dataclass, field

from .files import RESOURCES

PATH = RESOURCES / "manifest.txt"


class ManifestError(Exception):
    pass


@dataclass(frozen=True)
class Resource:
    ids: range
    is_family: bool
    name: str
    source: str


@dataclass
class Block:
    header: str
    kind: str
    ids: range
    first_plugin_id: int | None
    resources: list[Resource] = field(default_factory=list)


def read():
    blocks = []

    for number, line in enumerate(PATH.read_text().splitlines(), start=1):
        line = line.strip()

        try:
            if line.startswith("["):
                blocks.append(_parse_block(line))
            elif line and not line.startswith("#"):
                _add_resource(blocks, _parse_resource(line))
        except ValueError as error:
            raise ManifestError(f"line {number}: {error}") from error

    return blocks


def _parse_ids(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def _parse_block(line):
    header, kind, ids, plugin = line.strip("[]").split()
    return Block(header, kind, _parse_ids(ids), None if plugin == "-" else int(plugin))


def _parse_resource(line):
    ids, name, source = line.split(maxsplit=2)
    return Resource(_parse_ids(ids), "-" in ids, name, source)


def _add_resource(blocks, resource):
    if not blocks or not set(resource.ids) <= set(blocks[-1].ids):
        raise ValueError(f"{resource.name} lies outside its block")

    for other in (other for block in blocks for other in block.resources):
        if other.name == resource.name or set(other.ids) & set(resource.ids):
            raise ValueError(f"{resource.name} has the name or an id of {other.name}")

    blocks[-1].resources.append(resource)
