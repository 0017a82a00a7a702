#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The cost of one run on each kind of machine: callgrind counts the
program's user-space instructions, loader included, in the end-to-end
sandbox on fixture trees. A count, not a time, so the same on a busy
machine. Prints the table; exits 1 when a tree is over its bound.

Then, for a build whose linker script put the code one run needs ahead of
the rest (a section .text.hot, see scripts/order-sections.sh), checks that a
normal run executes no code in a 64 KiB window of the program that the hot
code does not reach: the kernel maps a file's pages a window at a time, so
such code costs a page fault that a fresh ordering saves. Code outside the
hot section but in one of its windows is listed, and costs nothing yet.

  bench/cost_table.py PROGRAM
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from fixtures import CURRENT_MEMINFO, garbage, os_release, system  # noqa: E402
from sandbox import SANDBOX_ENV, program as inside, sandbox_prefix, write_tree  # noqa: E402

# A name as long as the normal tree's that picks no logo by itself.
ARCX = b"Arcx Linux"

# A normal run, whatever else the table holds, stays under this.
NORMAL_BOUND = 150000

# (name, tree, bound as a multiple of the normal tree's count[, arguments[,
# environment]])
TREES = [
    ("normal", system(), 1.0),
    # The other forms cost no more than the screen. Reading an argument
    # costs some twenty instructions and one more variable in the
    # environment some 600, most of them in the C library's start-up, so
    # those may be 1 or 2 % above.
    ("normal, --inline", system(), 1.01, ["--inline"]),
    ("normal, --light", system(), 1.01, ["--light"]),
    ("normal, COLORFGBG=15;0 (dark)", system(), 1.02, [], {"COLORFGBG": "15;0"}),
    ("normal, COLORFGBG=0;15 (light)", system(), 1.02, [], {"COLORFGBG": "0;15"}),
    ("normal, NO_COLOR=1", system(), 1.0, [], {"NO_COLOR": "1"}),
    # Two arguments, and the inline picture sets a colour on every row.
    ("normal, --inline --light", system(), 1.02, ["--inline", "--light"]),
    ("normal, --plain", system(), 1.01, ["--plain"]),
    # A drawing picked by the ID, or by the last word of ID_LIKE, for a name
    # about as long as the Arch screen's (each byte of a name costs some
    # fifty instructions on its way to the screen, whatever picks the
    # drawing): the lines of ID and ID_LIKE and a look-up a byte of them.
    ("Debian, by its ID", system(os_release=os_release(b"Debian 13", b"debian")), 1.01),
    ("a derivative, by the last word of ID_LIKE",
     system(os_release=os_release(b"KDE neon", b'kde\nID_LIKE="kde ubuntu"')), 1.01),
    ("normal, --logo opensuse", system(), 1.01, ["--logo", "opensuse"]),
    # Trees that differ from the normal one only in os-release's ID lines,
    # under a name of the same length that no name rule takes ("Arcx
    # Linux"), so that the IDs choose: each byte of them is one look-up in
    # one automaton of every ID, so no path costs more as the table grows.
    ("by a key (ID=debian)", system(os_release=os_release(ARCX, b"debian")), 1.01),
    ("by another ID (ID=sles)", system(os_release=os_release(ARCX, b"sles")), 1.01),
    ("by the last key of the table (ID=zorin)", system(os_release=os_release(ARCX, b"zorin")),
     1.01),
    ("by the third word of ID_LIKE",
     system(os_release=os_release(ARCX, b'x\nID_LIKE="y z debian"')), 1.01),
    ("nothing known in ID or ID_LIKE", system(os_release=os_release(ARCX, b'x\nID_LIKE="y z w"')),
     1.01),
    # An ID of any length costs its reading alone: the value is a view into
    # the file, never a copy on the heap, however long it is; an ID longer
    # than the longest known one is turned down by its length.
    ("by the longest ID (ID=opensuse-tumbleweed)",
     system(os_release=os_release(ARCX, b"opensuse-tumbleweed")), 1.01),
    ("by a 19-byte word of ID_LIKE",
     system(os_release=os_release(ARCX, b'x\nID_LIKE="opensuse-tumbleweed"')), 1.01),
    ("a 40-byte ID that names nothing", system(os_release=os_release(ARCX, b"o" * 40)), 1.01),
    # Measured at 1.0097 to 1.0100 (the layout of a build moves a count by
    # some fifteen instructions either way): a bound of 1.01 would fail one
    # build in a few, so it has 0.2 % of room for that, no more.
    ("a 40-byte word of ID_LIKE that names nothing",
     system(os_release=os_release(ARCX, b'x\nID_LIKE="' + b"o" * 40 + b'"')), 1.012),
    ("every input missing", {}, 1.5),
    ("malformed meminfo value",
     system(meminfo=CURRENT_MEMINFO.replace(b"24156100", b"24,156,100")), 1.5),
    ("meminfo without MemFree", system(meminfo=CURRENT_MEMINFO.replace(b"MemFree", b"Other")),
     1.5),
    ("garbage in every file", {path: garbage(i, 4096) for i, path in enumerate(system())}, 1.5),
    # A 64 KiB os-release file of any content costs at most ten
    # instructions a byte beyond a normal run (65,536 bytes: 655,360
    # instructions, hence 13 times): its lines are found where they start,
    # eight bytes at a time, with no table of them, and a whole file of one
    # ID or ID_LIKE line is read and looked at a byte at a time, once.
    ("64 KiB of short lines in os-release", system(os_release=b"A=1\n" * 16384), 13.0),
    ("64 KiB of empty lines in os-release", system(os_release=b"\n" * 65536), 13.0),
    ("64 KiB ID_LIKE of two-letter words", system(os_release=b'ID=x\nID_LIKE="' +
                                              b"ab " * 21840 + b'"\n'), 13.0),
    ("64 KiB ID_LIKE of one-letter words", system(os_release=b'ID=x\nID_LIKE="' +
                                                   b"a " * 32760 + b'"\n'), 13.0),
    ("64 KiB ID", system(os_release=b"ID=" + b"d" * 65530 + b"\n"), 13.0),
    ("64 KiB ID_LIKE of one long word", system(os_release=b"ID=x\nID_LIKE=" + b"d" * 65520 +
                                                b"\n"), 13.0),
    # 6,000 assignments of ID (60,000 bytes, so ten instructions a byte
    # beyond a normal run make some 12 times one): only the last counts, and
    # each is one look at its first bytes, its end found in the same eight
    # bytes that found its start.
    ("6,000 lines ID=debian in os-release", system(os_release=b"ID=debian\n" * 6000), 12.0),
]


def count(program, files, args=(), env=None):
    with tempfile.TemporaryDirectory(prefix="blinkfetch-cost-") as root:
        write_tree(root, files)
        # callgrind keeps scratch files in /tmp; the program is bound
        # outside it, so a build under /tmp runs too.
        command = sandbox_prefix(root, files, program) + ["--tmpfs", "/tmp",
            "valgrind", "--tool=callgrind", "--vgdb=no", "--callgrind-out-file=/dev/null"] + \
            inside(program) + list(args)
        proc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=dict(SANDBOX_ENV, **(env or {})),
                              timeout=120)
    found = re.search(rb"Collected : *(\d+)", proc.stderr)
    if proc.returncode != 0 or not found:
        raise SystemExit("callgrind failed on the tree (exit %d):\n%s"
                         % (proc.returncode, proc.stderr.decode(errors="replace")))
    return int(found.group(1))


# The kernel maps a file's pages this many bytes at a time on a fault.
FAULT_WINDOW = 65536


def sections(program):
    """{name: (address, size)} of an ELF file's sections."""
    with open(program, "rb") as elf:
        data = elf.read()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return {}
    order = "<" if data[5] == 1 else ">"
    shoff, = struct.unpack_from(order + "Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", data, 0x3A)

    def header(index):
        # name, address, size of section header index
        at = shoff + index * shentsize
        name, = struct.unpack_from(order + "I", data, at)
        address, = struct.unpack_from(order + "Q", data, at + 0x10)
        size, = struct.unpack_from(order + "Q", data, at + 0x20)
        offset, = struct.unpack_from(order + "Q", data, at + 0x18)
        return name, address, offset, size

    _, _, names_at, _ = header(shstrndx)
    found = {}
    for index in range(shnum):
        name, address, _, size = header(index)
        end = data.index(b"\0", names_at + name)
        found[data[names_at + name:end].decode()] = (address, size)
    return found


def executed_code(program, files):
    """{address: function} of every instruction a run on files executes."""
    with tempfile.TemporaryDirectory(prefix="blinkfetch-code-") as out:
        profile = os.path.join(out, "profile")
        with tempfile.TemporaryDirectory(prefix="blinkfetch-cost-") as root:
            write_tree(root, files)
            command = sandbox_prefix(root, files, program) + [
                "--tmpfs", "/tmp", "--bind", out, out, "valgrind", "--tool=callgrind",
                "--vgdb=no", "--dump-instr=yes", "--callgrind-out-file=" + profile] + \
                inside(program)
            subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=SANDBOX_ENV, timeout=120, check=True)
        code = {}
        names = {}
        function = "?"
        address = 0
        call_cost = False
        for line in open(profile, encoding="utf-8", errors="replace"):
            named = re.match(r"^(c?)fn=\((\d+)\)(?: (.*))?", line)
            if named:
                if named.group(3):
                    names[named.group(2)] = named.group(3).strip()
                if not named.group(1):
                    function = names.get(named.group(2), "?")
                continue
            if line.startswith("calls="):
                # The next line is the cost of a call, at the calling
                # instruction: an address that ran all the same.
                call_cost = True
                continue
            position = re.match(r"^(0x[0-9a-f]+|[+-]\d+|\*)\s", line)
            if position:
                step = position.group(1)
                if step.startswith("0x"):
                    address = int(step, 16)
                elif step != "*":
                    address += int(step)
                if not call_cost:
                    code[address] = function
                call_cost = False
    return code


def check_hot_code(program):
    """True when no code a normal run executes costs a window of its own."""
    found = sections(program)
    if ".text.hot" not in found:
        print("no hot code section in this build: the code's order is the compiler's")
        return True
    start, size = found[".text.hot"]
    hot_windows = set(range(start // FAULT_WINDOW, (start + size - 1) // FAULT_WINDOW + 1))
    # The start-up and exit code the C library runs is in sections of its own.
    executable = [found[name] for name in (".init", ".fini", ".plt", ".iplt") if name in found]
    outside = {}
    for address, function in executed_code(program, system()).items():
        if start <= address < start + size or any(a <= address < a + s for a, s in executable):
            continue
        costs_a_window = address // FAULT_WINDOW not in hot_windows
        outside[function] = outside.get(function, False) or costs_a_window
    ok = not any(outside.values())
    for function, costs_a_window in sorted(outside.items()):
        print("%s: %s" % ("OUTSIDE" if costs_a_window else "outside the hot code, in its windows",
                          function))
    print("the code of a normal run: %s" % (
        "in the hot code's %d windows of 64 KiB" % len(hot_windows) if ok else
        "some in windows of its own; run scripts/order-sections.sh"))
    return ok


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: bench/cost_table.py PROGRAM")
    program = os.path.abspath(sys.argv[1])
    normal = None
    ok = True
    print("%-52s %12s %8s %8s" % ("tree", "instructions", "ratio", "bound"))
    for name, files, bound, *args in TREES:
        instructions = count(program, files, *args)
        if normal is None:
            normal = instructions
            within = instructions <= NORMAL_BOUND
            limit = "%d" % NORMAL_BOUND
        else:
            within = instructions <= bound * normal
            limit = "%.2fx" % bound
        ok = ok and within
        print("%-52s %12s %7.2fx %8s%s" % (name, format(instructions, ","), instructions / normal,
                                           limit, "" if within else "  OVER"))
    print("all trees within their bounds" if ok else "a tree is over its bound")
    return 0 if check_hot_code(program) and ok else 1


if __name__ == "__main__":
    sys.exit(main())
