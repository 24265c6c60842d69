#!/usr/bin/env python3
"""Reports every quoted include under src/ that crosses a layer boundary the architecture forbids.

Usage: check_layers.py [SOURCE_ROOT]   (default: the repository's src/)

The layers are the top folders of the source root: Engine (the runtime) includes only itself; SDK includes
Engine; Contents (the game) includes Engine and, of the SDK, only the boundary headers below; App includes
everything. An include is resolved the way the compiler resolves a quoted one: next to the including file,
then from the source root. One that resolves to nothing under the root is a system or third-party header and
no layer's concern.

Prints "file:line: #include "...": rule" for each forbidden include and exits 1 if there is any.
"""

import pathlib
import re
import sys

# The SDK headers the game may include: the game/SDK boundary, kept here and nowhere else.
SDK_BOUNDARY = (
    "SDK/MirtCenter.h",
    "SDK/MirtPreloader.h",
    "SDK/Views/Fader.h",
    "SDK/VuviZaz.h",
)

# The layers each layer may include besides itself, with the rule a forbidden include breaks.
ALLOWED = {
    "Engine": (),
    "SDK": ("Engine",),
    "Contents": ("Engine", "SDK"),
    "App": ("Engine", "SDK", "Contents"),
}
LAYER_NAMES = {"Engine": "the engine", "SDK": "the SDK", "Contents": "the game", "App": "the app"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(relative):
    """The layer a path relative to the source root belongs to, or None outside the layers."""
    parts = relative.parts
    return parts[0] if len(parts) > 1 and parts[0] in ALLOWED else None


def resolve(root, including, name):
    """The included file as a path relative to root, or None when it is not a file under root."""
    for base in (including.parent, root):
        candidate = (base / name).resolve()
        if candidate.is_file():
            try:
                return candidate.relative_to(root)
            except ValueError:
                return None  # found next to the includer but outside the root: not ours
    return None


def rule_broken(source_layer, target):
    """The rule an include of target (relative to root) from source_layer breaks, or None."""
    target_layer = layer_of(target)
    if target_layer is None or target_layer == source_layer:
        return None
    if target_layer not in ALLOWED[source_layer]:
        return f"{LAYER_NAMES[source_layer]} may not include {LAYER_NAMES[target_layer]}"
    if source_layer == "Contents" and target_layer == "SDK" and target.as_posix() not in SDK_BOUNDARY:
        return "the game may include the SDK only through " + ", ".join(SDK_BOUNDARY)
    return None


def violations(root):
    """Yields (file, line number, included name, rule) for every forbidden include under root."""
    for path in sorted(p for p in root.rglob("*") if p.is_file()):
        source_layer = layer_of(path.relative_to(root))
        if source_layer is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1))
            rule = rule_broken(source_layer, target) if target is not None else None
            if rule:
                yield path, number, match.group(1), rule


def main(argv):
    if len(argv) > 2:
        print("usage: check_layers.py [SOURCE_ROOT]", file=sys.stderr)
        return 2
    default_root = pathlib.Path(__file__).resolve().parent.parent / "src"
    given = pathlib.Path(argv[1]) if len(argv) == 2 else default_root
    if not given.is_dir():
        print(f"check_layers: {given} is not a directory", file=sys.stderr)
        return 2
    root = given.resolve()
    found = 0
    for path, number, name, rule in violations(root):
        print(f'{given / path.relative_to(root)}:{number}: #include "{name}": {rule}')
        found += 1
    if found:
        print(f"check_layers: {found} forbidden include(s) under {given}", file=sys.stderr)
        return 1
    print(f"check_layers: no forbidden includes under {given}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
