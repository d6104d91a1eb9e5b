#!/usr/bin/env python3
# string_table.py - writes the STRINGTABLE of a UTF-8 resource script as a C++ table of code
# page 932 texts, for the build outside Windows:
#   string_table.py qlnram.rc display_text.h out.cpp
# Entries name their numbers as the header's #define lines do, or give them as numbers.
import re
import sys


def escape(text):
    out = []
    for b in text.encode("cp932"):
        out.append("\\%03o" % b if b >= 0x80 or b < 0x20 or b in (0x22, 0x5C, 0x3F) else chr(b))
    return "".join(out)


def unquote(body):
    # Resource-compiler strings: "" is a quote, \\ \n \t \" are escapes.
    text, i = [], 0
    while i < len(body):
        ch = body[i]
        if ch == '"' and body[i + 1:i + 2] == '"':
            text.append('"'); i += 2; continue
        if ch == "\\" and i + 1 < len(body):
            text.append({"n": "\n", "t": "\t", "\\": "\\", '"': '"'}.get(body[i + 1], body[i + 1])); i += 2; continue
        text.append(ch); i += 1
    return "".join(text)


def main():
    source, header, target = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(header, encoding="utf-8") as f:
        numbers = {m.group(1): int(m.group(2), 0)
                   for m in re.finditer(r"^#define\s+(\w+)\s+(0[xX][0-9A-Fa-f]+|\d+)\b", f.read(), re.M)}
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    entries, inside = [], False
    for line in lines:
        stripped = line.strip()
        if stripped == "STRINGTABLE":
            inside = True; continue
        if inside and stripped == "END":
            inside = False; continue
        if not inside:
            continue
        m = re.match(r'^(\w+)\s*,\s*"((?:[^"]|"")*)"\s*(//.*)?$', stripped)
        if m:
            key = m.group(1)
            if key.isdigit():
                number = int(key)
            elif key in numbers:
                number = numbers[key]
            else:
                sys.exit("string_table.py: %s names no number in %s" % (key, header))
            entries.append((number, unquote(m.group(2))))
        elif stripped not in ("BEGIN", "") and not stripped.startswith("//"):
            sys.exit("string_table.py: cannot read string table line: " + line)
    if not entries:
        sys.exit("string_table.py: no STRINGTABLE entries in " + source)
    out = ["// Generated from res/qlnram.rc by cmake/string_table.py: do not edit.",
           '#include "framework/native_string_table.h"', "",
           "const NativeString g_nativeStrings[] = {"]
    out += ['    {%d, "%s"},' % (n, escape(t)) for n, t in entries]
    out += ["};", "const int kNativeStringCount = %d;" % len(entries), ""]
    text = "\n".join(out)
    try:
        with open(target, encoding="ascii") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(target, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
