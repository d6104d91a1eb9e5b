"""The file version routines against pefile: the fixtures built with the toolchain, cut
copies of one, and every file of the Wine prefix's system32 (real files no one here wrote).
For each file the probe's reading (kind, flags, checksum, link date, versions, translation,
texts, time, size) must match pefile's reading of the same bytes.

usage: pefile_oracle.py WINE_RUN PROBE FIXTURE_DIR SYSTEM32_DIR
Exit status 77 when pefile is missing."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import time

try:
    import pefile
except ImportError:
    print("pefile is missing (Debian: python3-pefile)")
    sys.exit(77)

TEXT_NAMES = ["Comments", "CompanyName", "FileDescription", "InternalName", "LegalCopyright", "LegalTrademarks",
              "ProductName", "PrivateBuild", "SpecialBuild", "FileVersion", "ProductVersion"]
TEXT_FLAGS = {"Comments": "FI_COMMENTS", "CompanyName": "FI_COMPANYNAME", "FileDescription": "FI_FILEDESCRIPTION",
              "InternalName": "FI_INTERNALNAME", "LegalCopyright": "FI_LEGALCOPYRIGHT",
              "LegalTrademarks": "FI_LEGALTRADEMARKS", "ProductName": "FI_PRODUCTNAME",
              "PrivateBuild": "FI_PRIVATEBUILD", "SpecialBuild": "FI_SPECIALBUILD",
              "FileVersion": "FI_FILEVERSIONTEXT", "ProductVersion": "FI_PRODUCTVERSIONTEXT"}
SLOT = 1024


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def raw_kind(data):
    """The kind from the bytes alone: -1, 0 (DOS), 1 NE, 2 LE, 3 PE; and the PE fields present."""
    if data[:2] != b"MZ":
        return -1, None
    if len(data) < 64:
        return 0, None
    (offset,) = struct.unpack_from("<i", data, 60)
    if offset < 0:
        return -1, None
    block = data[offset:offset + 1024]
    if block[:4] == b"PE\0\0":
        link = struct.unpack_from("<I", block, 8)[0] if len(block) >= 12 else None
        check = struct.unpack_from("<I", block, 88)[0] if len(block) >= 92 else None
        return 3, (link, check)
    if block[:2] == b"NE":
        return 1, None
    if block[:2] == b"LE":
        return 2, None
    return 0, None


def atoi(text):
    text = text.lstrip(" \t\n\v\f\r")
    sign, digits = 1, ""
    if text[:1] in "+-":
        sign, text = (-1 if text[0] == "-" else 1), text[1:]
    for ch in text:
        if not "0" <= ch <= "9":
            break
        digits += ch
    value = max(-2**31, min(2**31 - 1, sign * int(digits))) if digits else 0
    return value & 0xFFFFFFFF


def version_from_text(text):
    numbers = [0, 0, 0, 0]
    rest = text
    for i in range(2):
        numbers[i] = atoi(rest)
        if "." not in rest:
            return numbers
        rest = rest.split(".", 1)[1]
    numbers[2] = atoi(rest)
    if "." in rest:
        numbers[3] = atoi(rest.split(".", 1)[1])
    return numbers


# The languages the system's resource search prefers, in order, for the version resource:
# neutral, then the user's language (Japanese here) and its primary language, then English.
LANGUAGE_PREFERENCE = [0x0000, 0x0411, 0x0011, 0x0409, 0x0009]


def chosen_version(pe):
    """The index of the version resource the system reads, among those pefile parsed."""
    languages = []
    for entry in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None) and pe.DIRECTORY_ENTRY_RESOURCE.entries or []:
        if entry.id == pefile.RESOURCE_TYPE["RT_VERSION"]:
            languages = [e.id for e in entry.directory.entries[0].directory.entries]
            break
    if len(languages) != len(getattr(pe, "FileInfo", [])):
        return 0
    for lang in LANGUAGE_PREFERENCE:
        if lang in languages:
            return languages.index(lang)
    return 0


def first_translation(pe, index):
    """The first language and code-page pair of \\VarFileInfo\\Translation, from the raw bytes."""
    for info in pe.FileInfo[index:index + 1]:
        for entry in info:
            if entry.Key != b"VarFileInfo":
                continue
            for var in getattr(entry, "Var", []):
                if b"Translation" not in var.entry or var.ValueLength < 4:
                    continue
                start = var.get_file_offset()
                value = start + 6 + len("Translation\0") * 2
                value = (value + 3) & ~3
                lang, cp = struct.unpack_from("<HH", pe.__data__, value)
                return lang, cp
    return None


def string_tables(pe, index):
    tables = {}
    for info in pe.FileInfo[index:index + 1]:
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    key = table.LangID.decode("ascii", "replace").lower()
                    tables.setdefault(key, {}).update(
                        {k.decode("utf-8", "replace"): v.decode("utf-8", "replace") for k, v in table.entries.items()})
    return tables


def cut(text, limit):
    """The text as the slot holds it: ANSI bytes cut to limit - 1, never halving a character."""
    out = b""
    for ch in text:
        b = ch.encode("cp932")
        if len(out) + len(b) > limit - 1:
            break
        out += b
    return out.decode("cp932")


def expect(pe, data, st):
    """What the routines must report for the file, from pefile (and the bytes for the kind)."""
    kind, fields = raw_kind(data)
    t = time.localtime(st.st_mtime)
    exp = {"kind": kind, "size": st.st_size & 0xFFFFFFFF,
           "time": [t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec // 2 * 2]}
    flags = {"FI_DATETIME", "FI_SIZE"}
    if kind == 3:
        if pe is not None:
            fields = (pe.FILE_HEADER.TimeDateStamp, pe.OPTIONAL_HEADER.CheckSum)
        if fields[0] is not None:
            exp["link_date"] = fields[0]
            flags.add("FI_LINKDATE")
        if fields[1] is not None:
            exp["checksum"] = fields[1]
            flags.add("FI_CHECKSUM")
    exp["texts"] = {}
    exp["version_from_text"] = None
    if kind in (1, 2):
        exp["unread"] = True  # pefile reads no NE or LE resources: only kind, time and size
    elif pe is not None and kind >= 1 and hasattr(pe, "VS_FIXEDFILEINFO"):
        index = chosen_version(pe)
        fixed = pe.VS_FIXEDFILEINFO[min(index, len(pe.VS_FIXEDFILEINFO) - 1)]
        split = lambda ms, ls: [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        exp["file_version"] = split(fixed.FileVersionMS, fixed.FileVersionLS)
        exp["product_version"] = split(fixed.ProductVersionMS, fixed.ProductVersionLS)
        flags |= {"FI_FILEVERSION", "FI_PRODUCTVERSION"}
        tables = string_tables(pe, index)
        translation = first_translation(pe, index)
        if translation is None:
            for cp in (0x04E4, 0x04B0, 0):
                if "FileVersion" in tables.get("0409%04x" % cp, {}):
                    translation = (0x0409, cp)
                    break
        if translation is not None:
            exp["language"], exp["code_page"] = translation
            flags.add("FI_TRANSLATION")
            strings = tables.get("%04x%04x" % translation, {})
            for name in TEXT_NAMES:
                if name not in strings:
                    continue
                text = strings[name].split("\0", 1)[0]
                if name == "FileVersion":
                    exp["version_from_text"] = version_from_text(text)
                if text or name == "FileDescription":
                    flags.add(TEXT_FLAGS[name])
                    try:
                        exp["texts"][name] = cut(text, SLOT)
                    except UnicodeEncodeError:
                        exp["texts"][name] = None  # no exact ANSI form: the system's best fit
    exp["flags"] = flags
    return exp


def compare(path, got, exp):
    problems = []
    if got["kind"] != exp["kind"]:
        problems.append("kind %r, expected %r" % (got["kind"], exp["kind"]))
    if exp.get("unread"):
        for key in ("size", "time"):
            if got[key] != exp[key]:
                problems.append("%s %r, expected %r" % (key, got[key], exp[key]))
        return ["%s: %s" % (path, p) for p in problems]
    if set(got["flags"]) != exp["flags"]:
        problems.append("flags %s, expected %s" % (sorted(got["flags"]), sorted(exp["flags"])))
    for key in ("size", "time", "link_date", "checksum", "file_version", "product_version", "language",
                "code_page", "version_from_text"):
        if key in exp and got[key] != exp[key]:
            problems.append("%s %r, expected %r" % (key, got[key], exp[key]))
    if set(got["texts"]) != set(exp["texts"]):
        problems.append("texts %s, expected %s" % (sorted(got["texts"]), sorted(exp["texts"])))
    for name, text in exp["texts"].items():
        if text is not None and got["texts"].get(name) != text:
            problems.append("%s %r, expected %r" % (name, got["texts"].get(name), text))
    return ["%s: %s" % (path, p) for p in problems]


def stamp(path):
    try:
        st = os.stat(path)
        return st.st_size, st.st_mtime_ns
    except OSError:
        return None


def main():
    wine_run, probe, fixtures, system32 = sys.argv[1:5]
    files = [os.path.join(fixtures, f) for f in sorted(os.listdir(fixtures))]
    with tempfile.TemporaryDirectory(dir=os.path.dirname(os.path.abspath(fixtures))) as cuts:
        # Cut copies of a fixture: inside the optional header (no checksum), inside the file
        # header (no link date), and with only part of the signature.
        data = open(os.path.join(fixtures, "ver_full.dll"), "rb").read()
        offset = struct.unpack_from("<i", data, 60)[0]
        for keep in (offset + 91, offset + 11, offset + 3, offset + 2):
            name = os.path.join(cuts, "cut_%d.dll" % keep)
            with open(name, "wb") as f:
                f.write(data[:keep])
            files.append(name)
        files += [os.path.join(system32, f) for f in sorted(os.listdir(system32))
                  if os.path.isfile(os.path.join(system32, f))]
        # Other tests place and remove files of their own in system32 meanwhile: a file that
        # changes or goes while it is read is left out.
        before = {f: stamp(f) for f in files}
        stdin = "".join(windows_path(f) + "\n" for f in files)
        run = subprocess.run([wine_run, probe], input=stdin.encode("utf-8"), stdout=subprocess.PIPE, timeout=500)
        lines = run.stdout.decode("utf-8").splitlines()
        if run.returncode != 0 or len(lines) != len(files):
            print("the probe answered %d lines for %d files (status %d)" % (len(lines), len(files), run.returncode))
            return 1
        problems = []
        pe_count = version_count = 0
        for path, line in zip(files, lines):
            if before[path] is None or stamp(path) != before[path]:
                continue
            got = json.loads(line)
            try:
                with open(path, "rb") as f:
                    data = f.read()
                    st = os.fstat(f.fileno())
            except OSError:
                continue
            try:
                pe = pefile.PE(data=data, fast_load=True)
                pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
            except Exception:
                pe = None
            exp = expect(pe, data, st)
            pe_count += exp["kind"] == 3
            version_count += "FI_FILEVERSION" in exp["flags"]
            problems += compare(path, got, exp)
    for p in problems[:60]:
        print(p)
    print("%d files, %d PE, %d with version data, %d problems" % (len(files), pe_count, version_count, len(problems)))
    if pe_count < 100 or version_count < 50:
        print("too few PE files with version data were found to show anything")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
