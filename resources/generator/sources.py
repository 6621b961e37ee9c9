"""Gets the contents of resources from files and recipes.

A recipe runs again only when its call, its own module or package, or recipes/common has changed. So a recipe reads and
imports nothing else of the project.
"""

import hashlib
import importlib
import pickle
import re
from concurrent.futures import ProcessPoolExecutor

from .files import RESOURCES, write_if_changed
from .manifest import ManifestError

RECIPES = RESOURCES / "recipes"
BUILT = "built:"
CALL = re.compile(r"(\w+)\.(\w+\(.*\))")


def inputs_of(resource):
    """The files that decide a resource's content."""
    call = CALL.fullmatch(resource.source)

    if resource.source.startswith(BUILT):
        return []  # The build knows these.

    if not call:
        return [RESOURCES / resource.source]

    module = call[1]
    paths = [RECIPES / f"{module}.py", *(RECIPES / module).rglob("*"), *(RECIPES / "common").rglob("*")]
    return sorted(path for path in paths if path.is_file() and path.suffix != ".pyc")


def load(resources, cache, built):
    """The content for each id that the resources cover."""
    cache.mkdir(parents=True, exist_ok=True)
    results = {resource: _cache_file(resource, cache) for resource in resources if CALL.fullmatch(resource.source)}
    stale = [resource for resource, path in results.items() if not path.exists()]

    with ProcessPoolExecutor() as pool:
        for resource, made in zip(stale, pool.map(_run_recipe, stale)):
            for outdated in cache.glob(f"{resource.name}-*.made"):
                outdated.unlink(missing_ok=True)

            write_if_changed(results[resource], pickle.dumps(made))

    contents = {}

    for resource in resources:
        if resource in results:
            made = pickle.loads(results[resource].read_bytes())
        elif resource.source.startswith(BUILT):
            made = [path.read_bytes() for path in sorted((built / resource.source.removeprefix(BUILT)).iterdir())]
        else:
            made = [(RESOURCES / resource.source).read_bytes()]

        if len(made) != len(resource.ids):
            raise ManifestError(f"{resource.name} has {len(resource.ids)} ids, but its source gives {len(made)}")

        contents.update(zip(resource.ids, made))

    return contents


def _cache_file(resource, cache):
    digest = hashlib.sha256(resource.source.encode())

    for path in inputs_of(resource):
        digest.update(path.name.encode() + path.read_bytes())

    return cache / f"{resource.name}-{digest.hexdigest()[:16]}.made"


def _run_recipe(resource):
    module, call = CALL.fullmatch(resource.source).groups()
    made = eval(call, vars(importlib.import_module(f"recipes.{module}")))
    return list(made) if resource.is_family else [made]
