#!/usr/bin/env python3
"""Finds names private to a source file that another source file of the same target also defines.

The sources of a target are compiled in unity batches, several .cpp files in one translation unit:
two files that each define, say, `class BusyPointer` in their anonymous namespace compile only
while they fall in different batches, and break the build when a new file moves the batches. The
targets and their sources are read from the build's unity files (build/**/Unity/unity_*.cxx).

    private_names.py [BUILD_DIR]    exit 1 and list each clash
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def targets(build):
    found = collections.defaultdict(set)
    for unity in build.rglob("Unity/unity_*.cxx"):
        target = unity.parent.parent.name.removesuffix(".dir")
        for inc in re.findall(r'#include\s+"([^"]+)"', unity.read_text()):
            path = pathlib.Path(inc)
            if path.suffix == ".cpp" and path.exists():
                found[str(unity.parent.parent.parent) + ":" + target].add(path)
    return found


def clean(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])'", "' '", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)


def private_definitions(path):
    """(kind, key) of each definition at the top of an anonymous namespace, or static at
    namespace scope."""
    text = clean(path.read_text(errors="replace"))
    found = []
    stack = []  # "anon", "ns" or "block"
    start = 0
    i = 0
    paren = 0
    while i < len(text):
        c = text[i]
        if c == "(":
            paren += 1
        elif c == ")":
            paren -= 1
        elif c in "{;" and paren == 0:
            header = " ".join(text[start:i].split())
            at_namespace = all(s != "block" for s in stack)
            private = "anon" in stack or re.match(r"(template\s*<[^>]*>\s*)?static\b", header)
            if c == "{":
                ns = re.fullmatch(r"(?:inline\s+)?namespace(\s+[\w:]+)?", header)
                if ns:
                    stack.append("ns" if ns.group(1) else "anon")
                    start = i + 1
                    i += 1
                    continue
            if at_namespace and private and header and not header.startswith(("using ", "typedef ", "friend ")):
                item = definition(header, c)
                if item:
                    found.append(item)
            if c == "{":
                stack.append("block")
                # skip the body
                depth = 1
                j = i + 1
                while j < len(text) and depth:
                    if text[j] == "{":
                        depth += 1
                    elif text[j] == "}":
                        depth -= 1
                    j += 1
                stack.pop()
                i = j
                # a class or an initialiser ends with ';' after its body
                start = i
                continue
            start = i + 1
        elif c == "}" and paren == 0:
            if stack:
                stack.pop()
            start = i + 1
        i += 1
    return found


def definition(header, end):
    header = re.sub(r"^template\s*<[^{;]*?>\s*", "", header)
    m = re.match(r"(?:static\s+)?(?:class|struct|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\b(?!\s*;)", header)
    if m:
        return ("type", m.group(1)) if end == "{" else None
    if "(" in header and not re.search(r"=\s*[^=]", header.split("(")[0]):
        name = re.search(r"([~\w:]+|operator\s*\S+)\s*\($", header.split("(")[0] + "(")
        if not name:
            return None
        # overloads differ by their parameters: the whole signature is the key
        return ("function", re.sub(r"\s*=\s*[^,)]*", "", header))
    m = re.search(r"(\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|$)", header)
    if m and m.group(1) not in ("const", "constexpr", "static", "inline"):
        return ("variable", m.group(1))
    return None


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
    clashes = 0
    for target, sources in sorted(targets(build).items()):
        seen = collections.defaultdict(set)
        for src in sources:
            for kind, key in set(private_definitions(src)):
                seen[(kind, key)].add(src)
        for (kind, key), files in sorted(seen.items()):
            if len(files) > 1:
                clashes += 1
                names = ", ".join(str(f.relative_to(ROOT)) if f.is_relative_to(ROOT) else str(f)
                                  for f in sorted(files))
                print(f"{target.split(':')[1]}: file-private {kind} `{key}` in {names}")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
