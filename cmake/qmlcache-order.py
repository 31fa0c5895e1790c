#!/usr/bin/env python3
"""Rewrites the C++ that qmlcachegen wrote (its -o file) with each run of a compiled function's
register declarations ("QObject *r2_1;") in one order. qmlcachegen declares them in the order of
a hash table keyed on addresses, so two runs over the same documents, or two builds in two
folders, wrote them in two orders and the compiler laid out two programs; declarations without
an initialiser can stand in any order, so the same documents now give the same C++."""
import os
import re
import sys

DECLARATION = re.compile(r"^[A-Za-z_][A-Za-z0-9_:<>, ]*[ *]r[0-9]+_[0-9]+;$")


def ordered(text):
    out, run = [], []
    for line in text.split("\n"):
        if DECLARATION.match(line):
            run.append(line)
            continue
        out += sorted(run)
        run = []
        out.append(line)
    out += sorted(run)
    return "\n".join(out)


def main(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    result = ordered(text)
    if result == text:
        return
    temporary = path + ".ordered"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(result)
    os.replace(temporary, path)


if __name__ == "__main__":
    main(sys.argv[1])
