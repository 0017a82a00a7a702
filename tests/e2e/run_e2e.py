#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end checks of the built program, unchanged, on fixture system files.

Each case builds a small tree of the files the program reads (proc/... and
etc/os-release) and runs the binary in a bubblewrap sandbox where that tree
stands in for /proc and /etc. Terminal cases run it inside tmux, in the same
sandbox, and read the rendered screen back.

  run_e2e.py --list                 names of all cases
  run_e2e.py --binary PATH [--peak-rss HELPER] [--emulator COMMAND] NAME
                                    run one case: exit 0 pass, 1 fail, 77 skip;
                                    a cross-built program runs under COMMAND
  run_e2e.py --binary PATH --capture "Arch Linux"
                                    print the coloured screen, as tmux shows it
  run_e2e.py --binary PATH --write-screens
                                    rewrite the pinned screens in tests/data/screens

The parts: sandbox.py runs the program, fixtures.py makes the file trees,
screens.py says what the screen must be, cases.py holds the cases.

Where bwrap or tmux cannot run, a case is skipped; with
BLINKFETCH_REQUIRE_SANDBOX=1 that skip is a failure instead.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sandbox  # noqa: E402
from cases import CASES  # noqa: E402
from fixtures import LOGO_NAMES, logo_os_release, os_release, system  # noqa: E402
from sandbox import SKIP, Failed, Skip, require_sandbox, run_in_terminal, run_sandboxed  # noqa: E402
from screens import check_pinned, screen_path  # noqa: E402


# CTest stops a case at 60 s; the runner ends it itself a little before,
# so that it cleans up after itself, its tmux servers included.
OWN_DEADLINE = 55
SCRATCH = re.compile(r"blinkfetch-e2e-run-(\d+)-")


def ended(pid):
    """No process of this id runs (an unreaped one has ended too)."""
    try:
        with open("/proc/%d/stat" % pid) as handle:
            return handle.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def make_scratch():
    """A folder of this run's own for every tree and socket, gone at the end.
    A run that was killed outright leaves its folder behind: the next run
    removes the folders of runs that have ended."""
    base = tempfile.gettempdir()
    for name in os.listdir(base):
        found = SCRATCH.match(name)
        if not found:
            continue
        if not ended(int(found.group(1))):
            continue
        left = os.path.join(base, name)
        # A tmux server outlives the run that started it.
        for folder, _, files in os.walk(left):
            if "tmux.sock" in files:
                subprocess.run(["tmux", "-S", os.path.join(folder, "tmux.sock"), "kill-server"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        shutil.rmtree(left, ignore_errors=True)
    scratch = tempfile.mkdtemp(prefix="blinkfetch-e2e-run-%d-" % os.getpid())
    tempfile.tempdir = scratch
    return scratch


def out_of_time(signum, frame):
    raise Failed("still running after %d s: stopped" % OWN_DEADLINE)


def write_screens(binary):
    """Pins the current program's screen of each logo, on purpose."""
    for logo in LOGO_NAMES:
        result = run_sandboxed(binary, system(os_release=logo_os_release(logo)))
        if result.status != 0 or result.stderr:
            raise Failed("exit %d, stderr %r" % (result.status, result.stderr))
        with open(screen_path(logo), "wb") as handle:
            handle.write(result.stdout)
        check_pinned(logo)
        print("rewrote %s (%d bytes) from %s" % (os.path.relpath(screen_path(logo)),
                                                 len(result.stdout), binary))
    print("The pinned screens now show what this program draws: read 'git diff --stat "
          "tests/data/screens' and look at the screen before you commit them.")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--capture", metavar="PRETTY_NAME",
                        help="print the coloured screen for this distribution name")
    parser.add_argument("--write-screens", action="store_true",
                        help="rewrite the pinned screens from this binary")
    parser.add_argument("--binary")
    parser.add_argument("--peak-rss", help="the static helper that measures peak RSS")
    parser.add_argument("--emulator", default="",
                        help="the command that runs a cross-built program, e.g. 'qemu-s390x -L "
                             "/usr/s390x-linux-gnu'")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    if args.list:
        print(";".join(CASES))
        return 0
    if not args.binary:
        parser.error("give --binary")
    binary = os.path.abspath(args.binary)
    if args.peak_rss:
        sandbox.peak_rss_helper = os.path.abspath(args.peak_rss)
    sandbox.emulator = args.emulator.split()
    if args.case is not None and args.case not in CASES:
        parser.error("give one of: " + ", ".join(CASES))
    scratch = make_scratch()
    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, out_of_time)
    if args.case is not None:
        signal.alarm(OWN_DEADLINE)
    try:
        return run(args, binary)
    finally:
        signal.alarm(0)
        shutil.rmtree(scratch, ignore_errors=True)


def run(args, binary):
    try:
        if args.capture is not None:
            files = system(os_release=os_release(args.capture.encode()))
            status, rows, colored, cursor = run_in_terminal(binary, files, marker=False)
            sys.stdout.write("\n".join(colored[:9]) + "\n")
            return status
        if args.write_screens:
            write_screens(binary)
            return 0
        CASES[args.case](binary)
    except Skip as skip:
        if require_sandbox():
            print("FAIL (sandbox required): %s" % skip)
            return 1
        print("SKIP: %s" % skip)
        return SKIP
    except Failed as failure:
        print("FAIL: %s" % failure)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
