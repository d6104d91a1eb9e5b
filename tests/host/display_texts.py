"""The module's display texts by name, read from where they are written once: the numbers in
module/display_text.h, the texts in res/qlnram.rc (UTF-8)."""
import os
import re

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def _read_table():
    with open(os.path.join(SOURCE_DIR, "module", "display_text.h"), encoding="ascii") as header:
        numbers = dict(re.findall(r"^#define (IDS_[A-Z0-9_]+) +(\d+)$", header.read(), re.M))
    with open(os.path.join(SOURCE_DIR, "res", "qlnram.rc"), encoding="utf-8") as rc:
        texts = dict(re.findall(r'^ +(IDS_[A-Z0-9_]+), "(.*)"$', rc.read(), re.M))
    return {name: texts[name] for name in numbers}


TEXTS = _read_table()


def text(name):
    """The display text of IDS_name (KeyError for a name the header does not define)."""
    return TEXTS["IDS_" + name]
