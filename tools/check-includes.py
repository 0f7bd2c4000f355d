#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the program's includes follow its layers, and prints every one that does not.

    core <- storage <- ui/common <- ui/widgets, ui/charts <- ui/dialogs <- ui/main_window
         <- ui/program_windows.h <- app
    core <- storage <- batch

A file may include its own layer and the layers it points to, never one that points to it;
ui/widgets and ui/charts never include each other; app/ reaches the windows through
ui/program_windows.h alone (and may use ui/common/); core/ and storage/ include no Qt header. Two units (a header and
its sources, by name without the extension) must not include each other, directly or round a
circle. Nothing of ui/ lies directly in ui/ but program_windows.h, resources.qrc and
CMakeLists.txt.

    tools/check-includes.py [ROOT]      ROOT: the source tree (default: this one)

Exits with 1 and one line per fault, or 0 and a one-line summary.
"""

import os
import re
import sys

LAYER_FOLDERS = ("core", "storage", "ui", "app", "batch")
SOURCE_ENDINGS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z0-9]*(/|$)|^qt[a-z0-9]*\.h$")

# Each layer with its rank: a file may include a layer of the same or a lower rank.
RANKS = {
    "core": 0,
    "storage": 1,
    "ui/common": 2,
    "ui/widgets": 3,
    "ui/charts": 3,
    "ui/dialogs": 4,
    "ui/main_window": 5,
    "ui/program_windows.h": 6,
    "app": 7,
}
UI_TOP_LEVEL = {"program_windows.h", "resources.qrc", "CMakeLists.txt"}
# Layers of one rank that must not include each other.
APART = {frozenset({"ui/widgets", "ui/charts"})}


def layer_of(path):
    """The layer of a path relative to the root, or None outside the layers."""
    parts = path.split("/")
    if parts[0] in ("core", "storage", "app", "batch"):
        return parts[0]
    if parts[0] == "ui":
        if len(parts) == 2:
            return "ui/program_windows.h" if parts[1] == "program_windows.h" else "ui"
        return "ui/" + parts[1]
    return None


def sources(root):
    for folder in LAYER_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def includes(root, path):
    """(line number, kind, target) of each include; a quoted target relative to the root."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            if kind == '"':
                beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
                if not os.path.exists(os.path.join(root, target)) and os.path.exists(
                    os.path.join(root, beside)
                ):
                    target = beside.replace(os.sep, "/")
            yield number, kind, target


def layer_fault(source_layer, target_layer, target):
    if source_layer == "batch":
        if target_layer not in ("core", "storage", "batch"):
            return "batch/ reaches only storage/ and core/"
        return None
    if target_layer == "batch":
        return "only batch/ includes batch/"
    if source_layer == "app" and target_layer in ("ui/widgets", "ui/charts", "ui/dialogs",
                                                  "ui/main_window"):
        return "app/ reaches the windows through ui/program_windows.h"
    if source_layer not in RANKS or target_layer not in RANKS:
        return None
    if RANKS[target_layer] > RANKS[source_layer]:
        return f"{source_layer} must not include {target_layer}, which includes it"
    if source_layer != target_layer and frozenset({source_layer, target_layer}) in APART:
        return f"{source_layer} and {target_layer} never include each other"
    return None


def unit_of(path):
    return os.path.splitext(path)[0]


def circles(graph):
    """The units that lie on a circle, as lists (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(graph.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def check(root):
    faults = []
    graph = {}
    files = list(sources(root))
    known = set(files)
    for path in files:
        source_layer = layer_of(path)
        if source_layer == "ui":
            faults.append(f"{path}: lies directly in ui/; it belongs in one of its folders")
        for number, kind, target in includes(root, path):
            where = f"{path}:{number}: #include {target}"
            if kind == "<":
                if source_layer in ("core", "storage") and QT_HEADER.match(target):
                    faults.append(f"{where}: {source_layer}/ includes no Qt header")
                continue
            if target not in known:
                continue
            fault = layer_fault(source_layer, layer_of(target), target)
            if fault:
                faults.append(f"{where}: {fault}")
            if unit_of(target) != unit_of(path):
                graph.setdefault(unit_of(path), set()).add(unit_of(target))
    ui = os.path.join(root, "ui")
    if os.path.isdir(ui):
        for name in sorted(os.listdir(ui)):
            if os.path.isfile(os.path.join(ui, name)) and name not in UI_TOP_LEVEL:
                if not name.endswith(SOURCE_ENDINGS):
                    faults.append(f"ui/{name}: lies directly in ui/; it belongs in one of its folders")
    for circle in circles(graph):
        faults.append("include circle: " + " -> ".join(circle + circle[:1]))
    return files, faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files, faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s) in {len(files)} files")
        return 1
    print(f"the includes of {len(files)} files follow the layers, without a circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
