#!/usr/bin/env python3
"""Lists the member functions that nothing calls.

A member function of the libraries and the application (VLib/, Zymora2/)
counts as called when its name appears anywhere in the sources (the
libraries, the application, the tests, the benchmarks and the build tools)
other than where a function of that name is declared or defined: a call, a
pointer to it (an event table, Bind), an override's declaration in a class
that is used through its base. Names shared by several functions count for
all of them, so the list errs on the side of silence.

Exits 1 and names each function when any is found; 0 otherwise.
Run as: scripts/unused-members.py [<source root>]
"""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
LIBRARIES = ("VLib", "Zymora2")
SOURCES = LIBRARIES + ("tests", "bench", "datagen", "buildtools", "standins")
KEYWORDS = {"return", "else", "throw", "new", "delete", "case", "co_return", "goto", "sizeof", "decltype"}

# An out-of-line definition: "<type> Class::Name(" from the line's first column.
DEFINITION = re.compile(r"^(?!return\b)[A-Za-z_][\w:<>,]*(?:[ \t]+[\w:<>,]+)*[ \t*&]+([A-Z]\w*)::(\w+)\s*\(", re.MULTILINE)
# A declaration: a type, the name and its parameters, ending the statement.
DECLARATION = re.compile(
    r"^[ \t]*(?:(?:virtual|static|explicit|inline|constexpr|friend)[ \t]+)*"
    r"(?P<type>[\w:<>][\w:<>,*& \t]*?)[ \t*&]+(?P<name>~?\w+)\s*\([^;{}]*\)\s*"
    r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*|final\s*)*(?:=\s*(?:0|default|delete)\s*)?;",
    re.MULTILINE,
)
# A definition inside a class body (indented, in a header).
INLINE = re.compile(
    r"^[ \t]+(?:(?:virtual|static|explicit|inline|constexpr)[ \t]+)*"
    r"(?P<type>[\w:<>][\w:<>,*& \t]*?)[ \t*&]+(?P<name>\w+)\s*\([^;{}]*\)\s*"
    r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*|final\s*)*\{",
    re.MULTILINE,
)
CLASS = re.compile(r"^[ \t]*(?:class|struct)[ \t]+(\w+)[^;]*?\{", re.MULTILINE)
WORD = re.compile(r"[A-Za-z_]\w*")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def source_files():
    for top in SOURCES:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def code_of(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        return STRING.sub('""', COMMENT.sub(" ", handle.read()))


def main():
    texts = {path: code_of(path) for path in source_files()}
    defined = {}  # name -> {(class, file)}
    for path, text in texts.items():
        if not os.path.relpath(path, ROOT).startswith(LIBRARIES):
            continue
        for match in DEFINITION.finditer(text if path.endswith(".cpp") else ""):
            owner, name = match.groups()
            if name != owner and not name.startswith("operator"):
                defined.setdefault(name, set()).add((owner, os.path.relpath(path, ROOT)))

        if path.endswith(".h"):
            classes = [(match.start(), match.group(1)) for match in CLASS.finditer(text)]
            for match in INLINE.finditer(text):
                name = match.group("name")
                owners = [owner for start, owner in classes if start < match.start()]
                if owners and name != owners[-1] and (match.group("type").split() or [""])[-1] not in KEYWORDS:
                    defined.setdefault(name, set()).add((owners[-1], os.path.relpath(path, ROOT)))

    uses = dict.fromkeys(defined, 0)
    # An override is called through its base, often by the toolkit.
    for text in texts.values():
        for match in list(DECLARATION.finditer(text)) + list(INLINE.finditer(text)):
            if match.group("name") in uses and re.search(r"\b(override|final)\b", match.group(0)):
                uses[match.group("name")] += 1
    for text in texts.values():
        skip = set()
        for match in DEFINITION.finditer(text):
            if match.group(2) in uses:
                skip.add(match.end(2))
        for match in INLINE.finditer(text):
            if match.group("name") in uses and (match.group("type").split() or [""])[-1] not in KEYWORDS:
                skip.add(match.end("name"))
        for match in DECLARATION.finditer(text):
            if match.group("name") in uses and (match.group("type").split() or [""])[-1] not in KEYWORDS:
                skip.add(match.end("name"))
        for match in WORD.finditer(text):
            if match.group(0) in uses and match.end() not in skip:
                uses[match.group(0)] += 1

    unused = sorted((owner, name, path) for name, count in uses.items() if count == 0
                    for owner, path in defined[name])
    for owner, name, path in unused:
        print(f"{path}: {owner}::{name} is called by nothing")
    if unused:
        print(f"{len(unused)} member functions are called by nothing: remove them, or call them.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
