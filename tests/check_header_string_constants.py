#!/usr/bin/env python3
"""Fails when a header shares a string constant's address between files.

An inline variable (`inline constexpr`, or a `static constexpr` member or
local of a header) is one object for the whole program, but a string literal
in its initializer is a copy of each object file, and the sanitizer build
keeps those copies apart. Optimised code takes the view's start from its own
file's copy and its end from the one definition the linker kept, and walks
from one copy into another. A character array is the object itself, and a
header constant without `inline` belongs to each file with its own copy.

    check_header_string_constants.py SOURCE_FOLDER...
"""

import pathlib
import re
import sys

DECLARATION = re.compile(r"\b(?:inline|static)\s+constexpr\b([^;=(){}]*?)\b(\w+)\s*((?:\[\w*\])*)\s*(=|\{)")
LITERAL = re.compile(r'(?:u8|u|U|L)?"')
CHARACTER = re.compile(r"\b(?:char|char8_t|char16_t|char32_t|wchar_t)\b")


def initializer(text, start, opened_brace):
    depth = 1 if opened_brace else 0
    end = start
    while end < len(text):
        c = text[end]
        if c in "{([":
            depth += 1
        elif c in "})]":
            depth -= 1
        elif c == ";" and depth <= 0:
            break
        end += 1
    return text[start:end]


def shared_string_constants(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    for match in DECLARATION.finditer(text):
        kind, name, extents, opener = match.groups()
        character_array = extents and CHARACTER.search(kind) and "*" not in kind and "string_view" not in kind
        if character_array:
            continue
        holds_address = "string_view" in kind or "*" in kind
        if holds_address or LITERAL.search(initializer(text, match.end(), opener == "{")):
            yield text.count("\n", 0, match.start()) + 1, name


def main(folders):
    found = []
    count = 0
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*.h")):
            count += 1
            found += [f"{path}:{line}: {name}" for line, name in shared_string_constants(path)]
    for entry in found:
        print(f"{entry}: a shared constant holds the address of a string literal; "
              "drop `inline` (namespace scope) or make it a character array")
    print(f"{count} headers checked, {len(found)} shared string constants")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
