#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/app/width_table.h, the terminal-column table of the fit
decision, from the Unicode Character Database as Debian's unicode-data
package installs it: East Asian Wide (W) and Fullwidth (F) characters take
two columns; nonspacing marks (Mn), enclosing marks (Me) and format
characters (Cf) take none, and that wins over a width of two.

  scripts/make-width-table.py [--check] [UCD_DIR]   (default /usr/share/unicode)

With --check it writes nothing and fails when the table is not what the
data gives.
"""

import os
import re
import sys

arguments = sys.argv[1:]
check = "--check" in arguments
arguments = [argument for argument in arguments if argument != "--check"]
ucd = arguments[0] if arguments else "/usr/share/unicode"
if not os.path.exists(os.path.join(ucd, "EastAsianWidth.txt")):
    print("no Unicode Character Database in %s (Debian's unicode-data)" % ucd)
    sys.exit(77)
top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
out_path = os.path.join(top, "src", "app", "width_table.h")


def version():
    with open(os.path.join(ucd, "EastAsianWidth.txt"), encoding="utf-8") as handle:
        found = re.match(r"# EastAsianWidth-(\d+\.\d+\.\d+)\.txt", handle.readline())
    if not found:
        raise SystemExit("no version in EastAsianWidth.txt")
    return found.group(1)


def wide():
    points = set()
    with open(os.path.join(ucd, "EastAsianWidth.txt"), encoding="utf-8") as handle:
        for line in handle:
            line = line.split("#")[0].strip()
            if not line:
                continue
            span, width = (part.strip() for part in line.split(";"))
            if width not in ("W", "F"):
                continue
            first, _, last = span.partition("..")
            points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def zero_width():
    points = set()
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as handle:
        rows = [line.split(";") for line in handle if line.strip()]
    for i, row in enumerate(rows):
        if row[2] not in ("Mn", "Me", "Cf"):
            continue
        if row[1].endswith(", First>"):
            points.update(range(int(row[0], 16), int(rows[i + 1][0], 16) + 1))
        elif not row[1].endswith(", Last>"):
            points.add(int(row[0], 16))
    return points


def ranges(points):
    result = []
    for point in sorted(points):
        if result and result[-1][1] == point - 1:
            result[-1][1] = point
        else:
            result.append([point, point])
    return result


def table(name, points):
    cells = ["{0x%04X, 0x%04X}," % (first, last) for first, last in ranges(points)]
    lines = []
    line = "   "
    for cell in cells:
        if len(line) + 1 + len(cell) > 100:
            lines.append(line)
            line = "   "
        line += " " + cell
    lines.append(line)
    return "inline constexpr CodePointRange %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


zero = zero_width()
two = wide() - zero
text = """// SPDX-License-Identifier: MIT
// Written by scripts/make-width-table.py from the Unicode Character Database
// %s (EastAsianWidth.txt and UnicodeData.txt); do not edit by hand.
// The columns a terminal gives a character: two for East Asian Wide and
// Fullwidth, none for nonspacing and enclosing marks and format characters.
#pragma once

#include <cstdint>

namespace blinkfetch {

struct CodePointRange {
  std::uint32_t first;
  std::uint32_t last;
};

// The Unicode version the tables come from.
inline constexpr const char* kWidthTableUnicodeVersion = "%s";

// clang-format off
// Characters of two columns: EastAsianWidth W and F, but for marks.
%s
// Characters of no column: general categories Mn, Me and Cf.
%s// clang-format on

}  // namespace blinkfetch
""" % (version(), version(), table("kWideRanges", two), table("kZeroWidthRanges", zero))
if check:
    with open(out_path) as handle:
        if handle.read() != text:
            print("%s is not what the Unicode data in %s gives: run scripts/make-width-table.py"
                  % (os.path.relpath(out_path, top), ucd))
            sys.exit(1)
    print("%s is what the Unicode data gives (Unicode %s)" % (os.path.relpath(out_path, top),
                                                              version()))
    sys.exit(0)
with open(out_path, "w") as handle:
    handle.write(text)
print("wrote %s: %d wide ranges, %d zero-width ranges (Unicode %s)"
      % (os.path.relpath(out_path, top), len(ranges(two)), len(ranges(zero)), version()))
