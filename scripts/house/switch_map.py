#!/usr/bin/env python3
"""Writes or checks the table "Switches written from three or more folders" of main/README.md.

The window's switch variables are members of frmBrowse, declared in main/core/frm_browse.h and the
folders' member files. A folder writes a switch when one of its files assigns it (=, +=, clear(),
append(), ...); it reads it when it names it otherwise. The table lists every switch that three
or more folders write, with the meaning kept from the table itself (else the comment of its
declaration). A few switches are set only through their owner's routines: their "written in" is
fixed below, since the routines, not the callers, do the writing.

    switch_map.py           print the table
    switch_map.py --write   put it into main/README.md
    switch_map.py --check   exit 1 when main/README.md's table differs from the code
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAIN = ROOT / "main"
README = MAIN / "README.md"
HEADING = "## Switches written from three or more folders"

# Switches whose writes go through their owner's routines, with the note the table gives them.
OWNED = {
    "locksw": "core (`RedrawLock` only)",
    "numtabs": "browsing (others through its tab-count routines)",
    "websw": "browsing (others through `MakeBrowserCurrent`)",
}

DECL_FILES = [MAIN / "core" / "frm_browse.h", MAIN / "core" / "window_members.h",
              MAIN / "colours" / "colours_members.h"] + sorted(MAIN.glob("*/*_members.inc"))
DECL = re.compile(r"^\s*(?!return\b|delete\b|using\b|friend\b|typedef\b|class\b|struct\b|enum\b)"
                  r"[A-Za-z_][\w:]*\s+"
                  r"([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s*(?:\{[^}]*\}|=[^;]*)?;\s*(?://\s*(.*))?$")
LOCAL_TYPES = r"(?:QString|int|long|bool|double|short|auto|qint64|const\s+QString\s*&?|QString\s*&)"
WRITE_METHODS = r"(?:clear|append|prepend|replace|remove|chop|truncate|fill|swap|resize|insert|push_back)"


def declared():
    names = {}
    for path in DECL_FILES:
        if not path.exists():
            continue
        for line in path.read_text().splitlines():
            m = DECL.match(line)
            if not m or "(" in m.group(1):
                continue
            for name in re.split(r"\s*,\s*", m.group(1)):
                names.setdefault(name, (m.group(2) or "").strip())
    return names


def strip_comments_and_strings(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def uses(names):
    """{name: (writers, readers)} as sets of folder names."""
    result = {n: (set(), set()) for n in names}
    for path in sorted(MAIN.glob("*/*")):
        if path.suffix not in (".cpp", ".h", ".inc") or path.name.endswith("_members.inc"):
            continue
        folder = path.parent.name
        text = strip_comments_and_strings(path.read_text())
        for name in names:
            if name not in text:
                continue
            member = r"(?:\b\w+\s*(?:\.|->)\s*)"
            # A file with a local of the same name: only accesses through an object count.
            bare_ok = not re.search(r"\b" + LOCAL_TYPES + r"\s+" + name + r"\b", text)
            prefix = member if not bare_ok else r"(?:" + member + r"|(?<![\w.>]))"
            ref = prefix + name + r"\b"
            if not re.search(ref, text):
                continue
            writes = len(re.findall(ref + r"\s*(?:=(?!=)|\+=|-=|\+\+|--)", text)) + \
                len(re.findall(ref + r"\s*\.\s*" + WRITE_METHODS + r"\s*\(", text)) + \
                len(re.findall(r"(?:\+\+|--)\s*" + ref, text))
            if writes:
                result[name][0].add(folder)
            if len(re.findall(ref, text)) > writes:
                result[name][1].add(folder)
    return result


def current_meanings():
    meanings = {}
    text = README.read_text()
    for line in text.split(HEADING, 1)[-1].splitlines():
        m = re.match(r"\|\s*`([^`]+)`\s*\|\s*(.*?)\s*\|", line)
        if m:
            meanings[m.group(1)] = m.group(2)
    return meanings


def table():
    names = declared()
    found = uses(names)
    meanings = current_meanings()
    rows = ["| switch | meaning | written in | read in |", "|---|---|---|---|"]
    for name in sorted(names, key=str.lower):
        writers, readers = found[name]
        if name not in OWNED and len(writers) < 3:
            continue
        written = OWNED.get(name, ", ".join(sorted(writers)))
        meaning = meanings.get(name) or names[name] or "-"
        rows.append(f"| `{name}` | {meaning} | {written} | {', '.join(sorted(readers)) or '-'} |")
    return "\n".join(rows)


def replace_table(text, new):
    head, rest = text.split(HEADING, 1)
    lines = rest.split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("|"))
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return head + HEADING + "\n".join(lines[:start]) + "\n" + new + "\n" + "\n".join(lines[end:])


def main():
    new = table()
    text = README.read_text()
    wanted = replace_table(text, new)
    if "--write" in sys.argv:
        README.write_text(wanted)
    elif "--check" in sys.argv:
        if wanted != text:
            print("main/README.md: the table of switches differs from the code; "
                  "run scripts/house/switch_map.py --write")
            return 1
    else:
        print(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
