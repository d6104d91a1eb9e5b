#!/bin/sh
# check_dll_tables.sh OBJDUMP DLL - fails unless the DLL exports exactly the five entry points
# (undecorated, ordinals 1-5 in alphabetical order, module name QLNRAM.dll) and imports from
# system DLLs only.
set -u
objdump=$1
dll=$2
dump=$("$objdump" -p "$dll") || { echo "cannot read $dll"; exit 1; }
status=0

name=$(printf '%s\n' "$dump" | sed -n 's/^Name[[:space:]]\+[0-9a-f]\+[[:space:]]\+//p' | head -n 1)
[ "$name" = "QLNRAM.dll" ] || { echo "export directory names the module '$name', not QLNRAM.dll"; status=1; }

# "[   i] Name" lines of the ordinal/name table, i being the ordinal less the base.
exports=$(printf '%s\n' "$dump" | awk '/^\[Ordinal\/Name Pointer\] Table/{on=1; next}
  on && /^\t\[/{gsub(/[\[\]]/, " "); print $1 + 1, $NF; next} on{exit}')
expected="1 GetExtDLLVersion
2 GetMemoryInfo
3 SetCTEntryPoint
4 StartDLL
5 StopDLL"
[ "$exports" = "$expected" ] || { printf 'exported names differ:\n%s\n' "$exports"; status=1; }

base=$(printf '%s\n' "$dump" | sed -n 's/^Ordinal Base[[:space:]]\+//p' | head -n 1)
[ "$base" = "1" ] || { echo "ordinal base is $base, not 1"; status=1; }
entries=$(printf '%s\n' "$dump" | awk '/^Export Address Table --/{on=1; next} on && /^\t\[/{n++} on && /^$/{exit} END{print n+0}')
[ "$entries" = "5" ] || { echo "export address table has $entries entries, not 5"; status=1; }

imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
for lib in $imports; do
  case $(printf '%s' "$lib" | tr 'a-z' 'A-Z') in
    KERNEL32.DLL|USER32.DLL|ADVAPI32.DLL|VERSION.DLL|MSVCRT.DLL|GDI32.DLL|SHELL32.DLL|OLE32.DLL) ;;
    *) echo "imports from a non-system DLL: $lib"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "exports and imports as expected:" $exports
exit $status
