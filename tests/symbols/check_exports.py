#!/usr/bin/env python3
"""Lists a shared library's exported symbols by the namespace, class, function
or variable they belong to, and fails on any that the allow-list does not
name.

    check_exports.py LIBRARY ALLOW_LIST

The allow-list format is described at the top of engine_interface.txt.
"""
import fnmatch
import subprocess
import sys
from collections import defaultdict

# nm type letters of vague-linkage (weak or GNU-unique) definitions.
VAGUE_TYPES = set("WVuvw")

# Prefixes nm -C puts before the entity a special symbol belongs to.
SPECIAL_PREFIXES = (
    "typeinfo name for ",
    "typeinfo for ",
    "vtable for ",
    "VTT for ",
    "guard variable for ",
    "non-virtual thunk to ",
    "virtual thunk to ",
    "covariant return thunk to ",
    "transaction clone for ",
    "reference temporary #0 for ",
)

BUILT_IN_WORDS = {
    "void", "bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short", "int", "long",
    "signed", "unsigned", "float", "double", "decltype(nullptr)", "__int128",
}


def split_top(text, separator):
    """Splits at `separator` characters outside <>, () and []."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        if ch == separator and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    return parts


def before_parameters(text):
    """The text up to the first '(' outside template arguments, skipping the
    parentheses of operator() and of operator names such as operator<."""
    depth = 0
    i = 0
    while i < len(text):
        if text.startswith("operator", i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            rest = text[i + len("operator"):]
            if rest.startswith("()"):
                i += len("operator()")
                continue
            # Symbolic operator names: skip their characters.
            j = 0
            while j < len(rest) and rest[j] in "<>=!+-*/%^&|~[],":
                j += 1
            i += len("operator") + max(j, 1)
            continue
        ch = text[i]
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            return text[:i], text[i:]
        i += 1
    return text, ""


def strip_template_args(name):
    out, depth = "", 0
    for ch in name:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            out += ch
    return out


def first_class_parameter(parameters):
    inner = parameters[1:parameters.find(")")] if parameters.startswith("(") else ""
    for parameter in split_top(inner, ","):
        words = [w for w in parameter.replace("&", " ").replace("*", " ").split() if w != "const"]
        if words and words[0] not in BUILT_IN_WORDS:
            return words[0]
    return None


def owner_path(symbol):
    """The qualified name a demangled symbol belongs to, as a list of parts
    (["Coordinator", "getComponent"]), or ["<built-in>"]."""
    for prefix in SPECIAL_PREFIXES:
        if symbol.startswith(prefix):
            symbol = symbol[len(prefix):]
            break
    symbol = symbol.replace("[abi:cxx11]", "")
    head, parameters = before_parameters(symbol)
    # Template functions carry their return type first: keep the last word
    # that is (part of) the qualified name.
    words = split_top(head.strip(), " ")
    name = words[-1]
    for index, word in enumerate(words):
        if word.endswith("operator") or "::operator" in word:
            name = word
            break
        if "::" in strip_template_args(word):
            name = word
    parts = [strip_template_args(p) for p in split_top(name, ":") if p]
    if not parts or parts[0] in BUILT_IN_WORDS or parts[0].startswith("double ") or "(" in parts[0]:
        return ["<built-in>"]
    if len(parts) == 1 and parts[0].startswith("operator"):
        owner = first_class_parameter(parameters)
        if owner:
            return [owner]
    return parts


def read_allow_list(path):
    names, vague = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("vague "):
                vague.append(line[len("vague "):].strip())
            else:
                names.append(line)
    return names, vague


def allowed(path, names):
    for entry in names:
        want = entry.split("::")
        if len(path) < len(want):
            continue
        if fnmatch.fnmatchcase(path[0], want[0]) and path[1:len(want)] == want[1:]:
            return True
    return False


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    library, allow_list = sys.argv[1], sys.argv[2]
    names, vague = read_allow_list(allow_list)
    listing = subprocess.run(["nm", "-D", "--defined-only", "-C", library], check=True,
                             capture_output=True, text=True).stdout
    groups = defaultdict(list)
    bad = []
    for line in listing.splitlines():
        fields = line.split(" ", 2)
        if len(fields) != 3:
            continue
        kind, symbol = fields[1], fields[2]
        path = owner_path(symbol)
        groups["::".join(path[:1])].append(symbol)
        if allowed(path, names):
            continue
        if kind in VAGUE_TYPES and path[0] in vague:
            continue
        bad.append(f"{kind} {symbol}    [filed under {'::'.join(path)}]")

    total = sum(len(v) for v in groups.values())
    print(f"{library}: {total} exported symbols")
    for owner in sorted(groups, key=lambda o: (-len(groups[o]), o)):
        print(f"  {len(groups[owner]):5d}  {owner}")
    if bad:
        print(f"\n{len(bad)} exported symbols are outside the interface ({allow_list}):")
        for entry in bad:
            print("  " + entry)
        return 1
    print("All exported symbols belong to the interface.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
