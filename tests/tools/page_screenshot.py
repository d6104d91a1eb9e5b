#!/usr/bin/env python3
"""page_screenshot.py [OUTPUT] - remakes the screenshot of the check-up page in docs/host.md
(docs/page.png unless OUTPUT is given): bin/qlnhost writes the page of a small desktop table
(two kinds of module and an empty socket, made here), and headless chromium (browser.py)
takes it whole, as tall as its content. The logical figures are this machine's.
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "host"))
sys.path.insert(0, HERE)
import browser  # noqa: E402
from qlnhost_run import dump, end_of_table, memory_device, structure  # noqa: E402

WIDTH = 1100


def desktop_table():
    """One board of four sockets (64 GB at most, no error correction): two SDRAM DIMMs, an
    RDRAM RIMM, an empty socket."""
    board = structure(16, 0x0F, 0x10, struct.pack("<BBBIHH", 3, 3, 3, 64 << 20, 0xFFFE, 4))
    def device(handle, size, bank, locator, kind=None, extra=()):
        record = bytearray(memory_device(handle, 0x10, size, bank, locator, extra))
        if kind is not None:
            form, memory_type = kind
            record[0x0E], record[0x12] = form, memory_type
        return bytes(record)
    return dump(board
                + device(0x11, 16384, b"BANK 0", b"DIMM_A1", None, (b"Orvanta Memory", b"0A1B2C3D", b"QLN-0001", b"OM16S133"))
                + device(0x12, 16384, b"BANK 1", b"DIMM_A2", None, (b"Orvanta Memory", b"0E4F5061", b"QLN-0002", b"OM16S133"))
                + device(0x13, 16384, b"BANK 2", b"RIMM_B1", (0x0C, 0x11), (b"Orvanta Memory", b"1A2B3C4D", b"QLN-0003", b"OM16R800"))
                + device(0x14, 0, b"BANK 3", b"RIMM_B2")
                + end_of_table())


def main():
    output = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "page.png"))
    if browser.find_chromium() is None:
        sys.exit("page_screenshot: no chromium (bin/install-deps installs it; QLN_CHROMIUM names another)")
    try:
        height = shoot(output)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired, RuntimeError, OSError) as error:
        sys.exit("page_screenshot: %s" % str(error).splitlines()[0])
    print("page_screenshot: %s (%d x %d)" % (output, WIDTH, height))


def shoot(output):
    """Writes the screenshot to output and returns its height."""
    with tempfile.TemporaryDirectory(prefix="qln-screenshot-") as folder:
        table = os.path.join(folder, "desktop.bin")
        with open(table, "wb") as f:
            f.write(desktop_table())
        page = os.path.join(folder, "page.html")
        subprocess.run([os.path.join(ROOT, "bin", "qlnhost"), "--smbios", table, "--page", page], check=True,
                       timeout=600)
        height = browser.content_height(page, WIDTH)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        browser.screenshot(page, output, WIDTH, height)
    return height


if __name__ == "__main__":
    main()
