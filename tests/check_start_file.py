#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's install steps for a release archive and its start-file line
for a ~/.local install, copied as they stand, on a fresh account: a HOME
made from /etc/skel, the archive for this machine unpacked by the README's
lines, and the line at the end of ~/.bashrc. A login shell (as ssh, the
console and tmux's windows start) and a plain interactive one each show the
picture, and nothing is "not found".

  tests/check_start_file.py ARCHIVE_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(top, "tests", "e2e"))

from sandbox import run_shell_in_terminal  # noqa: E402


def readme_block(marker):
    """The code block after <!-- marker --> in the README, as it stands."""
    with open(os.path.join(top, "README.md"), encoding="utf-8") as handle:
        text = handle.read()
    found = re.search(r"<!-- %s -->\n *```sh\n(.*?)\n *```" % re.escape(marker), text, re.S)
    if not found:
        raise SystemExit("README.md has no block marked %s" % marker)
    return "\n".join(line.strip() for line in found.group(1).split("\n")) + "\n"


def main():
    archives = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="blinkfetch-home-") as home:
        shutil.copytree("/etc/skel", home, dirs_exist_ok=True)
        downloads = os.path.join(home, "Downloads")
        os.makedirs(downloads)
        for name in os.listdir(archives):
            if name == "SHA256SUMS" or name.endswith("-amd64.tar.gz"):
                shutil.copy(os.path.join(archives, name), downloads)
        env = {"HOME": home, "PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8"}
        steps = readme_block("install-archive")
        subprocess.run(["sh", "-eu", "-c", steps], cwd=downloads, env=env, check=True)
        if not os.access(os.path.join(home, ".local", "bin", "blinkfetch"), os.X_OK):
            raise SystemExit("the README's steps installed no ~/.local/bin/blinkfetch")
        with open(os.path.join(home, ".bashrc"), "a") as bashrc:
            bashrc.write("\n" + readme_block("start-file-local"))
        failed = False
        for flags in ("-l -i", "-i"):
            rows = run_shell_in_terminal(
                "cd %s && env -i HOME=%s TERM=xterm-256color PATH=/usr/local/bin:/usr/bin:/bin "
                "LANG=C.UTF-8 bash %s" % (home, home, flags),
                # The picture's blocks, or the shell's complaint.
                until=lambda rows: any("\u2584" in row or "not found" in row for row in rows))
            text = "\n".join(rows)
            if "not found" in text or "\u2584" not in text:
                print("bash %s: no picture, or something not found:\n%s" % (flags, text))
                failed = True
            else:
                print("bash %s: the picture, nothing not found" % flags)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
