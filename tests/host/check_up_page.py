"""The check-up page (--page) in a real browser: headless chromium lays out the pages of the
built-in sample, a multi-socket server and the Hyper-V table of ../shared/smbios, and of a
table whose texts are hostile. In the DOM it makes: one socket element per system-memory
device with the texts of its slot, every finding of --checkup --json with its badge and
evidence, the embedded data's memory equal to --json and its check-up to --checkup --json;
a screenshot that is
not blank and as tall as the content; hostile texts held as text, no element the page did
not make. Also a table too large for the map, and the page's bad targets. Exit status 77
(skipped) without chromium.
"""
import concurrent.futures
import json
import os
import struct
import sys
import unittest
from html.parser import HTMLParser

from qlnhost_run import (TempFolderTest, SHARED_SMBIOS, SOURCE_DIR, SharedWineServer, dump, end_of_table, memory_array,
                         memory_device, run_host)

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "tools"))
import browser  # noqa: E402

SKIPPED = 77
WIDTH = 1100
SHOWN_CHARS = 40  # what a socket shows of a text (page_slot_map.cpp)
VOID = {"meta", "br", "hr", "img", "input", "link", "area", "base", "col", "embed", "source", "track", "wbr"}


WINE = SharedWineServer()


def setUpModule():
    WINE.start()


def tearDownModule():
    WINE.stop()


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent = tag, dict(attrs), parent
        self.children = []   # elements and texts, in order

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def walk(self):
        yield self
        for child in self.children:
            if isinstance(child, Element):
                yield from child.walk()

    def find_all(self, tag=None, cls=None):
        return [e for e in self.walk() if (tag is None or e.tag == tag) and (cls is None or cls in e.classes())]

    def first(self, tag=None, cls=None):
        found = self.find_all(tag, cls)
        return found[0] if found else None


class TreeBuilder(HTMLParser):
    """The DOM chromium serialized, as elements and texts (character references resolved)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Element("#document", [], None)
        self.current = self.root

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs, self.current)
        self.current.children.append(element)
        if tag not in VOID:
            self.current = element

    def handle_startendtag(self, tag, attrs):
        self.current.children.append(Element(tag, attrs, self.current))

    def handle_endtag(self, tag):
        node = self.current
        while node is not None and node.tag != tag:
            node = node.parent
        if node is not None and node.parent is not None:
            self.current = node.parent

    def handle_data(self, data):
        self.current.children.append(data)


def parse_dom(html):
    builder = TreeBuilder()
    builder.feed(html)
    builder.close()
    return builder.root


def system_memory_devices(path):
    """The type 17 records of a dump file whose array handle names a structure with Use 3,
    read here independently of the host."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:5] == b"_SM3_":
        length, address = struct.unpack_from("<IQ", data, 0x0C)
    else:
        length, address = struct.unpack_from("<HI", data, 0x16)
    table = data[address:address + length]
    structures, at = [], 0
    while at + 4 <= len(table):
        type_, size, handle = struct.unpack_from("<BBH", table, at)
        if size < 4 or at + size > len(table):
            break
        structures.append((type_, handle, table[at:at + size]))
        end = table.find(b"\0\0", at + size)
        if end < 0 or type_ == 127:
            break
        at = end + 2
    by_handle = {}
    for s in structures:
        by_handle.setdefault(s[1], s)
    count = 0
    for type_, _, area in structures:
        if type_ == 17 and len(area) >= 6:
            array = by_handle.get(struct.unpack_from("<H", area, 4)[0])
            if array is not None and len(array[2]) > 5 and array[2][5] == 3:
                count += 1
    return count


def shortened(text, n=SHOWN_CHARS):
    return text if len(text) <= n else text[:n] + "\u2026"


class PageTest(TempFolderTest):
    maxDiff = None

    def page_and_json(self, name, *args):
        """The page of the table, the memory JSON and the check-up JSON, from three runs of the
        host side by side (the memory tree without the sister module, whose figures change from
        run to run; the check-up does not use it)."""
        page = os.path.join(self.folder, name + ".html")
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            page_run = pool.submit(run_host, "--page", page, "--no-sister", *args)
            json_run = pool.submit(run_host, "--json", "--no-sister", *args)
            checkup_run = pool.submit(run_host, "--checkup", "--json", *args)
            run, memory, checkup = page_run.result(), json_run.result(), checkup_run.result()
        self.assertEqual(run.status, 0, run)
        self.assertEqual(run.stdout, b"", "--page writes nothing on stdout")
        self.assertEqual(memory.status, 0, memory)
        self.assertEqual(checkup.status, 0, checkup)
        self.checkup = json.loads(checkup.stdout.decode("utf-8"))
        return page, json.loads(memory.stdout.decode("utf-8"))

    def check_findings(self, dom, data):
        """Every finding of --checkup --json, in its order: key, severity badge, text and
        evidence; the page's data holds the same document."""
        self.assertEqual(data["checkup"], self.checkup)
        section = [e for e in dom.find_all("section") if e.attrs.get("id") == "findings"]
        self.assertEqual(len(section), 1, "one findings section")
        shown = section[0].find_all("li", "finding")
        self.assertEqual([li.attrs.get("data-key") for li in shown], [f["key"] for f in self.checkup["findings"]])
        for li, finding in zip(shown, self.checkup["findings"]):
            with self.subTest(finding=finding["key"]):
                self.assertEqual(li.attrs.get("data-severity"), finding["severity"])
                self.assertIn(finding["severity"], li.first("span", "badge").classes())
                self.assertEqual(li.first("span", "text").text(), finding["text"])
                listed = li.first("ul", "evidence")
                evidence = [(e.first("span", "name").text(), e.first("span", "value").text())
                            for e in (listed.find_all("li") if listed else [])]
                self.assertEqual(evidence, [(e["name"], e["value"]) for e in finding["evidence"]])
        if not shown:
            self.assertIsNotNone(section[0].first("p", "note"), "no findings is said")

    def check_dom(self, page, memory, expected_sockets):
        with open(page, "rb") as f:
            raw = f.read()
        self.assertTrue(raw.startswith(b"<!DOCTYPE html>"))
        raw.decode("utf-8")  # valid UTF-8 throughout
        dom = parse_dom(browser.dump_dom(page, WIDTH))
        self.assertEqual(dom.first("html").attrs.get("lang"), "ja")

        data = json.loads(dom.first("script").text())
        self.assertEqual(dom.first("script").attrs.get("id"), "qlnram-data")
        self.assertEqual(data["schema"], "qlnram/page/1")
        self.assertEqual(data["memory"], memory)
        self.assertEqual(data["probes"]["schema"], "qlnram/probes/1")
        self.check_findings(dom, data)

        # Each socket, in order, holds the texts of its slot item.
        tree = memory["tree"]
        slots = tree["children"][0]["children"][1:] if len(tree["children"]) == 2 else []
        sockets = dom.find_all("svg", "socket")
        self.assertEqual(len(sockets), expected_sockets)
        self.assertEqual(len(sockets), len(slots))
        for socket, slot in zip(sockets, slots):
            self.check_socket(socket, slot, [c["value"] for c in slot["children"]])
        # The tree: every item's name and value, in order, as the details lists hold them.
        listed = [(li.first("span", "name").text(), li.first("span", "value").text())
                  for li in dom.find_all("li", "item")]

        def items(item):
            return [(item["name"], item["value"])] + [i for c in item["children"] for i in items(c)]
        self.assertEqual(listed, items(tree))
        return dom, data

    def check_socket(self, socket, slot, values):
        """A socket of the device reader's slot: name, locator, speed, size, memory type."""
        name, locator, speed, size = slot["name"], values[0], values[1], values[2]
        kind = values[6] if len(values) > 6 else ""
        self.assertEqual(socket.first("title").text(), "\n".join([name, locator, size, kind, speed]))
        for cls, text in (("slot-name", name), ("locator", locator), ("size", size), ("type", kind), ("speed", speed)):
            self.assertEqual(socket.first("text", cls).text(), shortened(text), cls)
        self.assertIn("installed" if len(values) > 3 else "empty", socket.classes())

    def check_screenshot(self, page, minimum_height):
        height = browser.content_height(page, WIDTH)
        self.assertGreater(height, minimum_height)
        png = os.path.join(self.folder, "shot.png")
        browser.screenshot(page, png, WIDTH, height)
        width, shot_height, rows = browser.read_png(png)
        self.assertEqual((width, shot_height), (WIDTH, height))
        background = rows[0][0]
        colours = set()
        inked = []  # rows that hold something besides the background
        for y, row in enumerate(rows):
            if any(p != background for p in row):
                inked.append(y)
                colours.update(row[::7])
        self.assertGreater(len(colours), 16, "the screenshot is blank or nearly")
        self.assertGreater(len(inked), height // 4)
        # The content reaches the bottom: below its last line lies only the page's margin.
        self.assertGreater(inked[-1], height - 80, (inked[-1], height))


@unittest.skipUnless(browser.find_chromium(), "no chromium")
class RenderedPagesTest(PageTest):
    def test_built_in_sample(self):
        page, memory = self.page_and_json("sample")
        dom, _ = self.check_dom(page, memory, expected_sockets=3)
        self.assertEqual([f["severity"] for f in self.checkup["findings"]][:1], ["warning"], "mixed module types")
        self.assertEqual(len(dom.find_all("svg", "empty")), 1)
        self.assertEqual(len(dom.find_all("g", "board")), 1)
        self.check_screenshot(page, 600)

    @unittest.skipUnless(os.path.isdir(SHARED_SMBIOS), "no ../shared/smbios")
    def test_multi_socket_server(self):
        table = os.path.join(SHARED_SMBIOS, "dell-PE8450.bin")
        page, memory = self.page_and_json("server", "--smbios", table)
        dom, _ = self.check_dom(page, memory, expected_sockets=system_memory_devices(table))
        self.assertEqual(len(dom.find_all("g", "board")), 2, "two system-memory arrays")
        self.assertEqual(len(dom.find_all("svg", "installed")), 2)
        self.assertIn("ecc.active", [f["key"] for f in self.checkup["findings"]])
        self.check_screenshot(page, 1200)

    @unittest.skipUnless(os.path.isdir(SHARED_SMBIOS), "no ../shared/smbios")
    def test_hyperv_without_memory_records(self):
        table = os.path.join(SHARED_SMBIOS, "HyperV.bin")
        page, memory = self.page_and_json("hyperv", "--smbios", table)
        dom, _ = self.check_dom(page, memory, expected_sockets=system_memory_devices(table))
        self.assertEqual(dom.find_all("svg", "slot-map"), [])
        self.assertEqual(len(dom.find_all("g", "figure")), 2, "usable and available only")
        self.assertEqual(self.checkup["findings"], [], "no memory records, no findings")
        self.check_screenshot(page, 300)


# Texts that would be markup, entities, attribute ends, controls and bytes that are no code
# page 932 text (0x80 and 0xFF alone, a lead byte before a control, a lead byte at the end).
HOSTILE = [b"<b>&amp;\"'</script><!--\r\x01\x7f", b"<img src=x onerror=alert(1)>\x80\xff\x81\x01",
           b"M&<i>", b"<svg onload=alert(2)>", b"A'\"><script>", b"P\x81"]


def hostile_table(texts):
    return dump(memory_array(0x10) + memory_device(0x11, 0x10, 512, texts[0], texts[1], tuple(texts[2:]))
                + memory_device(0x12, 0x10, 0, texts[1], texts[0]) + end_of_table())


@unittest.skipUnless(browser.find_chromium(), "no chromium")
class HostileTextsTest(PageTest):
    def test_texts_stay_text(self):
        hostile_page, hostile_memory = self.page_and_json(
            "hostile", "--smbios", self.write("hostile.bin", hostile_table(HOSTILE)))
        benign_page, _ = self.page_and_json(
            "benign", "--smbios", self.write("benign.bin", hostile_table([b"text%d" % i for i in range(6)])))
        dom, _ = self.check_dom(hostile_page, hostile_memory, expected_sockets=2)
        benign = parse_dom(browser.dump_dom(benign_page, WIDTH))
        # The same elements, in the same order, as the page of plain texts.
        self.assertEqual([e.tag for e in dom.walk()], [e.tag for e in benign.walk()])
        self.assertEqual([e.tag for e in dom.walk() if e.tag in ("b", "i", "img", "script")], ["script"])
        slot = hostile_memory["tree"]["children"][0]["children"][1]
        bank = slot["children"][0]["value"]
        self.assertTrue(bank.startswith('<b>&amp;"\'</script><!--\r\x01\x7f, <img src=x onerror=alert(1)>'), repr(bank))
        self.assertEqual(dom.find_all("svg", "socket")[0].first("title").text().split("\n")[1], bank)


class LargeTableTest(PageTest):
    """A table of more sockets than a map draws: the page (read here without a browser) draws
    the first ones and counts the rest; its tree and data stay whole."""

    def test_map_stops_at_its_limit(self):
        devices = 3000
        table = memory_array(0x10) + b"".join(
            memory_device(0x100 + i, 0x10, 512 if i % 3 else 0, b"BANK %d" % i, b"DIMM %d" % i) for i in range(devices))
        raw = self.write("large.raw", table + end_of_table())
        page, memory = self.page_and_json("large", "--smbios-version", "3.0", "--smbios", raw)
        with open(page, encoding="utf-8") as f:
            dom = parse_dom(f.read())
        sockets = dom.find_all("svg", "socket")
        self.assertEqual(len(sockets), 1024)
        self.assertEqual(sockets[-1].first("text", "slot-name").text().split()[-1], "1023")
        self.assertEqual(dom.first("p", "more-sockets").first("span", "count").text(), str(devices - 1024))
        self.assertEqual(len(memory["tree"]["children"][0]["children"]), devices + 1)
        self.assertEqual(json.loads(dom.first("script").text())["memory"], memory)

        def count(item):
            return 1 + sum(count(c) for c in item["children"])
        self.assertEqual(len(dom.find_all("li", "item")), count(memory["tree"]))


class BadTargetTest(PageTest):
    def test_unwritable_targets_exit_1_with_one_line_and_leave_nothing(self):
        self.write("file", b"x")
        os.mkdir(os.path.join(self.folder, "folder"))
        cases = [
            ("folder missing", os.path.join(self.folder, "no", "such", "page.html")),
            ("a folder", os.path.join(self.folder, "folder")),
            ("below a file", os.path.join(self.folder, "file", "page.html")),
            ("a folder that takes no files", "/proc/qln-page.html"),
        ]
        with concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
            runs = list(pool.map(lambda case: run_host("--page", case[1]), cases))
        for (case, target), run in zip(cases, runs):
            with self.subTest(case):
                self.assertEqual(run.status, 1, run)
                lines = run.stderr_lines()
                errors = [l for l in lines if "cannot write" in l]
                self.assertEqual(len(errors), 1, lines)
                self.assertEqual(lines, errors, "the one line, before anything else is said")
                self.assertEqual(sorted(os.listdir(self.folder)), ["file", "folder"])
                self.assertEqual(os.listdir(os.path.join(self.folder, "folder")), [])

    def test_page_replaces_a_file_whole(self):
        target = self.write("page.html", b"old")
        run = run_host("--page", target, "--no-sister")
        self.assertEqual(run.status, 0, run)
        with open(target, "rb") as f:
            self.assertTrue(f.read().endswith(b"</html>\n"))
        self.assertEqual(os.listdir(self.folder), ["page.html"], "no temporary file left")


if __name__ == "__main__":
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(0 if browser.find_chromium() else SKIPPED)
