"""Running the stand-in host through bin/qlnhost, and small SMBIOS fixtures for it.

QLNHOST_BUILD_DIR names the build folder whose QLNCHECK.EXE runs (ctest sets it).
"""
import os
import struct
import subprocess
import tempfile
import unittest

from display_texts import text as display_text

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
QLNHOST = os.path.join(SOURCE_DIR, "bin", "qlnhost")
SHARED_SMBIOS = os.path.abspath(os.path.join(SOURCE_DIR, "..", "shared", "smbios"))

class TempFolderTest(unittest.TestCase):
    """A test case with a folder of its own, removed after each test, to write fixtures into."""

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.folder = os.path.realpath(tmp.name)

    def write(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(content)
        return path


# Display texts of the module, as they appear once converted to UTF-8.
MEMORY = display_text("MEMORY")
PHYSICAL = display_text("PHYSICAL_MEMORY")
LOGICAL = display_text("LOGICAL_MEMORY")
UNKNOWN = display_text("UNKNOWN")


class Run:
    def __init__(self, status, stdout, stderr):
        self.status = status
        self.stdout = stdout          # bytes
        self.stderr = stderr          # text

    def stderr_lines(self):
        return self.stderr.splitlines()

    def __repr__(self):
        return "status %d, stderr %r" % (self.status, self.stderr)


def run_host(*args, cwd=None, merge=False, timeout=120, env=None):
    """Runs bin/qlnhost with the arguments; with merge, stderr joins stdout in one stream;
    env adds variables to the environment."""
    proc = subprocess.run([QLNHOST] + list(args), cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT if merge else subprocess.PIPE, timeout=timeout,
                          env=dict(os.environ, **env) if env else None)
    stderr = proc.stderr.decode("utf-8", "replace") if proc.stderr is not None else ""
    return Run(proc.returncode, proc.stdout, stderr)


class SharedWineServer:
    """One wineserver for the build's prefix while tests run the host side by side: a host run
    that started the server itself ends it when it exits, under the others' feet. Under ctest
    the run's fixture keeps one; run alone, start() makes one and stop() ends it."""

    def __init__(self):
        build = os.environ.get("QLNHOST_BUILD_DIR", os.path.join(SOURCE_DIR, "build"))
        self.script = os.path.join(SOURCE_DIR, "cmake", "wine-prefix.sh")
        self.prefix = os.path.join(os.path.abspath(build), "wineprefix")
        self.started = False

    def start(self):
        if subprocess.run(["sh", self.script, "running", self.prefix]).returncode != 0:
            subprocess.run(["sh", self.script, "init", self.prefix], stdout=subprocess.DEVNULL, check=True,
                           timeout=600)
            self.started = True

    def stop(self):
        if self.started:
            subprocess.run(["sh", self.script, "stop", self.prefix], timeout=120)
            self.started = False


def structure(type_, length, handle, fields=b"", strings=()):
    """One SMBIOS structure: header, the formatted area padded to its length, the string set."""
    area = struct.pack("<BBH", type_, length, handle) + fields
    area = area.ljust(length, b"\0")[:max(length, 4)]
    tail = b"".join(s + b"\0" for s in strings) + b"\0" if strings else b"\0\0"
    return area + tail


def end_of_table(handle=0xFEFF):
    return structure(127, 4, handle)


def dump(table, major=2, minor=3, length=None, address=0x20):
    """A `dmidecode --dump-bin` file: a 2.x entry point at 0, the table at address."""
    entry = bytearray(0x20)
    entry[0:4] = b"_SM_"
    entry[5] = 0x1F
    entry[6] = major
    entry[7] = minor
    entry[0x10:0x15] = b"_DMI_"
    struct.pack_into("<HI", entry, 0x16, len(table) if length is None else length, address)
    entry[0x1E] = (major & 0x0F) << 4 | (minor & 0x0F)
    # Both checksums make their bytes sum to 0, as firmware writes them.
    entry[0x15] = -sum(entry[0x10:0x1F]) & 0xFF
    entry[4] = -sum(entry[0:0x1F]) & 0xFF
    return bytes(entry) + table


def memory_device(handle, array, size, bank, locator, extra_strings=(), length=0x1B, speed=133):
    """A type 17 record of the 2.3 layout, DIMM, SDRAM; its locators are strings 1 and 2."""
    fields = struct.pack("<HHHHHBBBBBHH", array, 0xFFFE, 64, 64, size, 0x09, 0, 2, 1, 0x0F, 0x0080, speed)
    fields += bytes(range(3, 3 + len(extra_strings))).ljust(4, b"\0")
    return structure(17, length, handle, fields, (bank, locator) + tuple(extra_strings))


def memory_array(handle, use=3):
    return structure(16, 0x0F, handle, struct.pack("<BBBIHH", 3, use, 3, 1 << 20, 0xFFFE, 1))


def parse_archive(data):
    """The archive form of an item tree: (tree, bytes consumed). Texts decoded from cp932."""
    def text(at):
        length = data[at]
        at += 1
        if length == 0xFF:
            length = struct.unpack_from("<H", data, at)[0]
            at += 2
            if length == 0xFFFF:
                length = struct.unpack_from("<I", data, at)[0]
                at += 4
        return data[at:at + length].decode("cp932"), at + length

    def item(at):
        name, at = text(at)
        value, at = text(at)
        attributes, count = struct.unpack_from("<Ii", data, at)
        at += 8
        children = []
        for _ in range(count):
            child, at = item(at)
            children.append(child)
        return {"name": name, "value": value, "attributes": attributes, "children": children}, at

    return item(0)


def find_child(item, name):
    for child in item["children"]:
        if child["name"] == name:
            return child
    return None
