# SPDX-License-Identifier: MIT
"""What the screen must be: the pinned byte stream of each logo's screen in
tests/data/screens/, and the layout after the logo built from the values."""

import os
import re

from fixtures import DATA, LOGO_NAMES, VALUES
from sandbox import Failed

CLEAR = b"\x1b[2J\x1b[H"
ICONS = [b"\xef\x84\x89", b"\xee\x82\xa2", b"\xee\x9c\x92", b"\xee\x8e\x86", b"\xef\x8b\x9b"]
BLOCK = b"\xe2\x96\x84"
PALETTE = [91, 92, 93, 94, 95, 96, 97, 98, 99, 90, 91, 92]
DIAGNOSTIC = b"File handling error occurred. Details: "
# Any uptime row: the boot clock of the machine serves when the fixture has
# no usable /proc/uptime.
ANY_UPTIME = re.compile(rb"\d+ days, [0-2]\d:[0-5]\d:[0-5]\d\x00*")
# The icons' colour: what follows the logo.
AFTER_LOGO = b"\x1b[93m\x1b[2;20H"

SCREENS = os.path.join(DATA, "screens")


def screen_path(logo):
    return os.path.join(SCREENS, logo + ".screen")


def pinned(logo):
    with open(screen_path(logo), "rb") as handle:
        return handle.read()


def pinned_logo(logo):
    """The logo's bytes, colour included, as the pinned screen has them."""
    screen = pinned(logo)
    if not screen.startswith(CLEAR) or AFTER_LOGO not in screen:
        raise Failed("pinned screen %s is not a screen" % screen_path(logo))
    return screen[len(CLEAR):screen.index(AFTER_LOGO)]


def field(value, size):
    assert len(value) <= size, value
    return value + b"\x00" * (size - len(value))


def fixed_screen(distro, host, kernel, uptime, memory):
    """Everything after the logo, as parts: bytes, or a compiled pattern."""
    parts = [b"\x1b[93m"]
    for row, icon in enumerate(ICONS, start=2):
        parts.append(b"\x1b[%d;20H" % row + icon)
    parts.append(b"\x1b[97m")
    parts.append(b"\x1b[2;22H" + field(distro, 40) + b"\n")
    parts.append(b"\x1b[3;22H" + field(host, 40))
    parts.append(b"\x1b[4;22H" + field(kernel, 40))
    parts.append(b"\x1b[5;22H")
    parts.append(uptime if isinstance(uptime, re.Pattern) else field(uptime, 20))
    parts.append(b"\x1b[6;22H" + field(memory, 20))
    for i, code in enumerate(PALETTE):
        parts.append(b"\x1b[7;%dH\x1b[%dm" % (20 + 2 * i, code) + BLOCK + b"\n")
    parts.append(b"\x1b[0m\x1b[10;1H")
    return parts


def pattern_of(parts):
    return b"".join(p.pattern if isinstance(p, re.Pattern) else re.escape(p) for p in parts)


SGR = re.compile(rb"\x1b\[(\d+)m")


def logo_colors(logo):
    """The colour codes a logo's pinned screen sets, in their order."""
    return [int(code) for code in SGR.findall(pinned_logo(logo))]


def logo_facts(logo):
    """(first colour code, line count, width) of a logo, as its pinned screen
    draws it: the program's table of logos is the one place that states
    them."""
    logo_bytes = pinned_logo(logo)
    codes = logo_colors(logo)
    plain = SGR.sub(b"", logo_bytes)
    if not codes or not plain.endswith(b"\n"):
        raise Failed("pinned screen %s has no logo of colour and lines" % screen_path(logo))
    lines = plain.split(b"\n")[:-1]
    return codes[0], len(lines), len(lines[0])


def most_colored_logo():
    """The logo of most colours, the first by key among equals."""
    return max(sorted(LOGO_NAMES), key=lambda logo: len(set(logo_colors(logo))))


def representative_logos():
    """The logos that stand for all of them where a case runs the program
    or a terminal for each: Arch (picked by its name), Pop!_OS (wider than
    the rule, its columns 20 to 22 covered), openSUSE (picked by another of
    its IDs), the default, one of the widest that is also of the tallest,
    one of each colour that these leave out, and one of several colours
    when these have none, in the order of the keys."""
    chosen = {"arch", "pop", "opensuse", "default"}
    facts = {logo: logo_facts(logo) for logo in sorted(LOGO_NAMES)}
    others = [logo for logo in facts if logo not in chosen and logo != "pop"]
    colors = set(facts[logo][0] for logo in chosen)
    widest = max(facts[logo][2] for logo in others)
    tallest = max(facts[logo][1] for logo in others)
    biggest = [logo for logo in others if facts[logo][2] == widest and facts[logo][1] == tallest] \
        or [max(others, key=lambda logo: (facts[logo][2], facts[logo][1]))]
    chosen.add(next((logo for logo in biggest if facts[logo][0] not in colors), biggest[0]))
    for color in sorted(set(color for color, _, _ in facts.values())):
        if not any(facts[logo][0] == color for logo in chosen):
            chosen.add(next(logo for logo in others if facts[logo][0] == color))
    several = [logo for logo in others if len(set(logo_colors(logo))) > 1]
    if several and not any(logo in chosen for logo in several):
        chosen.add(max(several, key=lambda logo: len(set(logo_colors(logo)))))
    return sorted(chosen)


def check_logo_rules(logo_bytes, logo):
    """The drawing is in bright or standard foreground colours and a
    rectangle of printable ASCII."""
    _, count, width = logo_facts(logo)
    for color in logo_colors(logo):
        if not (30 <= color <= 37 or 90 <= color <= 97):
            raise Failed("logo %s: colour %d is no foreground colour" % (logo, color))
    lines = SGR.sub(b"", logo_bytes).split(b"\n")
    if count < 1 or lines[-1] != b"":
        raise Failed("logo %s: no lines" % logo)
    for number, line in enumerate(lines[:-1], start=1):
        if len(line) != width:
            raise Failed("logo %s: line %d is %r, want %d columns" % (logo, number, line, width))
        if any(b < 0x20 or b > 0x7E for b in line):
            raise Failed("logo %s: line %d is not printable ASCII: %r" % (logo, number, line))


def check_pinned(logo):
    """A pinned screen is the logo by its rules and then exactly the layout
    the values give, so that regenerating a pin cannot hide a fault."""
    logo_bytes = pinned_logo(logo)
    check_logo_rules(logo_bytes, logo)
    rest = pinned(logo)[len(CLEAR) + len(logo_bytes):]
    want = b"".join(fixed_screen(LOGO_NAMES[logo], **VALUES))
    if rest != want:
        raise Failed("pinned %s: after the logo\n got  %r\n want %r" % (logo, rest, want))


def expect_screen(result, logo, distro, host, kernel, uptime, memory, before=b""):
    """The whole stream: what came before the screen, the clear, the pinned
    logo, then the layout of these values."""
    if result.status != 0:
        raise Failed("exit status %d, stderr %r" % (result.status, result.stderr))
    if result.stderr != b"":
        raise Failed("standard error not empty: %r" % result.stderr)
    head = before + CLEAR + pinned_logo(logo)
    if not result.stdout.startswith(head):
        raise Failed("stream should start with the %s logo:\n got  %r\n want %r"
                     % (logo, result.stdout[:len(head) + 8], head))
    parts = fixed_screen(distro, host, kernel, uptime, memory)
    rest = result.stdout[len(head):]
    if not re.fullmatch(pattern_of(parts), rest, re.S):
        want = b"".join(p if isinstance(p, bytes) else b"<uptime>" for p in parts)
        raise Failed("screen after the logo differs:\n got  %r\n want %r" % (rest, want))
    # The stream's length depends only on the logo.
    total = len(pinned(logo))
    if len(result.stdout) - len(before) != total:
        raise Failed("screen is %d bytes, want %d" % (len(result.stdout) - len(before), total))


def without_sgr(screen):
    """A screen's bytes with every SGR sequence taken out: what NO_COLOR
    draws."""
    return re.sub(rb"\x1b\[[0-9;]*m", b"", screen)


def text_form(distro, host, kernel, uptime, memory):
    """The five lines of the text form for these values."""
    values = [distro, host, kernel, uptime, memory]
    return b"".join(icon + b" " + value + b"\n" for icon, value in zip(ICONS, values))


def expect_failure(result, status, stderr, stdout=None):
    if result.status != status or result.stderr != stderr:
        raise Failed("exit %d (want %d), stderr %r (want %r)"
                     % (result.status, status, result.stderr, stderr))
    if stdout is not None and result.stdout != stdout:
        raise Failed("stdout %r, want %r" % (result.stdout, stdout))
