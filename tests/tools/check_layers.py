#!/usr/bin/env python3
"""check_layers.py [ROOT] - the module's sources depend only downward, and reach Win32 only
where they may. ROOT is the tree to check (by default the one this script lies in).

Each source file's layer is the entry of LAYERS with the longest prefix of its path: the
table decides, nothing is inferred from what a file includes. Exits 1, naming each fault, when
  - a source file lies under no prefix of the table,
  - a file of the module includes a header of a higher layer, or one outside the module
    (host/, tests/, bench/, fuzz/), or a quoted header that is no file of the tree,
  - any file but framework/win32.h includes <windows.h>,
  - a module file that is not a Win32 file (*_win32.cpp, *_x86.cpp, framework/win32/) includes
    framework/win32.h or an owner of framework/win32/.
"""
import os
import re
import sys

OUTSIDE = "outside the module"

# Path prefix, layer (lowest first). The longest matching prefix decides.
LAYERS = (
    ("include/", 1),          # the host SDK header, which includes nothing of ours
    ("framework/", 1),        # the framework and the owners of framework/win32/
    ("module/", 2),           # the module's services: debug log, display texts, install path,
                              # operating-system checks, host entry points
    ("fileinfo/text/", 3),    # the text routines used below items
    ("items/", 4),            # the information item, its lookups, report, builders
    ("memory/", 5),           # the routines that build items or answer probes
    ("probes/", 5),
    ("fileinfo/", 5),
    ("module/dll/", 6),       # the exports, the module state and the DLL entry
    ("host/", OUTSIDE),       # the stand-ins, the tests, the benchmarks and the fuzz targets
    ("tests/", OUTSIDE),      # may include any of the module; the module includes none of them
    ("bench/", OUTSIDE),
    ("fuzz/", OUTSIDE),
)
# Headers the build generates (in its own folder), with their layer.
GENERATED = {"qlnram_version.h": 1}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp|inc)$")


def layer_of(path):
    best = None
    for prefix, layer in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, layer)
    return best[1] if best is not None else None


def is_win32_file(path):
    return (path.endswith(("_win32.cpp", "_x86.cpp")) or path.startswith("framework/win32/")
            or path == "framework/win32.h")


def find_sources(root):
    sources = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if SOURCE.search(name):
                sources.append(os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/"))
    return sorted(sources)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def check(root):
    sources = find_sources(root)
    known = set(sources)
    faults = []
    for path in sources:
        own = layer_of(path)
        if own is None:
            faults.append("%s is in no layer: add its folder to LAYERS in tests/tools/check_layers.py" % path)
            continue
        in_module = own != OUTSIDE
        for kind, name in includes(root, path):
            if kind == "<":
                if name.lower() == "windows.h" and path != "framework/win32.h":
                    faults.append("%s includes <windows.h>: include framework/win32.h" % path)
                continue
            if not in_module:
                continue
            if name in GENERATED:
                theirs = GENERATED[name]
            elif name in known:
                theirs = layer_of(name)
            else:
                faults.append("%s (module) includes \"%s\", which is no file of the tree: name it from the root" % (path, name))
                continue
            if theirs == OUTSIDE:
                faults.append("%s (module) includes %s (%s)" % (path, name, OUTSIDE))
                continue
            if (name == "framework/win32.h" or name.startswith("framework/win32/")) and not is_win32_file(path):
                faults.append("%s is no Win32 file but includes %s" % (path, name))
            if theirs is not None and theirs > own:
                faults.append("%s (layer %d) includes %s (layer %d)" % (path, own, name, theirs))
    return sources, faults


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    sources, faults = check(root)
    for fault in faults:
        print(fault)
    print("check_layers: %d sources, %d faults" % (len(sources), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
