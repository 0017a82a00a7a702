#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes what follows from the program's table of logos: the names that the
bash, zsh and fish completions offer after --logo, the list in the manual
page's LOGOS section, and the gallery, docs/logos.md and docs/logos.svg,
drawn from the program's own `--logo KEY --inline` output. With --check it
writes nothing and fails when a file is not what it would write.

  scripts/make-logo-files.py [--check] PROGRAM

PROGRAM is the built blinkfetch (or a wrapper that runs it under an
emulator). It is run once for the list and once for each logo's picture.
The gallery names each drawing by its system's name, which the program
never prints: that is read from the drawing's entry in
src/logos/drawings.h, and the script fails unless that table has exactly
the program's keys.
"""

import argparse
import collections
import html
import os
import re
import subprocess
import sys

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DRAWINGS = "src/logos/drawings.h"
BEGIN = "logos: written by scripts/make-logo-files.py from the program's table"
END = "end of logos"

# The inline picture's logo stands in columns 1 to 19; the icons begin in
# column 20 (Pop!_OS's drawing is wider, and the icons cover the rest).
LOGO_COLUMNS = 19
# The colours of a dark terminal (xterm's bright eight; 90 is its grey).
DARK = {37: "#c0c0c0", 90: "#7f7f7f", 91: "#ff5555", 92: "#55ff55", 93: "#ffff55", 94: "#6d8fff",
        95: "#ff55ff", 96: "#55ffff", 97: "#ffffff"}
COLOR_NAMES = {37: "light grey", 90: "grey", 91: "red", 92: "green", 93: "yellow", 94: "blue", 95: "magenta",
               96: "cyan", 97: "white"}


def run(program, args):
    # A pipe gets the picture whatever the terminal; nothing of the
    # caller's environment may change its colours.
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    result = subprocess.run([program] + args, stdin=subprocess.DEVNULL, capture_output=True,
                            env=env, timeout=60)
    if result.returncode != 0 or result.stderr:
        raise SystemExit("%s %s: exit %d, %r" % (program, " ".join(args), result.returncode,
                                                 result.stderr))
    return result.stdout.decode()


def colored_runs(row):
    """[(column, colour, text)] of a row of the inline picture, up to
    LOGO_COLUMNS columns, a run for each colour; blanks end none."""
    runs, column, color = [], 0, None
    for code, text in re.findall(r"\x1b\[(\d+)m|([^\x1b]+)", row):
        if code:
            color = int(code)
            continue
        text = text[:max(0, LOGO_COLUMNS - column)]
        if text.strip():
            runs.append((column, color, text.rstrip()))
        column += len(text)
    return runs


# A logo as the program draws it: its key, other IDs, colours in the order
# the drawing first shows them, lines, runs of each line, and the name of
# its system.
Logo = collections.namedtuple("Logo", "key others colors lines runs name")


def system_names():
    """{key: the system's name} from the entries of kDrawings, each of which
    opens with its key and name: {"ol", "Oracle Linux", 91, ..."""
    with open(os.path.join(TOP, DRAWINGS), encoding="utf-8") as handle:
        text = handle.read()
    table = text[text.index("kDrawings[] = {"):]
    entry = re.compile(r'^ *\{"([^"\\]+)", "((?:[^"\\]|\\.)*)", *\d+, *kBy', re.M)
    return {key: re.sub(r"\\(.)", r"\1", name) for key, name in entry.findall(table)}


def logos(program):
    """[Logo] in the order --list-logos has."""
    found = []
    names = system_names()
    for line in run(program, ["--list-logos"]).splitlines():
        key, *others = line.split(" ")
        picture = run(program, ["--logo", key, "--inline"])
        plain = re.sub(r"\x1b\[[0-9;]*m", "", picture)
        lines = [row[:LOGO_COLUMNS].rstrip() for row in plain.split("\n")]
        while lines and not lines[-1]:
            lines.pop()
        runs = [colored_runs(row) for row in picture.split("\n")[:len(lines)]]
        colors = []
        for each in runs:
            for _, color, _ in each:
                if color not in colors:
                    colors.append(color)
        if key not in names:
            raise SystemExit("%s has no entry for the program's logo %s (is the program "
                             "built from this tree?)" % (DRAWINGS, key))
        found.append(Logo(key, others, colors, lines, runs, names.pop(key)))
    if names:
        raise SystemExit("%s has entries that the program does not list: %s (is the program "
                         "built from this tree?)" % (DRAWINGS, ", ".join(sorted(names))))
    return found


def words(table):
    return [word for logo in table for word in [logo.key] + logo.others]


def between_markers(text, comment, body, path):
    """text with the lines between its two marker comments replaced."""
    pattern = re.compile(r"(^%s %s\n).*?(^%s %s\n)" % (re.escape(comment), re.escape(BEGIN),
                                                       re.escape(comment), re.escape(END)),
                         re.S | re.M)
    if not pattern.search(text):
        raise SystemExit("%s has no '%s %s' ... '%s %s' lines" % (path, comment, BEGIN, comment,
                                                                  END))
    return pattern.sub(lambda found: found.group(1) + body + found.group(2), text, count=1)


def fold(prefix, items, width=79, indent="  "):
    """items after prefix, as lines of at most width columns."""
    lines, line = [], prefix
    for item in items:
        if len(line) + 1 + len(item) > width:
            lines.append(line)
            line = indent + item
        else:
            line += ("" if line.endswith(("(", "'")) else " ") + item
    lines.append(line)
    return lines


def completions(table):
    names = words(table)
    bash = "\n".join(fold("_blinkfetch_logo_names='", names)) + "'\n"
    zsh = "\n".join(fold("  logos=(", names)) + ")\n"
    fish = "\n".join(fold("set -l logos '", names)) + "'\n"
    return {"completions/blinkfetch.bash": ("#", bash),
            "completions/_blinkfetch": ("#", zsh),
            "completions/blinkfetch.fish": ("#", fish)}


def man_escape(text):
    return text.replace("-", "\\-")


def man_list(table):
    out = []
    for logo in table:
        key, others = logo.key, logo.others
        out += [".TP", ".B " + man_escape(key)]
        if key == "default":
            out.append("Every other system: a small figure beside a computer.")
        elif others:
            listed = ", ".join(others[:-1]) + " and " + others[-1] if len(others) > 1 \
                else others[0]
            out.append("Also picked by the ID%s %s." % ("s" if len(others) > 1 else "",
                                                        man_escape(listed)))
        else:
            out.append("Picked by its ID alone.")
    return "\n".join(out) + "\n"


def markdown(table):
    out = ["# The logos", "",
           "Every logo blinkfetch draws, as `blinkfetch --logo NAME --inline` draws it",
           "(here without colour, and without the rows beside it; "
           "[logos.svg](logos.svg) shows",
           "them in their colours). Each is headed by the name of its system and",
           "its key, the os-release ID that `blinkfetch --list-logos` prints first",
           "on its line; the other IDs after it pick it too, and `--logo` takes any",
           "of them.",
           "",
           "This file and the picture are written by `scripts/make-logo-files.py`",
           "from the program itself; the tests fail when they differ from what the",
           "program draws.", ""]
    for logo in table:
        key, others, colors, lines = logo.key, logo.others, logo.colors, logo.lines
        out.append("## %s (`%s`)" % (logo.name, key))
        out.append("")
        ids = ", ".join("`%s`" % word for word in [key] + others)
        names = [COLOR_NAMES[color] for color in colors]
        drawn = names[0] if len(names) == 1 else ", ".join(names[:-1]) + " and " + names[-1]
        if key == "default":
            out.append("Drawn in %s, for every system no other logo fits." % drawn)
        else:
            out.append("Drawn in %s, for the ID%s %s." % (drawn, "s" if others else "", ids))
        out.append("")
        out.append("```text")
        out.extend(lines)
        out.append("```")
        out.append("")
    return "\n".join(out).rstrip("\n") + "\n"


def wrapped(words, width):
    """words as lines of at most width characters, a longer word alone."""
    lines = []
    for word in words:
        if lines and len(lines[-1]) + 1 + len(word) <= width:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def svg(table, columns=6):
    # A cell: the system's name, then every ID that picks the drawing, the
    # key first, on as many lines as they take, then the drawing. A row of
    # cells is as tall as its tallest.
    cell_w, char_w, line_h, label_h, label_chars, pad = 190, 9, 17, 15, 25, 16
    cells = []
    for logo in table:
        name = wrapped(logo.name.split(" "), label_chars)
        ids = wrapped([logo.key] + logo.others, label_chars)
        cells.append((logo, name, ids))
    rows = [cells[at:at + columns] for at in range(0, len(cells), columns)]
    heights = [max(len(name) + len(ids) for _, name, ids in row) * label_h + 12 +
               max(len(logo.lines) for logo, _, _ in row) * line_h + 14 for row in rows]
    width, height = columns * cell_w + 2 * pad, sum(heights) + 2 * pad
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="0 0 %d %d">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="#1d1f21"/>',
           '<g font-family="DejaVu Sans Mono, Menlo, Consolas, monospace" font-size="15">']
    y = pad
    for row, row_height in zip(rows, heights):
        labels = max(len(name) + len(ids) for _, name, ids in row)
        for i, (logo, name, ids) in enumerate(row):
            x = pad + i * cell_w
            for at, (text, fill) in enumerate([(line, "#e0e0e0") for line in name] +
                                              [(line, "#9a9a9a") for line in ids]):
                out.append('<text x="%d" y="%d" font-size="12" fill="%s">%s</text>'
                           % (x, y + 12 + at * label_h, fill, html.escape(text)))
            top = y + labels * label_h + 12 + line_h - 4
            for line, line_runs in enumerate(logo.runs):
                for column, color, text in line_runs:
                    out.append('<text x="%d" y="%d" fill="%s" xml:space="preserve" '
                               'textLength="%d" lengthAdjust="spacingAndGlyphs">%s</text>'
                               % (x + column * char_w, top + line * line_h, DARK[color],
                                  len(text) * char_w, html.escape(text)))
        y += row_height
    out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def wanted(table):
    files = {}
    for path, (comment, body) in completions(table).items():
        files[path] = ("markers", comment, body)
    files["man/blinkfetch.1"] = ("markers", '.\\"', man_list(table))
    files["docs/logos.md"] = ("whole", None, markdown(table))
    files["docs/logos.svg"] = ("whole", None, svg(table))
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()
    table = logos(os.path.abspath(args.program))
    stale = []
    for path, (kind, comment, body) in wanted(table).items():
        full = os.path.join(TOP, path)
        if kind == "markers":
            with open(full) as handle:
                current = handle.read()
            text = between_markers(current, comment, body, path)
        else:
            current = open(full).read() if os.path.exists(full) else None
            text = body
        if text == current:
            continue
        stale.append(path)
        if not args.check:
            with open(full, "w") as handle:
                handle.write(text)
            print("rewrote %s" % path)
    if args.check and stale:
        print("not what the program's table gives: %s; run scripts/make-logo-files.py "
              "build/blinkfetch" % ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
