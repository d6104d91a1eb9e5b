"""End-to-end checks of QLNCHECK.EXE through bin/qlnhost: bad input, JSON, archive, log order,
file name translation, the report."""
import json
import os
import re
import tempfile
import unittest

from qlnhost_run import (LOGICAL, MEMORY, PHYSICAL, SHARED_SMBIOS, SOURCE_DIR, UNKNOWN, dump, end_of_table,
                         find_child, memory_array, memory_device, parse_archive, run_host, structure)


def device_table():
    """One system-memory DIMM whose locators need JSON escapes and hold double-byte text."""
    # 0x95 0x5C is a cp932 character whose trailing byte is a backslash.
    bank = b'B"0\\\x95\x5C'
    locator = b"DIMM\t0"
    return (memory_array(0x10) + memory_device(0x11, 0x10, 512, bank, locator, (b"Maker", b"S1", b"A1", b"P1"))
            + end_of_table())


class HostTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.folder = os.path.realpath(tmp.name)

    def path(self, name, content=None):
        path = os.path.join(self.folder, name)
        if content is not None:
            with open(path, "wb") as f:
                f.write(content)
        return path

    def assertOneErrorLine(self, run, case, fragment=""):
        self.assertEqual(run.status, 2, case)
        lines = run.stderr_lines()
        self.assertEqual(len(lines), 1, "%s: %r" % (case, lines))
        self.assertTrue(lines[0].startswith("qlncheck: ") or lines[0].startswith("qlnhost: "), case)
        self.assertIn(fragment, lines[0], case)
        self.assertEqual(run.stdout, b"", case)

    def json_tree(self, *args):
        run = run_host("--json", *args)
        self.assertEqual(run.status, 0, run)
        return json.loads(run.stdout.decode("utf-8"))["tree"]


class BadInputTest(HostTest):
    def test_bad_files_exit_2_with_one_line(self):
        table = memory_array(0x10) + end_of_table()
        cases = [
            ("missing file", ["--smbios", self.path("absent.bin")]),
            ("empty file", ["--smbios", self.path("empty.bin", b"")]),
            ("text file", ["--smbios", self.path("text.bin", b"not a table at all, just text\n" * 4)]),
            ("bad anchor", ["--smbios", self.path("anchor.bin", b"_SX_" + dump(table)[4:])]),
            ("table past the end", ["--smbios", self.path("address.bin", dump(table, address=0x4000))]),
            ("truncated table", ["--smbios", self.path("short.bin", dump(table, length=len(table) + 64))]),
            ("length below 4", ["--smbios", self.path("len3.bin", dump(structure(17, 3, 0x11) + end_of_table()))]),
            ("formatted area past the end", ["--smbios", self.path("area.bin", dump(memory_array(0x10)[:10]))]),
            ("strings past the end", ["--smbios-version", "2.3", "--smbios",
                                      self.path("strings.raw", memory_array(0x10)[:-1] + b"\x41")]),
            ("raw table length below 4", ["--smbios-version", "3.0", "--smbios",
                                          self.path("len0.raw", b"\x11\x00\x00\x00\x00\x00")]),
            ("endless device", ["--smbios", "/dev/zero"]),
            ("archive folder missing", ["--archive", self.path("no/such/folder/tree.arc")]),
        ]
        for case, args in cases:
            with self.subTest(case):
                self.assertOneErrorLine(run_host(*args), case)

    def test_bad_arguments_exit_2_with_one_line(self):
        # The option table itself is covered by the host's unit tests; these show the exit path.
        cases = [
            (["--frobnicate"], "unknown option --frobnicate"),
            (["--smbios"], "--smbios needs an argument"),
            (["--smbios="], "--smbios needs a file name"),
            (["--hide-type", "256"], "--hide-type takes a structure type from 0 to 255"),
            (["--json", "--report"], "--json and --report both write to stdout"),
            (["--report=79"], "--report takes no argument"),
        ]
        for args, fragment in cases:
            with self.subTest(args=args):
                self.assertOneErrorLine(run_host(*args), args, fragment)


class OutputTest(HostTest):
    def check_items(self, item, where):
        self.assertEqual(set(item), {"name", "value", "attributes", "children"}, where)
        self.assertIsInstance(item["name"], str, where)
        self.assertIsInstance(item["value"], str, where)
        self.assertIsInstance(item["attributes"], int, where)
        for i, child in enumerate(item["children"]):
            self.check_items(child, "%s/%d" % (where, i))

    def test_json_parses_as_a_tree_of_items(self):
        for args in ([], ["--smbios", self.path("t.bin", dump(device_table()))]):
            with self.subTest(args=args):
                root = self.json_tree(*args)
                self.check_items(root, "root")
                self.assertEqual(root["name"], MEMORY)

    def test_json_escapes_and_converts_device_strings(self):
        root = self.json_tree("--smbios", self.path("t.bin", dump(device_table())))
        physical = find_child(root, PHYSICAL)
        self.assertIsNotNone(physical, "no physical memory item")
        slot = physical["children"][1]
        self.assertEqual(slot["children"][0]["value"], 'B"0\\表, DIMM\t0')

    def test_text_tree_matches_json(self):
        def lines(item, depth=0):
            line = "  " * depth + item["name"] + (": " + item["value"] if item["value"] else "")
            return [line] + [l for child in item["children"] for l in lines(child, depth + 1)]

        # Without the sister module the figures of free memory, which change between runs, are not shown.
        table = self.path("t.bin", dump(device_table()))
        text = run_host("--smbios", table, "--no-sister")
        self.assertEqual(text.status, 0, text)
        self.assertEqual(text.stdout.decode("utf-8").split("\n"),
                         lines(self.json_tree("--smbios", table, "--no-sister")) + [""])

    def test_archive_holds_the_tree_in_item_format(self):
        archive = self.path("tree.arc")
        root = self.json_tree("--archive", archive)
        with open(archive, "rb") as f:
            data = f.read()
        # The root "メモリ" (6 bytes of cp932), an empty value, attribute word 0.
        self.assertEqual(data[:12], b"\x06" + MEMORY.encode("cp932") + b"\x00" + b"\x00\x00\x00\x00")
        tree, consumed = parse_archive(data)
        self.assertEqual(consumed, len(data))
        self.assertEqual(tree, root)

    def test_log_brackets_the_tree(self):
        run = run_host("--log", merge=True)
        self.assertEqual(run.status, 0, run)
        lines = run.stdout.decode("utf-8").splitlines()
        logs = [l for l in lines if l.startswith("log: ")]
        tree = [i for i, l in enumerate(lines) if not l.startswith(("log: ", "qlncheck: "))]
        self.assertEqual(logs[0], "log: QLNRAM.DLL Start DLL")
        self.assertEqual(lines[tree[0]], MEMORY)
        stop = lines.index("log: QLNRAM.DLL Stop DLL")
        self.assertGreater(stop, tree[-1])
        self.assertLess(lines.index("log: QLNRAM.DLL Start DLL"), tree[0])

    def test_log_lines_go_through_the_core_library_the_host_keeps_loaded(self):
        # The module loads QLCMCORE.DLL by bare name; it lies outside every search folder, so
        # the module reaches it only because the host holds it. The core library passes each
        # line on to the host's own log, which --log shows.
        log_file = self.path("receivers.log", b"")
        run = run_host("--log", env={"QLN_LOG_FILE": "Z:" + log_file.replace("/", "\\")})
        self.assertEqual(run.status, 0, run)
        shown = [l[len("log: "):] for l in run.stderr_lines() if l.startswith("log: ")]
        with open(log_file, encoding="ascii") as f:
            received = f.read().splitlines()
        self.assertIn("QLNRAM.DLL Start DLL", shown)
        self.assertEqual(received, ["QLCMCORE: " + line for line in shown])

    def test_relative_file_names_are_the_callers(self):
        self.path("table.bin", dump(device_table()))
        cases = [(["--smbios", "table.bin", "--archive", "out.arc"], "out.arc"),
                 (["--smbios=table.bin", "--archive=after-sign.arc"], "after-sign.arc")]
        for args, archive in cases:
            with self.subTest(args=args):
                run = run_host(*args, cwd=self.folder)
                self.assertEqual(run.status, 0, run)
                self.assertIn("qlncheck: SMBIOS from Z:" + self.path("table.bin").replace("/", "\\") + " (2.3, ",
                              run.stderr)
                self.assertTrue(os.path.getsize(self.path(archive)) > 10)

    def test_hidden_type_is_gone_by_type_and_by_handle(self):
        # Hiding the array leaves its device without a system-memory array: no physical item.
        table = self.path("t.bin", dump(device_table()))
        self.assertIsNotNone(find_child(self.json_tree("--smbios", table), PHYSICAL))
        self.assertIsNone(find_child(self.json_tree("--smbios", table, "--hide-type", "16"), PHYSICAL))

    def test_logical_memory_without_sister_is_unknown(self):
        logical = find_child(self.json_tree("--no-sister"), LOGICAL)
        self.assertIsNotNone(logical, "no logical memory item")
        self.assertEqual([c["value"] for c in logical["children"]], [UNKNOWN] * 6)


class BrokenTableTest(HostTest):
    """A table that breaks part-way is served up to the break, with one line naming it."""

    def test_table_broken_part_way_is_served_with_one_line(self):
        good = device_table()[:-len(end_of_table())]
        broken = self.path("broken.bin", dump(good + b"\x11\x00\x12\x00\x00\x00"))
        run = run_host("--json", "--smbios", broken)
        self.assertEqual(run.status, 0, run)
        notes = [l for l in run.stderr_lines() if "the table ends there" in l]
        self.assertEqual(notes, ["qlncheck: Z:%s: structure at offset 0x%X has length 0: the table ends there"
                                 % (broken.replace("/", "\\"), len(good))], run)
        self.assertIsNotNone(find_child(json.loads(run.stdout.decode("utf-8"))["tree"], PHYSICAL))

    def test_entry_point_checksum_is_named_and_the_table_served(self):
        data = bytearray(dump(device_table()))
        data[4] ^= 0x20
        run = run_host("--json", "--smbios", self.path("sum.bin", bytes(data)))
        self.assertEqual(run.status, 0, run)
        self.assertEqual(len([l for l in run.stderr_lines() if "checksum is wrong" in l]), 1, run)

    @unittest.skipUnless(os.path.isfile(os.path.join(SHARED_SMBIOS, "HyperV.bin")), "no ../shared/smbios")
    def test_hyperv_table_gives_logical_memory_only(self):
        run = run_host("--json", "--smbios", os.path.join(SHARED_SMBIOS, "HyperV.bin"))
        self.assertEqual(run.status, 0, run)
        self.assertEqual(len([l for l in run.stderr_lines() if "offset 0x1DE" in l]), 1, run)
        root = json.loads(run.stdout.decode("utf-8"))["tree"]
        self.assertEqual([c["name"] for c in root["children"]], [LOGICAL])


class ReportTest(HostTest):
    def report(self, *args):
        # A locator longer than any width, so that its value line wraps.
        long_table = (memory_array(0x10) + memory_device(0x11, 0x10, 512, b"BANK", b"L" * 120)
                      + end_of_table())
        run = run_host("--report", "--no-sister", "--smbios", self.path("long.bin", dump(long_table)), *args)
        self.assertEqual(run.status, 0, run)
        return run.stdout

    def test_report_lines_fit_the_width(self):
        for width in (40, 79):
            with self.subTest(width=width):
                raw = self.report("--width", str(width), "--encoding", "cp932")
                self.assertEqual(raw.decode("cp932"), self.report("--width", str(width)).decode("utf-8"))
                lines = raw.split(b"\n")
                self.assertEqual(lines[0], b"      " + ("■ " + MEMORY).encode("cp932"))
                self.assertEqual([l for l in lines if len(l) >= width], [])
                self.assertGreater(sum(1 for l in lines if b"LLLL" in l), 120 // width)

    def test_default_width_is_79(self):
        self.assertEqual(self.report(), self.report("--width", "79"))
        self.assertNotEqual(self.report(), self.report("--width", "78"))


class VersionTest(unittest.TestCase):
    def test_version_names_host_and_module(self):
        with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as f:
            version = re.search(r"project\(QLNRAM VERSION ([0-9.]+)", f.read()).group(1)
        run = run_host("--version")
        self.assertEqual(run.status, 0, run)
        self.assertEqual(run.stdout.decode("ascii").splitlines(), ["QLNCHECK.EXE " + version, "QLNRAM.DLL " + version])


class OptionListTest(unittest.TestCase):
    def test_host_page_lists_exactly_the_options_of_help(self):
        option = re.compile(r"^(--[a-z0-9-]+)(?: (\S+))?")
        help_rows = set()
        run = run_host("--help")
        self.assertEqual(run.status, 0, run)
        for line in run.stdout.decode("utf-8").splitlines():
            m = option.match(line.strip()) if line.startswith("  --") else None
            if m:
                help_rows.add((m.group(1), m.group(2) or ""))
        doc_rows = set()
        with open(os.path.join(SOURCE_DIR, "docs", "host.md"), encoding="utf-8") as doc:
            for line in doc:
                m = re.match(r"^\| `([^`]+)` \|", line)
                if m and m.group(1).startswith("--"):
                    name, _, argument = m.group(1).replace("\\|", "|").partition(" ")
                    doc_rows.add((name, argument))
        self.assertTrue(help_rows)
        self.assertEqual(doc_rows, help_rows)


if __name__ == "__main__":
    unittest.main()
