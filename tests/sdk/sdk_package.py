"""The SDK as a Windows developer gets it: `cmake --install` of this build into a prefix, a
separate project (tests/sdk/consumer) that finds it with find_package(qlnram), builds the SDK
host against qlnram::qlnram and runs it under Wine (its output against the expected text);
then `cpack -G ZIP`, whose files are exactly those docs/sdk.md lists.

Arguments: the build folder, the cross toolchain file.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD, TOOLCHAIN = sys.argv[1], sys.argv[2]
TIMEOUT = 300


def run(*command, cwd=None):
    proc = subprocess.run(list(command), cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT)
    if proc.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s" % (" ".join(command), proc.returncode,
                                                      proc.stdout.decode("utf-8", "replace")[-3000:]))
    return proc.stdout


def documented_files():
    """The package's files as docs/sdk.md lists them: the indented block after the line that
    says the ZIP holds exactly them."""
    with open(os.path.join(ROOT, "docs", "sdk.md"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i, l in enumerate(lines) if "ZIP holds exactly these files" in l)
    files = []
    for line in lines[start + 2:]:
        if not line.startswith("    "):
            break
        files.append(line.strip())
    return files


class SdkPackageTest(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        tmp = tempfile.TemporaryDirectory(prefix="qln-sdk-")
        self.addCleanup(tmp.cleanup)
        self.folder = tmp.name

    def test_installed_package_builds_and_runs_a_host(self):
        prefix = os.path.join(self.folder, "prefix")
        run("cmake", "--install", BUILD, "--prefix", prefix)
        consumer = os.path.join(self.folder, "consumer")
        run("cmake", "-S", os.path.join(HERE, "consumer"), "-B", consumer, "-G", "Ninja",
            "-DCMAKE_TOOLCHAIN_FILE=" + TOOLCHAIN, "-DCMAKE_PREFIX_PATH=" + prefix)
        run("cmake", "--build", consumer)
        self.assertEqual(sorted(n for n in os.listdir(consumer) if n.lower().endswith((".exe", ".dll"))),
                         ["QLNRAM.DLL", "sdk_host.exe"])
        # Its whole output, the tree included, as the SDK host built in this build gives it.
        run("sh", os.path.join(ROOT, "tests", "tools", "compare_output.sh"), os.path.join(HERE, "expected_output.txt"),
            os.path.join(BUILD, "wine-run.sh"), os.path.join(consumer, "sdk_host.exe"))

    def test_zip_holds_exactly_the_files_docs_sdk_lists(self):
        run("cpack", "-G", "ZIP", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", self.folder)
        zips = [n for n in os.listdir(self.folder) if n.endswith(".zip")]
        self.assertEqual(len(zips), 1, zips)
        with zipfile.ZipFile(os.path.join(self.folder, zips[0])) as z:
            files = sorted(n for n in z.namelist() if not n.endswith("/"))
        top = zips[0][:-len(".zip")] + "/"
        self.assertTrue(all(n.startswith(top) for n in files), files)
        self.assertEqual(files, sorted(top + n for n in documented_files()))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
