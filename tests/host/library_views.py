"""The host's views of the library routines through bin/qlnhost: --file on fixtures and on
files of any content, --drivers in both modes against files placed in the prefix's Windows
folders (named with the host's own display texts), --expand."""
import json
import os
import re
import struct
import tempfile
import unittest

from qlnhost_run import SOURCE_DIR, run_host

BUILD_DIR = os.environ.get("QLNHOST_BUILD_DIR", os.path.join(SOURCE_DIR, "build"))
FIXTURES = os.path.join(BUILD_DIR, "fixtures", "fileinfo")
WINDOWS = os.path.join(BUILD_DIR, "wineprefix", "drive_c", "windows")


def host_texts():
    """The host's own string table: display text names to texts (UTF-8)."""
    with open(os.path.join(SOURCE_DIR, "host", "qlncheck", "qlncheck.rc"), encoding="utf-8") as rc:
        return dict(re.findall(r'^ +IDS_([A-Z0-9_]+), "(.*)"$', rc.read(), re.M))


TEXTS = host_texts()


def json_of(run):
    return json.loads(run.stdout.decode("utf-8"))


class FileViewTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.folder = os.path.realpath(tmp.name)

    def write(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(content)
        return path

    def test_fixture_with_every_text(self):
        run = run_host("--file", os.path.join(FIXTURES, "ver_full.dll"), "--json")
        self.assertEqual(run.status, 0, run)
        info = json_of(run)
        self.assertEqual(info["kind"], 3)
        self.assertEqual(info["result"], 0x3FFFF)
        self.assertEqual(len(info["flags"]), 18)
        self.assertEqual(info["file_version"], [1, 2, 3, 4])
        self.assertEqual(info["product_version"], [5, 6, 7, 8])
        self.assertEqual(info["version_from_text"], [10, 20, 30, 40])
        self.assertEqual((info["language"], info["code_page"]), (0x411, 932))
        self.assertEqual(info["texts"]["CompanyName"], "オルヴァンタ試験部")
        self.assertEqual(len(info["texts"]), 11)
        self.assertEqual(info["size"], os.path.getsize(os.path.join(FIXTURES, "ver_full.dll")))
        self.assertTrue(info["path"].endswith("\\ver_full.dll"), info["path"])

    def test_files_of_any_content_exit_zero(self):
        cases = [
            ("text.txt", b"plain text\n", -1, 0x41),
            ("empty.bin", b"", -1, 0x41),
            ("mz.bin", b"MZ", 0, 0x41),
            ("far.bin", b"MZ" + b"\0" * 58 + struct.pack("<I", 0x7FFFFFFF) + b"\0" * 64, 0, 0x41),
            ("negative.bin", b"MZ" + b"\0" * 58 + struct.pack("<i", -64) + b"\0" * 64, -1, -1),
            ("pe_at_end.bin", b"MZ" + b"\0" * 58 + struct.pack("<I", 64) + b"PE", 0, 0x41),
        ]
        for name, content, kind, result in cases:
            run = run_host("--file", self.write(name, content), "--json")
            self.assertEqual(run.status, 0, name)
            info = json_of(run)
            self.assertEqual((info["kind"], info["result"]), (kind, result), name)
            self.assertEqual(info["texts"], {}, name)
            self.assertEqual(info["version_from_text"], None, name)
        text = run_host("--file", self.write("t.txt", b"x"))
        self.assertEqual(text.status, 0)
        self.assertIn(b"kind: -1", text.stdout)

    def test_paths_that_are_no_readable_files(self):
        fifo = os.path.join(self.folder, "fifo")
        os.mkfifo(fifo)
        device = os.path.join(self.folder, "zero")
        os.symlink("/dev/zero", device)
        cases = [
            (os.path.join(self.folder, "nothing.dll"), "no such file"),
            (self.folder, "not a regular file"),
            (fifo, "not a regular file"),
            (device, "not a regular file"),
            ("/dev/null", "not a regular file"),
        ]
        for path, reason in cases:
            for form in ([], ["--json"]):
                with self.subTest(path=path, form=form):
                    run = run_host("--file", path, *form, timeout=60)
                    self.assertEqual(run.status, 2, run)
                    self.assertEqual(run.stdout, b"")
                    self.assertEqual(len(run.stderr_lines()), 1, run.stderr)
                    self.assertTrue(run.stderr_lines()[0].endswith(": " + reason), run.stderr)


class DriversViewTest(unittest.TestCase):
    """Files of this test's own in the prefix's Windows folders, removed afterwards."""

    def setUp(self):
        self.tag = "qv%d" % os.getpid()
        self.placed = []
        with open(os.path.join(FIXTURES, "no_resources.dll"), "rb") as f:
            self.bytes = f.read()

    def tearDown(self):
        for path in self.placed:
            os.remove(path)

    def place(self, folder, name):
        path = os.path.join(WINDOWS, folder, self.tag + name)
        with open(path, "wb") as f:
            f.write(self.bytes)
        self.placed.append(path)
        return "C:\\windows\\%s\\%s%s" % (folder.replace("/", "\\"), self.tag, name)

    def test_search_mode(self):
        found = self.place("system32/drivers", "a.sys")
        t = self.tag
        run = run_host("--drivers", "%sa.sys, %sa, \\SystemRoot\\System32\\drivers\\%sa.sys, %smissing" % (t, t, t, t),
                       "--json")
        self.assertEqual(run.status, 0, run)
        tree = json_of(run)["tree"]
        names = [child["name"] for child in tree["children"]]
        # Named twice (and once more through SystemRoot in another case): described once.
        self.assertEqual(names, [found], names)
        facts = [child["name"] for child in tree["children"][0]["children"]]
        self.assertEqual(facts, [TEXTS["DRIVER_DATE"], TEXTS["DRIVER_SIZE"], "Link Date"])
        self.assertEqual(tree["children"][0]["children"][1]["value"], "%d Byte(s)" % len(self.bytes))

    def test_device_list_mode(self):
        old = self.place("system", "old.drv")
        t = self.tag
        run = run_host("--drivers", "*%sPNP, %sx.vxd, SYSTEM\\%sold.drv, SYSTEM\\%sgone.drv" % (t, t, t, t),
                       "--mode", "1", "--json")
        self.assertEqual(run.status, 0, run)
        children = json_of(run)["tree"]["children"]
        self.assertEqual([c["name"] for c in children],
                         ["*%sPNP" % t, "C:\\windows\\system32\\%sx.vxd" % t, "C:\\windows\\SYSTEM\\%sold.drv" % t,
                          "C:\\windows\\SYSTEM\\%sgone.drv" % t])
        self.assertEqual(children[0]["children"], [])
        for missing in (children[1], children[3]):
            self.assertEqual(missing["value"], TEXTS["DRIVER_NOT_FOUND"])
            self.assertEqual(missing["attributes"], 0x20)
        self.assertTrue(old.lower() == children[2]["name"].lower())
        self.assertEqual(len(children[2]["children"]), 3)

    def test_empty_list_and_text_form(self):
        run = run_host("--drivers", "", "--json")
        self.assertEqual(json_of(run)["tree"]["children"][0]["name"], TEXTS["DRIVER_NO_ENTRIES"])
        text = run_host("--drivers", "x.vxd", "--mode", "1")
        self.assertEqual(text.status, 0)
        self.assertIn(("C:\\windows\\system32\\x.vxd: " + TEXTS["DRIVER_NOT_FOUND"]).encode("utf-8"), text.stdout)


class ExpandViewTest(unittest.TestCase):
    def test_templates(self):
        cases = [
            ("$(UNKNOWN)\\x", "x", 2),
            ("a$(UNKNOWN)\\x", "a\\x", 2),
            ("$(WINDIR)\\win.ini", "C:\\windows\\win.ini", 2),
            # (Arguments stay ASCII: Wine hands a program its command line through the Unix
            # locale, which need not exist here. Double-byte templates are tested in fileinfo_tests.)
            ("d:\\$(ENV_QLN_UNDEFINED_VARIABLE)", "d:\\%QLN_UNDEFINED_VARIABLE%", 2),
            ("no macro", "no macro", 1),
            ("$(REG_HKCU_No\\Such\\Key_v)\\folder", "%NOTFOUND%folder", 2),
            ("$(ENV_" + "(" * 3000, None, 2),
        ]
        for template, expansion, passes in cases:
            run = run_host("--expand", template, "--json")
            self.assertEqual(run.status, 0, template)
            got = json_of(run)
            self.assertEqual(got["template"], template)
            if expansion is not None:
                self.assertEqual(got["expansion"], expansion, template)
            self.assertEqual(got["passes"], passes, template)
        text = run_host("--expand", "$(UNKNOWN)\\x")
        self.assertEqual(text.stdout, b"x\n")


if __name__ == "__main__":
    unittest.main()
