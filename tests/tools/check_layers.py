#!/usr/bin/env python3
"""check_layers.py - the module's sources depend only downward, and reach Win32 only where
they may. Exits 1, naming each offending include, when:
  - a file includes a header of a higher layer,
  - a file of the module includes host/, tests/ or bench/,
  - any file but framework/win32.h includes <windows.h>,
  - a module file that is not a Win32 file (*_win32.cpp, *_x86.cpp, framework/win32/) includes
    framework/win32.h or an owner of framework/win32/.
Layers, lowest first: 1 the framework; 2 the module's services; 3 the text routines of
fileinfo/; 4 items/; 5 the routines that build items or answer probes (memory/, probes/, and
the fileinfo/ files that build items); 6 the exports and the module state.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MODULE_DIRS = ("framework", "module", "items", "memory", "probes", "fileinfo")
TOP_OF_MODULE = {"module/dll/exports.cpp", "module/dll/module_state.h", "module/dll/module_state.cpp", "module/dll/dll_main_win32.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp|inc)$")


def includes(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def stem(path):
    return re.sub(r"(_win32|_native|_x86)?\.(cpp|h)$", "", path)


def builds_items(path, sources):
    """A fileinfo/ unit (header and sources together) that includes items/ builds items."""
    unit = [p for p in sources if stem(p) == stem(path)]
    return any(name.startswith("items/") for p in unit for _, name in includes(p))


def layer(path, sources):
    top = path.split("/")[0]
    if top == "framework":
        return 1
    if top == "module":
        return 6 if path in TOP_OF_MODULE else 2
    if top == "fileinfo":
        return 5 if builds_items(path, sources) else 3
    if top == "items":
        return 4
    if top in ("memory", "probes"):
        return 5
    return None


def is_win32_file(path):
    return (path.endswith(("_win32.cpp", "_x86.cpp")) or path.startswith("framework/win32/")
            or path == "framework/win32.h")


def main():
    sources = []
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if SOURCE.search(name):
                sources.append(os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/"))
    faults = []
    for path in sorted(sources):
        own = layer(path, sources)
        for kind, name in includes(path):
            if kind == "<" and name.lower() == "windows.h" and path != "framework/win32.h":
                faults.append("%s includes <windows.h>: include framework/win32.h" % path)
            if own is None or kind != '"':
                continue
            if name.split("/")[0] in ("host", "tests", "bench"):
                faults.append("%s (module) includes %s" % (path, name))
                continue
            if (name == "framework/win32.h" or name.startswith("framework/win32/")) and not is_win32_file(path):
                faults.append("%s is no Win32 file but includes %s" % (path, name))
            if name in sources:
                theirs = layer(name, sources)
                if theirs is not None and theirs > own:
                    faults.append("%s (layer %d) includes %s (layer %d)" % (path, own, name, theirs))
    for fault in faults:
        print(fault)
    print("check_layers: %d sources, %d faults" % (len(sources), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
