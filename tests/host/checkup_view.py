"""The memory check-up through bin/qlnhost --checkup: every real table against its checked-in
findings and against dmidecode's decoding of the same file, the figures the options stand in,
the text and report forms, bad arguments.

QLN_WRITE_CHECKUP_EXPECTED=1 writes the expected files anew instead of comparing (read the
differences before committing them).
"""
import json
import os
import struct
import tempfile
import unittest

from dmidecode_oracle import DMIDECODE, parse_records, size_in_kb, tables
from qlnhost_run import SHARED_SMBIOS, SOURCE_DIR, dump, end_of_table, memory_device, run_host, structure

EXPECTED = os.path.join(SOURCE_DIR, "tests", "host", "expected", "checkup")
HAVE_TABLES = os.path.isdir(SHARED_SMBIOS)


def checkup(*args):
    """The check-up document, without its tool (whose version is the build's): the schema
    stays at its head."""
    run = run_host("--checkup", "--json", *args)
    if run.status != 0:
        raise AssertionError("qlnhost %s: %r" % (" ".join(args), run))
    view = json.loads(run.stdout.decode("utf-8"))
    if list(view)[:2] != ["schema", "tool"] or view.pop("tool")["name"] != "QLNCHECK.EXE":
        raise AssertionError("qlnhost %s: no schema and tool at the head" % " ".join(args))
    return view


def by_key(view):
    return {finding["key"]: finding for finding in view["findings"]}


def shared(name):
    return os.path.join(SHARED_SMBIOS, name)


class HostTest(unittest.TestCase):
    maxDiff = None

    def small_table(self, name, table):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, name)
        with open(path, "wb") as f:
            f.write(dump(table))
        return path


@unittest.skipUnless(HAVE_TABLES, "the shared tables are absent")
class SharedTablesTest(HostTest):
    def test_each_table_against_its_expected_findings(self):
        for name in tables():
            with self.subTest(table=name):
                view = checkup("--smbios", shared(name))
                path = os.path.join(EXPECTED, name.replace(".bin", ".json"))
                if os.environ.get("QLN_WRITE_CHECKUP_EXPECTED") == "1":
                    with open(path, "w", encoding="utf-8") as f:
                        json.dump(view, f, ensure_ascii=False, indent=2)
                        f.write("\n")
                    continue
                with open(path, encoding="utf-8") as f:
                    self.assertEqual(view, json.load(f))

    @unittest.skipIf(DMIDECODE is None, "dmidecode is missing")
    def test_figures_against_dmidecode(self):
        for name in tables():
            with self.subTest(table=name):
                self.check_against_dmidecode(shared(name), by_key(checkup("--smbios", shared(name))))

    def check_against_dmidecode(self, path, findings):
        records = parse_records(path, (16, 17, 19))
        arrays = {r.handle: r for r in records if r.type == 16 and r.fields.get("Use") == "System Memory"}
        devices = [r for r in records if r.type == 17 and int(r.fields["Array Handle"], 16) in arrays]
        populated = [d for d in devices if d.fields["Size"] not in ("No Module Installed", "Unknown")]
        if not populated:
            self.assertEqual(findings, {})
            return
        installed_mb = sum(size_in_kb(d.fields["Size"]) for d in populated) // 1024
        usable = [f for k, f in findings.items() if k.startswith("usable.")]
        self.assertEqual(len(usable), 1)
        self.assertEqual(usable[0]["figures"]["installed_mb"], installed_mb)
        self.assertEqual(usable[0]["figures"]["smallest_module_mb"],
                         min(size_in_kb(d.fields["Size"]) for d in populated) // 1024)
        # The address space of the ranges, each address once.
        spans = sorted((int(r.fields["Starting Address"], 16), int(r.fields["Ending Address"], 16)) for r in records
                       if r.type == 19 and int(r.fields["Physical Array Handle"], 16) in arrays)
        covered, end = 0, -1
        for start, last in spans:
            if start > end:
                covered += last - start + 1
            elif last > end:
                covered += last - end
            end = max(end, last)
        self.assertEqual(usable[0]["figures"].get("mapped_mb"), covered // 2 ** 20 if spans else None)

        room = findings["slots.room"]["figures"]
        self.assertEqual(room["sockets"], sum(int(a.fields["Number Of Devices"]) for a in arrays.values()))
        self.assertEqual(room["populated"], len(populated))
        self.assertEqual(room["maximum_mb"], sum(size_in_kb(a.fields["Maximum Capacity"]) for a in arrays.values()) // 1024)

        corrections = {a.fields["Error Correction Type"] for a in arrays.values()}
        wide = [d for d in populated if d.fields["Total Width"] != d.fields["Data Width"]]
        ecc = sorted(k for k in findings if k.startswith("ecc."))
        if corrections & {"Parity", "Single-bit ECC", "Multi-bit ECC", "CRC"}:
            self.assertEqual(ecc, ["ecc.active"] if len(wide) == len(populated) else ["ecc.board_only"])
        else:
            self.assertEqual(ecc, ["ecc.modules_only"] if wide else [])

        single = [a for a in arrays.values() if int(a.fields["Number Of Devices"]) >= 2 and
                  len([d for d in populated if int(d.fields["Array Handle"], 16) == a.handle]) == 1]
        self.assertEqual(findings.get("channels.single", {}).get("figures", {}).get("arrays"), len(single) or None)

    def test_system_figures_from_the_options(self):
        path = shared("dell-PE2450.bin")  # one 512 MB module in four sockets, Single-bit ECC
        self.assertIn("usable.unknown", by_key(checkup("--smbios", path)))
        cases = [
            (["--usable", "512"], "usable.all"),
            (["--usable", "448"], "usable.reserved"),
            (["--usable", "2048"], "usable.above_records"),
        ]
        for args, key in cases:
            with self.subTest(args=args):
                findings = by_key(checkup("--smbios", path, *args))
                self.assertIn(key, findings)
                self.assertEqual(findings[key]["figures"]["usable_mb"], int(args[1]))
        bits = by_key(checkup("--smbios", path, "--usable", "512", "--os-bits", "64"))["usable.all"]["figures"]
        self.assertEqual(bits["os_bits"], 64)
        # The hypervisor bit: the hypervisor's sockets, channels and error correction are left out.
        keys = [f["key"] for f in checkup("--smbios", path, "--virtual")["findings"]]
        self.assertEqual(keys, ["usable.unknown", "machine.virtual"])
        hyperv = checkup("--smbios", shared("HyperV.bin"), "--virtual")["findings"]
        self.assertEqual([f["key"] for f in hyperv], ["machine.virtual"])
        self.assertIn({"name": "製品名", "value": "Virtual Machine"}, hyperv[0]["evidence"])


class FormsTest(HostTest):
    def table(self):
        """Two modules of different sizes in three sockets: three findings of two severities."""
        array = structure(16, 0x0F, 0x10, struct.pack("<BBBIHH", 3, 3, 3, 1 << 20, 0xFFFE, 3))
        return self.small_table("two.bin", array + memory_device(0x11, 0x10, 512, b"B0", b"DIMM0")
                                + memory_device(0x12, 0x10, 256, b"B1", b"DIMM1") + end_of_table())

    def test_text_report_and_json_show_the_same_findings(self):
        path = self.table()
        view = checkup("--smbios", path, "--usable", "600")
        self.assertEqual(view["checkup"], "メモリ診断")
        self.assertEqual(view["severity"], "advisory")
        self.assertTrue(view["findings"])
        text = run_host("--checkup", "--smbios", path, "--usable", "600")
        self.assertEqual(text.status, 0, text)
        lines = text.stdout.decode("utf-8").splitlines()
        self.assertEqual(lines[0], view["checkup"])
        findings = [line[2:] for line in lines if line.startswith("  ") and not line.startswith("    ")]
        self.assertEqual(findings, ["%s: %s" % (f["text"], f["key"]) for f in view["findings"]])
        report = run_host("--checkup", "--report", "--width", "1000", "--smbios", path, "--usable", "600")
        self.assertEqual(report.status, 0, report)
        report_lines = report.stdout.decode("utf-8").splitlines()
        for finding in view["findings"]:
            self.assertIn("        □ " + finding["text"], report_lines)
            for evidence in finding["evidence"]:
                self.assertIn(evidence["value"], report.stdout.decode("utf-8"))
        cp932 = run_host("--checkup", "--encoding", "cp932", "--smbios", path, "--usable", "600")
        self.assertEqual(cp932.stdout.decode("cp932"), text.stdout.decode("utf-8"))

    def test_log_lines(self):
        run = run_host("--checkup", "--log", "--smbios", self.table())
        self.assertEqual(run.status, 0, run)
        self.assertIn("log: Memory Checkup", run.stderr_lines())
        self.assertIn("log: Memory Checkup - 3 Findings", run.stderr_lines())

    def test_bad_arguments_exit_2_with_one_line(self):
        cases = [
            (["--checkup", "--usable", "lots"], "--usable takes a number of megabytes"),
            (["--checkup", "--os-bits", "16"], "--os-bits takes 32 or 64"),
            (["--virtual"], "--virtual applies to --checkup or --page, not to the memory tree"),
            (["--usable", "512"], "--usable applies to --checkup or --page"),
            (["--checkup", "--archive", "t.arc"], "--archive applies to the memory tree, not to --checkup"),
            (["--checkup", "--probes"], "--checkup and --probes each show something else"),
            (["--checkup", "--smbios", os.path.join(SOURCE_DIR, "README.md")], "not an SMBIOS dump"),
        ]
        for args, fragment in cases:
            with self.subTest(args=args):
                run = run_host(*args)
                self.assertEqual(run.status, 2, run)
                self.assertEqual(len(run.stderr_lines()), 1, run)
                self.assertIn(fragment, run.stderr_lines()[0])
                self.assertEqual(run.stdout, b"")


if __name__ == "__main__":
    unittest.main()
