import argparse
import sys
from pathlib import Path

from . import headers, manifest, stores


def main():
    parser = argparse.ArgumentParser(prog="generator")
    parser.add_argument("what", choices=["headers", "bootstrap", "screens", "stores"])
    parser.add_argument("folder", type=Path, help="where to write")
    parser.add_argument("--cache", type=Path, help="where the results of recipes are kept; needed for the stores")
    arguments = parser.parse_args()
    arguments.folder.mkdir(parents=True, exist_ok=True)

    try:
        if arguments.what == "headers":
            headers.write(manifest.read(), arguments.folder)
        elif arguments.what == "bootstrap":
            stores.write_bootstrap(manifest.read(), arguments.folder)
        elif arguments.what == "screens":
            stores.write_screens(manifest.read(), arguments.folder, arguments.cache or arguments.folder)
        else:
            stores.write(manifest.read(), arguments.folder, arguments.cache or arguments.folder)
    except manifest.ManifestError as error:
        sys.exit(f"{manifest.PATH}: {error}")


if __name__ == "__main__":
    main()
