import os
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent


def write_if_changed(path, content):
    """Leaves an unchanged file's time alone, so that nothing is rebuilt; never leaves half a file."""
    data = content.encode() if isinstance(content, str) else content

    if not path.exists() or path.read_bytes() != data:
        sibling = path.with_name(f"{path.name}.{os.getpid()}")
        sibling.write_bytes(data)
        sibling.replace(path)
