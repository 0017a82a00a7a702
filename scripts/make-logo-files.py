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
"""

import argparse
import html
import os
import re
import subprocess
import sys

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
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


def logos(program):
    """[(key, [other IDs], [colours], [lines], [[runs of a line]])] in the
    order --list-logos has; the colours in the order the drawing first
    shows them."""
    found = []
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
        found.append((key, others, colors, lines, runs))
    return found


def words(table):
    return [word for key, others, _, _, _ in table for word in [key] + others]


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
    for key, others, _, _, _ in table:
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
           "them in their colours). Each is picked by its name, the os-release ID",
           "that `blinkfetch --list-logos` prints first on its line, and by the",
           "other IDs after it; `--logo` takes any of them.",
           "",
           "This file and the picture are written by `scripts/make-logo-files.py`",
           "from the program itself; the tests fail when they differ from what the",
           "program draws.", ""]
    for key, others, colors, lines, _ in table:
        out.append("## %s" % key)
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


def svg(table, columns=6):
    cell_w, cell_h, char_w, line_h, pad = 190, 200, 9, 17, 16
    rows = (len(table) + columns - 1) // columns
    width, height = columns * cell_w + 2 * pad, rows * cell_h + 2 * pad
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="0 0 %d %d">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="#1d1f21"/>',
           '<g font-family="DejaVu Sans Mono, Menlo, Consolas, monospace" font-size="15">']
    for i, (key, others, _, _, runs) in enumerate(table):
        x = pad + (i % columns) * cell_w
        y = pad + (i // columns) * cell_h
        label = " ".join([key] + others)
        if len(label) > 26:
            label = label[:25] + "\u2026"
        out.append('<text x="%d" y="%d" font-size="12" fill="#9a9a9a">%s</text>'
                   % (x, y + 14, html.escape(label)))
        for row, line_runs in enumerate(runs):
            for column, color, text in line_runs:
                out.append('<text x="%d" y="%d" fill="%s" xml:space="preserve" '
                           'textLength="%d" lengthAdjust="spacingAndGlyphs">%s</text>'
                           % (x + column * char_w, y + 40 + row * line_h, DARK[color],
                              len(text) * char_w, html.escape(text)))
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
