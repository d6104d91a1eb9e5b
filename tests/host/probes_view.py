"""End-to-end checks of the host's probes view through bin/qlnhost: the JSON and text forms,
this machine's processor and clock, CPUID dumps good and bad, the machine model files of the
prefix's c:\\orvut\\, and the volume of --disk."""
import json
import os
import random
import re
import shutil
import tempfile
import unittest

from qlnhost_run import SOURCE_DIR, run_host

SHARED_CPUID = os.path.abspath(os.path.join(SOURCE_DIR, "..", "shared", "cpuid"))
BUILD_DIR = os.environ.get("QLNHOST_BUILD_DIR", os.path.join(SOURCE_DIR, "build"))
ORVUT = os.path.join(BUILD_DIR, "wineprefix", "drive_c", "orvut")

KEYS = {
    "cpu": {"maker", "name", "detail", "vendor", "family", "model", "stepping", "type", "brand_index", "l2_descriptor"},
    "clock": {"raw_mhz", "mhz"},
    "model": {"result", "code", "name", "catalogue", "extra"},
    "disk": {"root", "result", "total_mb", "free_mb", "cluster_bytes"},
}


def kernel_mhz():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("cpu MHz"):
                    return float(line.split(":", 1)[1])
    except OSError:
        pass
    return None


class ProbesTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.folder = os.path.realpath(tmp.name)
        shutil.rmtree(ORVUT, ignore_errors=True)
        self.addCleanup(shutil.rmtree, ORVUT, True)

    def path(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(content)
        return path

    def probes(self, *args):
        run = run_host("--probes", "--json", *args)
        self.assertEqual(run.status, 0, run)
        data = json.loads(run.stdout.decode("utf-8"))
        self.assertEqual(data["schema"], "qlnram/probes/1")
        self.assertEqual(set(data), set(KEYS) | {"schema", "tool"})
        for section, keys in KEYS.items():
            if data[section] is not None:
                self.assertEqual(set(data[section]), keys, section)
        return data

    def test_this_machine(self):
        data = self.probes()
        self.assertIsNotNone(data["clock"])
        mhz = kernel_mhz()
        if mhz:
            # A busy machine may stretch a measurement: one of up to eight runs within 1 %.
            figures = [data["clock"]["raw_mhz"]]
            while abs(figures[-1] - mhz) > mhz * 0.01 and len(figures) < 8:
                figures.append(self.probes()["clock"]["raw_mhz"])
            self.assertLessEqual(abs(figures[-1] - mhz), mhz * 0.01, (figures, mhz))
        with open("/proc/cpuinfo") as f:
            vendor = re.search(r"^vendor_id\s*:\s*(\S+)", f.read(), re.M)
        if vendor:
            self.assertEqual(data["cpu"]["vendor"], vendor.group(1))
        self.assertEqual(data["disk"]["root"], "C:\\")
        self.assertEqual(data["disk"]["result"], 0)
        self.assertGreater(data["disk"]["total_mb"], 0)
        self.assertEqual(data["model"], {"result": 0, "code": "", "name": "", "catalogue": "", "extra": ""})

    def test_dumps_of_both_layouts(self):
        if not os.path.isdir(SHARED_CPUID):
            self.skipTest("no shared CPUID dumps")
        expected = {
            "GenuineIntel0000673_P3_Katmai_CPUID.txt": ("Intel(R)", "Pentium(R) III or Pentium(R) III Xeon(TM)",
                                                        " 512KB L2 Cache", 6, 7, 3, 0x43),
            "AuthenticAMD0800F12_EPYC_cpuid-r.txt": ("Advanced Micro Devices", "AMD EPYC", "", 15, 1, 2, 0),
            # Reading lines that end in comments ("[AuthenticAMD]").
            "AuthenticAMD0100F63_K10_Regor_CPUID.txt": ("Advanced Micro Devices", "AMD Athlon(tm) II X2 280 Processor",
                                                        "", 15, 6, 3, 0),
        }
        for name, (maker, cpu_name, detail, family, model, stepping, l2) in expected.items():
            with self.subTest(name):
                cpu = self.probes("--cpuid", os.path.join(SHARED_CPUID, name))
                self.assertIsNone(cpu["clock"])
                cpu = cpu["cpu"]
                self.assertEqual((cpu["maker"], cpu["name"], cpu["detail"]), (maker, cpu_name, detail))
                self.assertEqual((cpu["family"], cpu["model"], cpu["stepping"], cpu["l2_descriptor"]),
                                 (family, model, stepping, l2))
        for name in sorted(os.listdir(SHARED_CPUID)):
            if name.endswith(".txt"):
                with self.subTest(name):
                    self.assertEqual(self.probes("--cpuid", os.path.join(SHARED_CPUID, name))["cpu"]["vendor"],
                                     name[:12])

    def test_bad_dumps_exit_2_with_one_line(self):
        rng = random.Random(9)
        cases = [
            ("missing", os.path.join(self.folder, "absent.txt")),
            ("empty", self.path("empty.txt", b"")),
            ("binary", self.path("binary.bin", bytes(range(256)) * 64)),
            ("noise", self.path("noise.bin", bytes(rng.getrandbits(8) for _ in range(1 << 16)) * 256)),
            ("text without readings", self.path("text.txt", b"CPUID Manufacturer : GenuineIntel\n" * 10)),
            ("a folder", self.folder),
            ("endless device", "/dev/zero"),
        ]
        for case, path in cases:
            with self.subTest(case):
                run = run_host("--probes", "--cpuid", path)
                self.assertEqual(run.status, 2, run)
                self.assertEqual(len(run.stderr_lines()), 1, run)
                self.assertTrue(run.stderr_lines()[0].startswith("qlncheck: "), run)
                self.assertEqual(run.stdout, b"")

    def test_dumps_read_for_the_readings_they_have(self):
        out_of_order = (b"CPUID 80000000: 80000004-00000000-00000000-00000000\n"
                        b"CPUID 00000001: 00000F24-0001080E-00000000-3FEBFBFF\n"
                        b"CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
                        b"CPUID 00000002: 665B5001-00000000-00000000-007B7040\n"
                        b"CPUID 80000002: 20202020-20202020-20202020-6E492020")  # cut short
        cpu = self.probes("--cpuid", self.path("order.txt", out_of_order))["cpu"]
        self.assertEqual((cpu["maker"], cpu["name"], cpu["brand_index"]), ("Mobile Intel(R)", "Pentium(R) 4 -M", 14))
        only_leaf_1 = self.path("leaf1.txt", b"\tCPUID\t00000001\t00000543\t00000000\t00000000\t0084893F\r\n")
        cpu = self.probes("--cpuid", only_leaf_1)["cpu"]
        self.assertEqual(cpu["vendor"], "")
        self.assertEqual(cpu["name"], " Family 5 Model 4 Step 3")

    def test_machine_model_and_text_form(self):
        os.makedirs(ORVUT)
        with open(os.path.join(ORVUT, "model.qmv"), "wb") as f:
            f.write(b" QX-100 \r\n")
        data = self.probes()
        self.assertEqual(data["model"], {"result": 1, "code": " QX-100 ", "name": "サンプル機 QX-100",
                                         "catalogue": "QX100-A", "extra": ""})
        with open(os.path.join(ORVUT, "hdid.dat"), "wb") as f:
            f.write("QX-100\t見本機\tC-1\t備考\r\n".encode("cp932"))
        self.assertEqual(self.probes()["model"]["extra"], "備考")
        run = run_host("--probes", "--cpuid", os.path.join(SHARED_CPUID, "GenuineIntel0000F24_P4_Northwood_CPUID.txt"))
        if os.path.isdir(SHARED_CPUID):
            self.assertEqual(run.status, 0, run)
            text = run.stdout.decode("utf-8")
            self.assertIn("  name:           Pentium(R) 4\n", text)
            self.assertIn("  name:           見本機\n", text)
            self.assertIn("not measured for a CPUID dump", text)
        raw = run_host("--probes", "--encoding", "cp932")
        self.assertIn("見本機".encode("cp932"), raw.stdout)

    def test_model_files_that_never_end(self):
        # A device in place of either file: the probes still answer, from what was read.
        os.makedirs(ORVUT)
        model, lookup = os.path.join(ORVUT, "model.qmv"), os.path.join(ORVUT, "hdid.dat")
        os.symlink("/dev/zero", model)
        run = run_host("--probes", "--json", timeout=60)
        self.assertEqual(run.status, 0, run)
        self.assertEqual(json.loads(run.stdout)["model"], {"result": 0, "code": "", "name": "", "catalogue": "",
                                                           "extra": ""})
        os.remove(model)
        with open(model, "wb") as f:
            f.write(b"QX-100\r\n")
        os.symlink("/dev/zero", lookup)
        run = run_host("--probes", "--json", timeout=60)
        self.assertEqual(run.status, 0, run)
        self.assertEqual(json.loads(run.stdout)["model"], {"result": 0, "code": "QX-100", "name": "", "catalogue": "",
                                                           "extra": ""})

    def test_disk_root(self):
        disk = self.probes("--disk", self.folder)["disk"]
        self.assertEqual(disk["root"], "Z:" + self.folder.replace("/", "\\") + "\\")
        self.assertEqual(disk["result"], 0)
        self.assertGreater(disk["total_mb"], 0)
        for root in ("Q:\\", os.path.join(self.folder, "no", "such")):
            with self.subTest(root):
                disk = self.probes("--disk", root)["disk"]
                self.assertEqual((disk["result"], disk["total_mb"], disk["free_mb"], disk["cluster_bytes"]),
                                 (0, 0, 0, 0))


if __name__ == "__main__":
    unittest.main()
