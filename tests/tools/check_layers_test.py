#!/usr/bin/env python3
"""check_layers_test.py - the layer check fails on a copy of the tree into which a fault is
planted: an upward include (the ones an include-based guess let through among them), a file
under no prefix of the table, and the Win32 rules; the unchanged copy passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(HERE, "check_layers.py")
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

# File to write (appended to when it exists), the line planted, the fault the check must name.
PLANTS = (
    ("fileinfo/text/text_fields.cpp", '#include "items/info_item.h"',
     "fileinfo/text/text_fields.cpp (layer 3) includes items/info_item.h (layer 4)"),
    ("fileinfo/text/hex_dump.h", '#include "fileinfo/file_info.h"',
     "fileinfo/text/hex_dump.h (layer 3) includes fileinfo/file_info.h (layer 5)"),
    ("items/item_lookup.cpp", '#include "module/dll/module_state.h"',
     "items/item_lookup.cpp (layer 4) includes module/dll/module_state.h (layer 6)"),
    ("module/display_text.cpp", '#include "memory/memory_info.h"',
     "module/display_text.cpp (layer 2) includes memory/memory_info.h (layer 5)"),
    ("memory/memory_info.cpp", '#include "host/smbios/smbios_table.h"',
     "memory/memory_info.cpp (module) includes host/smbios/smbios_table.h"),
    ("probes/cpu_name.cpp", '#include "cpu_readings.h"',
     "probes/cpu_name.cpp (module) includes \"cpu_readings.h\", which is no file of the tree"),
    ("widgets/gadget.cpp", '#include "framework/string.h"', "widgets/gadget.cpp is in no layer"),
    ("probes/cpu_name.cpp", "#include <windows.h>", "probes/cpu_name.cpp includes <windows.h>"),
    ("probes/cpu_name.cpp", '#include "framework/win32/library.h"',
     "probes/cpu_name.cpp is no Win32 file but includes framework/win32/library.h"),
)


def copy_sources(destination):
    """The files the check reads, at the same paths."""
    for path in check_layers.find_sources(ROOT):
        target = os.path.join(destination, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(ROOT, path), target)


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, root], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True, timeout=120)
    return result.returncode, result.stdout


class PlantedFaults(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="check_layers_")
        copy_sources(self.tree)

    def tearDown(self):
        shutil.rmtree(self.tree)

    def test_the_unchanged_copy_passes(self):
        code, output = run_check(self.tree)
        self.assertEqual(code, 0, output)
        self.assertIn(" 0 faults", output)

    def test_each_planted_fault_fails_the_check(self):
        for i, (path, line, fault) in enumerate(PLANTS):
            with self.subTest(row=i, path=path):
                target = os.path.join(self.tree, path)
                original = None
                if os.path.exists(target):
                    with open(target, encoding="utf-8") as f:
                        original = f.read()
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "w", encoding="utf-8") as f:
                    f.write((original or "") + "\n" + line + "\n")
                try:
                    code, output = run_check(self.tree)
                    self.assertEqual(code, 1, output)
                    self.assertIn(fault, output)
                    self.assertIn(" 1 faults", output, "the planted fault alone")
                finally:
                    if original is None:
                        os.remove(target)
                    else:
                        with open(target, "w", encoding="utf-8") as f:
                            f.write(original)


if __name__ == "__main__":
    unittest.main()
