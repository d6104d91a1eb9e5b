"""browser.py - headless chromium for the check-up page: its DOM after layout, a screenshot,
and the pixels of a PNG file. Used by the page's tests and by page_screenshot.py.

Chromium is QLN_CHROMIUM when set, else the first of chromium, chromium-browser on PATH.
Each run gets a new empty profile; --no-sandbox only when running as root, where chromium
refuses to start with its sandbox.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--hide-scrollbars"]
TIMEOUT = 90


def find_chromium():
    named = os.environ.get("QLN_CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else None
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def _run(args):
    chromium = find_chromium()
    if chromium is None:
        raise RuntimeError("no chromium (set QLN_CHROMIUM or put chromium on PATH)")
    with tempfile.TemporaryDirectory(prefix="qln-chromium-") as profile:
        command = [chromium] + FLAGS + ["--user-data-dir=" + profile]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        proc = subprocess.run(command + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT,
                              stdin=subprocess.DEVNULL)
    if proc.returncode != 0:
        raise RuntimeError("chromium failed (%d): %s" % (proc.returncode, proc.stderr.decode("utf-8", "replace")[-2000:]))
    return proc.stdout


def url_of(path):
    return "file://" + os.path.abspath(path)


def dump_dom(path, width=1100, height=900):
    """The document as chromium serializes it after loading and layout."""
    return _run(["--window-size=%d,%d" % (width, height), "--dump-dom", url_of(path)]).decode("utf-8")


def screenshot(path, png, width, height):
    _run(["--window-size=%d,%d" % (width, height), "--screenshot=" + os.path.abspath(png), url_of(path)])


def content_height(page, width):
    """The laid-out height of the page at this width, in CSS pixels: measured by a copy of the
    page that runs one script (the page's own policy, which forbids scripts, left out)."""
    with open(page, encoding="utf-8") as f:
        html = f.read()
    start = html.index('<meta http-equiv="Content-Security-Policy"')
    html = html[:start] + html[html.index(">", start) + 1:]
    html = html.replace("</body>", "<script>document.documentElement.setAttribute('data-content-height', "
                                   "Math.ceil(document.documentElement.getBoundingClientRect().height))</script></body>")
    with tempfile.TemporaryDirectory(prefix="qln-measure-") as folder:
        copy = os.path.join(folder, "measure.html")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(html)
        dom = dump_dom(copy, width)
    marker = 'data-content-height="'
    at = dom.index(marker) + len(marker)
    return int(dom[at:dom.index('"', at)])


def read_png(path):
    """(width, height, rows): rows of (r, g, b) tuples, for 8-bit RGB or RGBA PNG files."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is no PNG file" % path)
    at = 8
    idat = b""
    width = height = channels = None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("PNG layout not read here (depth %d, colour %d)" % (depth, colour))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    c = channels
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, current = line[0], bytearray(line[1:])
        if kind == 1:
            for x in range(c, stride):
                current[x] = (current[x] + current[x - c]) & 0xFF
        elif kind == 2:
            current = bytearray((a + b) & 0xFF for a, b in zip(current, previous))
        elif kind == 3:
            for x in range(stride):
                current[x] = (current[x] + ((current[x - c] if x >= c else 0) + previous[x]) // 2) & 0xFF
        elif kind == 4:
            for x in range(stride):
                left = current[x - c] if x >= c else 0
                up = previous[x]
                corner = previous[x - c] if x >= c else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                current[x] = (current[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(list(zip(current[0::c], current[1::c], current[2::c])))
        previous = current
    return width, height, rows
