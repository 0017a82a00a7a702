#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the linker script that puts the code and data one run touches
ahead of the rest of the program, so that a run faults in few pages.

  scripts/hot-sections.py LINK_MAP TRACE... > cmake/hot_sections.ld

LINK_MAP is the map of a link of blinkfetch (-Wl,-Map=...); each TRACE lists
the addresses one run of that very program touched, a line "I  ADDR,SIZE",
" L ADDR,SIZE", " S ADDR,SIZE" or " M ADDR,SIZE" each (as valgrind
--tool=lackey --trace-mem=yes writes them). Every input section of .text,
.rodata, .data.rel.ro, .data and .bss that a run touched goes, in the order
the traces first touched it, into an output section placed before the one
it came from. The C library picks a string function's variant for the
processor at start-up: for each variant that ran, the AVX2, EVEX and AVX-512
variants of the same function go with it, the ones most processors pick.

The rest of the program's own code follows in .text.warm, so that code the
trace did not see (a function added since, or a build by another compiler,
which names and inlines its functions otherwise) is still near the code a
run needs, not anywhere in the C library's; bench/cost_table.py fails when a
normal run executes code outside the windows of .text.hot.
"""

import bisect
import re
import sys

KINDS = [".text", ".rodata", ".data.rel.ro", ".data", ".bss"]
VARIANT = re.compile(r"^([a-z]+)-(sse2|sse4|ssse3|avx|avx2|evex|avx512)")


def input_sections(map_path):
    """(start, size, output section, input section, file) of each input
    section the link kept."""
    sections = []
    output = None
    pending = None
    in_map = False
    for line in open(map_path, encoding="utf-8", errors="replace"):
        if line.startswith("Linker script and memory map"):
            in_map = True
            continue
        if not in_map:
            continue
        head = re.match(r"^(\.\S+|__\S+)(\s+0x[0-9a-f]+\s+0x[0-9a-f]+)?", line)
        if head and not line.startswith(" "):
            output = head.group(1)
            continue
        whole = re.match(r"^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+) (\S.*)$", line)
        if whole:
            sections.append((int(whole.group(2), 16), int(whole.group(3), 16), output,
                             whole.group(1), whole.group(4).strip()))
            pending = None
            continue
        alone = re.match(r"^ (\S+)$", line)
        if alone:
            pending = alone.group(1)
            continue
        rest = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+) (\S.*)$", line)
        if rest and pending:
            sections.append((int(rest.group(1), 16), int(rest.group(2), 16), output, pending,
                             rest.group(3).strip()))
            pending = None
    return sorted(s for s in sections if s[0] > 0 and s[1] > 0)


def kind_of(output):
    for kind in sorted(KINDS, key=len, reverse=True):
        if output == kind or output.startswith(kind + ".hot"):
            return kind
    return None


def file_pattern(path):
    """The linker's name for a file: archive:member for a member."""
    member = re.match(r"^(.*)\((.*)\)$", path)
    if member:
        return "*%s:%s" % (member.group(1).rsplit("/", 1)[-1], member.group(2))
    return "*" + path.rsplit("/", 1)[-1]


def main():
    map_path, trace_paths = sys.argv[1], sys.argv[2:]
    sections = [s for s in input_sections(map_path) if kind_of(s[2])]
    starts = [s[0] for s in sections]
    first_touch = {}
    order = 0
    for trace_path in trace_paths:
        for line in open(trace_path, encoding="utf-8", errors="replace"):
            if line.startswith("=="):
                continue
            fields = line[3:].split(",")
            try:
                address = int(fields[0], 16)
            except ValueError:
                continue
            at = bisect.bisect_right(starts, address) - 1
            if at >= 0 and address < sections[at][0] + sections[at][1] and at not in first_touch:
                first_touch[at] = order
                order += 1
    rules = {kind: [] for kind in KINDS}
    seen = set()
    for at in sorted(first_touch, key=first_touch.get):
        _, _, output, name, path = sections[at]
        pattern = file_pattern(path)
        member = pattern.rsplit(":", 1)[-1]
        family = VARIANT.match(member)
        found = ["%s(%s)" % (pattern, name)]
        if family and pattern.startswith("*libc.a:") and kind_of(output) == ".text":
            found += ["*libc.a:%s-%s*.o(.text .text.*)" % (family.group(1), level)
                      for level in ("avx2", "avx-", "evex", "avx512")]
        for rule in found:
            if rule not in seen:
                seen.add(rule)
                rules[kind_of(output)].append(rule)
    print("/* SPDX-License-Identifier: MIT */")
    print("/* The code and data of one run, ahead of the rest: written by")
    print("   scripts/hot-sections.py; see scripts/order-sections.sh. */")
    # The program's own code, wherever the trace left it: its archive and
    # the object of main.
    own = ["*libblinkfetch_core.a:*(.text .text.*)", "*main.cpp.o(.text .text.*)"]
    # INSERT moves every statement before it, so each output section has
    # a SECTIONS of its own; each goes just before the section it names,
    # so .text.warm follows .text.hot.
    for kind in KINDS:
        if not rules[kind]:
            continue
        print("SECTIONS")
        print("{")
        print("  %s.hot : {" % kind)
        for rule in rules[kind]:
            print("    " + rule)
        print("  }")
        print("}")
        print("INSERT BEFORE %s;" % kind)
        if kind == ".text":
            print("SECTIONS")
            print("{")
            print("  .text.warm : {")
            for rule in own:
                print("    " + rule)
            print("  }")
            print("}")
            print("INSERT BEFORE .text;")
    return 0


if __name__ == "__main__":
    sys.exit(main())
