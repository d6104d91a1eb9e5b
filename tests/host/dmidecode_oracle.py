"""The memory tree of each real SMBIOS table against dmidecode's decoding of the same file.

For every table in ../shared/smbios: the memory devices of system-memory arrays (dmidecode -t 16
-t 17) and, with type 17 hidden, the controller path (dmidecode -t 5 -t 6). dmidecode's texts
are the reference; its raw dump (-u) only settles what its texts leave open (a string number
of 0 against a string that reads "Not Specified", the bank bit of a special module size, a
width of 0 against 0xFFFF). Exit status 77 (skipped) without the tables or without dmidecode.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

from display_texts import text as T
from qlnhost_run import LOGICAL, PHYSICAL, SHARED_SMBIOS, UNKNOWN, find_child, run_host

SKIPPED = 77

DMIDECODE = shutil.which("dmidecode") or ("/usr/sbin/dmidecode" if os.access("/usr/sbin/dmidecode", os.X_OK) else None)

# dmidecode's names, in code order from 1, and the module's for the same codes.
DMI_FORM_FACTORS = ["Other", "Unknown", "SIMM", "SIP", "Chip", "DIP", "ZIP", "Proprietary Card", "DIMM", "TSOP",
                    "Row Of Chips", "RIMM", "SODIMM", "SRIMM"]
FORM_FACTORS = ["Other", "Unknown", "SIMM", "SIP", "Chip", "DIP", "ZIP", "Proprietary Card", "DIMM", "TSOP",
                "Row of Chip", "RIMM", "SODIMM", "SRIMM"]
DMI_MEMORY_TYPES = ["Other", "Unknown", "DRAM", "EDRAM", "VRAM", "SRAM", "RAM", "ROM", "Flash", "EEPROM", "FEPROM",
                    "EPROM", "CDRAM", "3DRAM", "SDRAM", "SGRAM", "RDRAM"]
MEMORY_TYPES = ["Other", "Unknown", "DRAM", "EDRAM", "VRAM", "SRAM", "RAM", "ROM", "FLASH", "EEPROM", "FEPROM",
                "EPROM", "CDRAM", "3DRAM", "SDRAM", "SGRAM", "RDRAM"]
# Memory module types by bit, from bit 0 (dmidecode names bits 0-10 only).
DMI_MODULE_TYPES = ["Other", "Unknown", "Standard", "FPM", "EDO", "Parity", "ECC", "SIMM", "DIMM", "Burst EDO",
                    "SDRAM"]
MODULE_TYPES = ["Other", "Unknown", "Standerd", "Fast Page Mode", "EDO", "Parity", "ECC", "SIMM", "DIMM", "Burst EDO",
                "SDRAM"]
ERROR_DETECT = ["Other", "Unknown", "None", "8-bit Parity", "32-bit ECC", "64-bit ECC", "128-bit ECC", "CRC"]
MODULE_SPECIAL_SIZES = {"Not Determinable": "Not determinable",
                        "Disabled": "Module is installed, but no memory has been enabled",
                        "Not Installed": "Not installed"}
UNITS_IN_KB = {"bytes": 1.0 / 1024, "kB": 1, "MB": 1024, "GB": 1024 ** 2, "TB": 1024 ** 3}
IDENTIFICATION = [(T("MANUFACTURER"), "Manufacturer", 0x17), (T("SERIAL_NUMBER"), "Serial Number", 0x18),
                  (T("ASSET_TAG"), "Asset Tag", 0x19), (T("PART_NUMBER"), "Part Number", 0x1A)]
TYPE_DETAIL = T("TYPE_DETAIL")
MODULE_TYPE = T("MEMORY_TYPE")


class Record:
    def __init__(self, handle, type_, length):
        self.handle, self.type, self.length = handle, type_, length
        self.fields = {}   # decoded: name -> text; list entries under "name[]"
        self.raw = b""

    def word(self, at):
        return self.raw[at] | (self.raw[at + 1] << 8)


def dmidecode(path, *args):
    return subprocess.run([DMIDECODE, "--from-dump", path] + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, check=False, timeout=120).stdout.decode("ascii", "replace")


def parse_records(path, types):
    """Records of the given types in table order, with dmidecode's texts and raw bytes."""
    type_args = [a for t in types for a in ("-t", str(t))]
    header = re.compile(r"^Handle 0x([0-9A-F]{4}), DMI type (\d+), (\d+) bytes$")
    records, last_key = [], None
    for line in dmidecode(path, *type_args).split("\n"):
        m = header.match(line)
        if m:
            records.append(Record(int(m.group(1), 16), int(m.group(2)), int(m.group(3))))
        elif records and line.startswith("\t\t"):
            records[-1].fields.setdefault(last_key + "[]", []).append(line[2:])
        elif records and line.startswith("\t") and ":" in line:
            last_key, _, value = line[1:].partition(":")
            records[-1].fields[last_key] = value[1:]
    by_handle = {r.handle: r for r in records}
    current, in_data = None, False
    for line in dmidecode(path, "-u", *type_args).split("\n"):
        m = header.match(line)
        if m:
            current, in_data = by_handle.get(int(m.group(1), 16)), False
        elif line == "\tHeader and Data:":
            in_data = True
        elif line.startswith("\t\t") and in_data and current is not None:
            current.raw += bytes.fromhex(line.strip())
        else:
            in_data = False
    return records


def version_of(path):
    m = re.search(r"^SMBIOS (\d+)\.(\d+)", dmidecode(path, "-t", "0"), re.M)
    return int(m.group(1)), int(m.group(2))


def string_field(record, name, offset):
    """dmidecode's text of a string field, None for string number 0 or a number past the set."""
    if offset >= record.length or record.raw[offset] == 0:
        return None
    value = record.fields.get(name)
    return None if value in (None, "<BAD INDEX>") else value


def size_in_kb(text):
    number, unit = text.split(" ")[:2]
    return int(number) * UNITS_IN_KB[unit]


def item(name, value="", children=()):
    return {"name": name, "value": value, "children": list(children)}


def mapped(name, dmi_names, names):
    return names[dmi_names.index(name)] if name in dmi_names else ""


def device_slot(number, device, version):
    """The slot item of a system-memory device, and its size in MB (None without memory)."""
    bank = string_field(device, "Bank Locator", 0x11)
    locator = string_field(device, "Locator", 0x10)
    children = [item(T("BANK"), "%s, %s" % (bank or "(null)", locator or "(null)"))]
    # dmidecode leaves out the speed of an empty socket; the record may still hold one.
    speed = device.fields.get("Speed")
    if speed is None:
        mhz = device.word(0x15) if device.length >= 0x17 else 0
    else:
        mhz = 0 if speed == "Unknown" else int(speed.split(" ")[0])
    children.append(item(T("SPEED"), "%d ns" % (1000 // mhz) if mhz and 1000 // mhz else UNKNOWN))
    size = device.fields["Size"]
    size_mb = None
    if size == "Unknown":
        children.append(item(T("INSTALLED_SIZE"), "Not installed"))
        size_mb = 0
    elif size != "No Module Installed" and size_in_kb(size) > 0:
        # Sizes are compared as amounts; the module's unit follows the record's granularity bit.
        kb = size_in_kb(size)
        children.append(item(T("INSTALLED_SIZE"), "=%d KB" % kb))
        size_mb = kb / 1024.0
    else:
        children.append(item(T("INSTALLED_SIZE"), "Not installed"))
    if size_mb is not None:
        children.append(item(T("FORM_FACTOR"), mapped(device.fields["Form Factor"], DMI_FORM_FACTORS, FORM_FACTORS)))
        for name, offset in (("Total Width", 0x08), ("Data Width", 0x0A)):
            raw = device.word(offset)
            children.append(item(name, UNKNOWN if raw == 0xFFFF else "%d bit" % raw))
        children.append(item(T("MEMORY_TYPE"), mapped(device.fields["Type"], DMI_MEMORY_TYPES, MEMORY_TYPES)))
        children.append(item(TYPE_DETAIL))
        if version >= (2, 3):
            for name, dmi_name, offset in IDENTIFICATION:
                children.append(item(name, string_field(device, dmi_name, offset) or ""))
    return item(T("SLOT") + " %d" % number, "", children), size_mb


def expected_from_devices(records, version):
    arrays = {r.handle: r for r in records if r.type == 16}
    slots, total = [], 0.0
    for device in (r for r in records if r.type == 17):
        array = arrays.get(int(device.fields["Array Handle"], 16))
        if array is None or array.fields.get("Use") != "System Memory":
            continue
        slot, size_mb = device_slot(len(slots), device, version)
        slots.append(slot)
        total += size_mb or 0
    return item("%.2f MB" % total) if slots else None, slots


def module_size(text, raw):
    bank = " (Double-bank)" if raw & 0x80 else " (Single-bank)"
    if text in MODULE_SPECIAL_SIZES:
        return MODULE_SPECIAL_SIZES[text] + bank, 0
    mb = int(size_in_kb(text.split(" (")[0]) // 1024)
    return "%d MB%s" % (mb, bank), mb


def module_types(text):
    names, rest = [], text
    while rest and rest != "None":
        name = max((n for n in DMI_MODULE_TYPES if rest == n or rest.startswith(n + " ")), key=len)
        names.append(MODULE_TYPES[DMI_MODULE_TYPES.index(name)])
        rest = rest[len(name):].lstrip(" ")
    return [item(n) for n in names]


def module_slot(number, module):
    if module is None:
        return item(T("SLOT") + " %d" % number, UNKNOWN), 0
    speed = module.fields["Current Speed"]
    installed, installed_mb = module_size(module.fields["Installed Size"], module.raw[0x09])
    enabled, _ = module_size(module.fields["Enabled Size"], module.raw[0x0A])
    return item(T("SLOT") + " %d" % number, "", [
        item(T("BANK"), string_field(module, "Socket Designation", 0x04) or ""),
        item(T("SPEED"), UNKNOWN if speed == "Unknown" else speed),
        item(MODULE_TYPE, "", module_types(module.fields["Type"])),
        item(T("INSTALLED_SIZE"), installed),
        item(T("ENABLED_SIZE"), enabled),
    ]), installed_mb


def expected_from_controllers(records):
    modules = {r.handle: r for r in records if r.type == 6}
    controllers, total = [], 0
    instances = [r for r in records if r.type == 5]
    for instance, controller in enumerate(instances):
        if controller.length <= 14:
            continue
        count = int(controller.fields["Associated Memory Slots"])
        children = [
            item(T("MAX_MODULE_SIZE"), "%d MB" % int(controller.fields["Maximum Memory Module Size"].split()[0])),
            item(T("ERROR_DETECTION"), mapped(controller.fields["Error Detecting Method"], ERROR_DETECT, ERROR_DETECT)),
            item(T("SLOT_COUNT"), str(count)),
        ]
        handles = controller.fields.get("Associated Memory Slots[]")
        if handles is None and count:
            children.append("...")  # the record is too short for its handles: the module's own choice
        for i, handle in enumerate(handles or []):
            slot, mb = module_slot(i, modules.get(int(handle, 16)))
            children.append(slot)
            total += mb
        controllers.append(item(T("MEMORY_CONTROLLER") + " %d" % instance, "", children))
    return (item("%d MB" % total) if instances else None), controllers


def simplified(tree):
    """The module's item without what dmidecode cannot tell: attributes, type detail bits,
    reserved module type bits; sizes in KB where the expectation compares amounts."""
    children = [] if tree["name"] == TYPE_DETAIL else [
        simplified(c) for c in tree["children"] if not c["name"].startswith("Reserved(B")]
    return item(tree["name"], tree["value"], children)


def comparable(actual, expected):
    """Applies the expectation's "=N KB" amounts and "..." cut-offs to the actual tree."""
    if isinstance(expected, str):
        return expected
    value = actual["value"]
    if expected["value"].startswith("=") and value.endswith((" MB", " KB")):
        number = int(value.split(" ")[0])
        value = "=%d KB" % (number * 1024 if value.endswith(" MB") else number)
    children = []
    for i, child in enumerate(actual["children"]):
        if i < len(expected["children"]) and expected["children"][i] == "...":
            break
        children.append(comparable(child, expected["children"][i]) if i < len(expected["children"]) else child)
    if "..." in expected["children"]:
        children.append("...")
    return item(actual["name"], value, children)


def tables():
    return sorted(f for f in os.listdir(SHARED_SMBIOS) if f.endswith(".bin"))


class DmidecodeOracleTest(unittest.TestCase):
    maxDiff = None

    def tree(self, path, *args):
        run = run_host("--json", "--no-sister", "--smbios", path, *args)
        self.assertEqual(run.status, 0, run)
        return json.loads(run.stdout.decode("utf-8"))["tree"]

    def check_physical(self, root, expected_total, expected_children):
        physical = find_child(root, PHYSICAL)
        self.assertEqual(root["children"][-1]["name"], LOGICAL)
        if expected_total is None:
            self.assertIsNone(physical)
            return
        self.assertIsNotNone(physical, "no physical memory item")
        expected = item(PHYSICAL, "", [expected_total] + expected_children)
        self.assertEqual(comparable(simplified(physical), expected), expected)

    def test_tables(self):
        for name in tables():
            path = os.path.join(SHARED_SMBIOS, name)
            with self.subTest(table=name):
                if "DMI table is broken" in dmidecode(path):
                    # Both keep what came before the break; the host names where it broke.
                    run = run_host("--smbios", path)
                    self.assertEqual(run.status, 0, run)
                    self.assertEqual(len([l for l in run.stderr_lines() if l.endswith(": the table ends there")]), 1,
                                     run)
                records = parse_records(path, (5, 6, 16, 17))
                total, slots = expected_from_devices(records, version_of(path))
                if total is None:
                    total, slots = expected_from_controllers(records)
                self.check_physical(self.tree(path), total, slots)
                self.check_physical(self.tree(path, "--hide-type", "17"), *expected_from_controllers(records))


if __name__ == "__main__":
    if not os.path.isdir(SHARED_SMBIOS):
        print("skipped: %s is absent" % SHARED_SMBIOS)
        sys.exit(SKIPPED)
    if DMIDECODE is None:
        print("skipped: dmidecode is missing")
        sys.exit(SKIPPED)
    unittest.main()
