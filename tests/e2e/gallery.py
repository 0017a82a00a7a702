# SPDX-License-Identifier: MIT
"""docs/logos.md: every logo as the program draws it with --logo, beside the
rows of the fixture system, without colour. The end-to-end case
docs.logos_gallery fails when the committed file is not what this writes."""

import os
import re

from fixtures import system
from sandbox import Failed, run_sandboxed

GALLERY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "logos.md")
COLOR_NAMES = {90: "grey", 91: "red", 92: "green", 93: "yellow", 94: "blue", 95: "magenta",
               96: "cyan", 97: "white"}


def run(binary, args, env=None):
    result = run_sandboxed(binary, system(), args=args, env=env)
    if result.status != 0 or result.stderr != b"":
        raise Failed("%r: exit %d, stderr %r" % (args, result.status, result.stderr))
    return result.stdout


def gallery(binary):
    """The text of docs/logos.md for this program."""
    out = ["# The logos", "",
           "Every logo blinkfetch draws, as `blinkfetch --logo NAME --inline` draws it",
           "(here without colour, on the test suite's fixture system). The icons are",
           "Nerd Fonts glyphs and show as boxes without one. Each line of",
           "`blinkfetch --list-logos` is a logo's name and the other os-release IDs",
           "that pick it.",
           "",
           "This file is written by `docs/make_logos.sh` from the program itself; the",
           "tests fail when it differs from what the program draws.", ""]
    for line in run(binary, ["--list-logos"]).decode().splitlines():
        key, *others = line.split(" ")
        colored = run(binary, ["--logo", key, "--inline"])
        color = int(re.match(rb"\x1b\[(\d+)m", colored).group(1))
        picture = run(binary, ["--logo", key, "--inline"], env={"NO_COLOR": "1"}).decode()
        out.append("## %s" % key)
        out.append("")
        also = (", also for the IDs " + ", ".join("`%s`" % other for other in others)
                if others else "")
        out.append("Drawn in %s (SGR %d)%s." % (COLOR_NAMES[color], color, also))
        out.append("")
        out.append("```text")
        out.extend(picture.rstrip("\n").split("\n"))
        out.append("```")
        out.append("")
    return ("\n".join(out).rstrip("\n") + "\n").encode()


def case_gallery_is_current(binary):
    with open(GALLERY, "rb") as handle:
        committed = handle.read()
    if committed != gallery(binary):
        raise Failed("docs/logos.md is not what the program draws: run docs/make_logos.sh")
