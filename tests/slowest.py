#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the five slowest tests of the last CTest run in a build folder, so
that a case that creeps towards its timeout shows before it fails.

  tests/slowest.py BUILD_DIR
"""

import os
import re
import sys


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: tests/slowest.py BUILD_DIR")
    log = os.path.join(sys.argv[1], "Testing", "Temporary", "LastTest.log")
    with open(log, encoding="utf-8", errors="replace") as handle:
        text = handle.read()
    times = [(float(seconds), name) for name, seconds in
             re.findall(r'^"([^"]+)" start time:.*?^Test time = +([0-9.]+) sec', text, re.M | re.S)]
    times.sort(reverse=True)
    print("the five slowest tests:")
    for seconds, name in times[:5]:
        print("  %6.2f s  %s" % (seconds, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
