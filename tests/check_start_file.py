#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's install steps for a release archive, its start-file lines
and its uninstall steps, copied as they stand, on a fresh account: a HOME
made from /etc/skel and the archive for this machine unpacked by the
README's lines. Each start-file line, at the end of ~/.bashrc, ~/.zshrc or
~/.config/fish/config.fish, shows the picture in a login shell of bash (as
ssh, the console and tmux's windows start) and in interactive bash, zsh and
fish, and ends with status 0; the package's lines too, with the program on
PATH. After the README's uninstall steps no file of the archive is left,
and every line, the program missing, ends with status 0 and nothing is "not
found".

  tests/check_start_file.py ARCHIVE_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(top, "tests", "e2e"))

from sandbox import run_shell_in_terminal  # noqa: E402

LOGIN_PATH = "/usr/local/bin:/usr/bin:/bin"
# The start file of each shell, its lines' markers in the README, how it
# shows the last status, and how it is started.
SHELLS = {
    "bash": (".bashrc", ("start-file-local", "start-file-package"), "$?", ["-l -i", "-i"]),
    "zsh": (".zshrc", ("start-file-local", "start-file-package"), "$?", ["-i"]),
    "fish": (".config/fish/config.fish", ("start-file-fish-local", "start-file-fish-package"),
             "$status", ["-i"]),
}
# What each shell says of a command it cannot find.
NOT_FOUND = ("not found", "Unknown command", "No such file")


def readme_block(marker):
    """The code block after <!-- marker --> in the README, as it stands."""
    with open(os.path.join(top, "README.md"), encoding="utf-8") as handle:
        text = handle.read()
    found = re.search(r"<!-- %s -->\n *```(?:sh|fish)\n(.*?)\n *```" % re.escape(marker), text,
                      re.S)
    if not found:
        raise SystemExit("README.md has no block marked %s" % marker)
    return "\n".join(line.strip() for line in found.group(1).split("\n")) + "\n"


def start_file(home, shell, lines):
    """The home's start file for shell: the skeleton's, then lines, each
    followed by a line that prints the status it left."""
    name, _, status, _ = SHELLS[shell]
    path = os.path.join(home, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    skeleton = os.path.join("/etc/skel", name)
    if os.path.exists(skeleton):
        shutil.copy(skeleton, path)
    else:
        open(path, "w").close()
    with open(path, "a") as handle:
        for line in lines:
            handle.write("\n" + line + 'echo "start-file status: %s"\n' % status)


def run_shell(home, shell, flags, path, lines, count):
    """The window's text after shell, started with flags and PATH path, has
    read its start file with lines and printed count statuses."""
    start_file(home, shell, lines)
    rows = run_shell_in_terminal(
        "cd %s && env -i HOME=%s TERM=xterm-256color PATH=%s LANG=C.UTF-8 %s %s"
        % (home, home, path, shell, flags),
        until=lambda rows: "\n".join(rows).count("start-file status: ") >= count or any(
            word in row for row in rows for word in NOT_FOUND))
    return "\n".join(rows)


def archive_files(archives):
    for name in os.listdir(archives):
        if name.endswith("-amd64.tar.gz"):
            with tarfile.open(os.path.join(archives, name)) as archive:
                return [member.name for member in archive.getmembers() if member.isfile()]
    raise SystemExit("no amd64 archive in %s" % archives)


def main():
    archives = os.path.abspath(sys.argv[1])
    failed = []

    def check(what, text, picture):
        statuses = re.findall(r"start-file status: (\S*)", text)
        problems = []
        if any(word in text for word in NOT_FOUND):
            problems.append("something not found")
        if not statuses or any(status != "0" for status in statuses):
            problems.append("statuses %s" % (statuses or "none"))
        if picture != ("\u2584" in text):
            problems.append("the picture" if not picture else "a picture")
        if problems:
            print("%s: %s:\n%s" % (what, ", ".join(problems), text))
            failed.append(what)
        else:
            print("%s: %s, status 0" % (what, "the picture" if picture else "nothing drawn"))

    with tempfile.TemporaryDirectory(prefix="blinkfetch-home-") as home:
        shutil.copytree("/etc/skel", home, dirs_exist_ok=True)
        downloads = os.path.join(home, "Downloads")
        os.makedirs(downloads)
        for name in os.listdir(archives):
            if name == "SHA256SUMS" or name.endswith("-amd64.tar.gz"):
                shutil.copy(os.path.join(archives, name), downloads)
        env = {"HOME": home, "PATH": LOGIN_PATH, "LANG": "C.UTF-8"}
        subprocess.run(["sh", "-eu", "-c", readme_block("install-archive")], cwd=downloads,
                       env=env, check=True)
        program = os.path.join(home, ".local", "bin", "blinkfetch")
        if not os.access(program, os.X_OK):
            raise SystemExit("the README's steps installed no ~/.local/bin/blinkfetch")
        # Installed: the ~/.local line as it stands, and the package's with
        # the program on PATH as a package has it.
        on_path = os.path.dirname(program) + ":" + LOGIN_PATH
        for shell, (_, (local, package), _, all_flags) in SHELLS.items():
            if not shutil.which(shell, path=LOGIN_PATH):
                print("%s: not installed, skipped" % shell)
                continue
            for flags in all_flags:
                check("%s %s, %s" % (shell, flags, local),
                      run_shell(home, shell, flags, LOGIN_PATH, [readme_block(local)], 1), True)
            check("%s, %s" % (shell, package),
                  run_shell(home, shell, "-i", on_path, [readme_block(package)], 1), True)

        subprocess.run(["sh", "-eu", "-c", readme_block("uninstall-local")], cwd=home, env=env,
                       check=True)
        left = [name for name in archive_files(archives)
                if os.path.lexists(os.path.join(home, ".local", name))]
        if left:
            print("the README's uninstall steps leave %s" % ", ".join(left))
            failed.append("uninstall")
        else:
            print("the README's uninstall steps leave no file of the archive")

        # The program missing: every line ends with status 0.
        elsewhere = shutil.which("blinkfetch", path=LOGIN_PATH)
        for shell, (_, markers, _, _) in SHELLS.items():
            if not shutil.which(shell, path=LOGIN_PATH):
                continue
            if elsewhere:
                print("%s: %s is installed, so the package's line is not tried without it"
                      % (shell, elsewhere))
                markers = markers[:1]
            check("%s -i, without the program, %s" % (shell, " and ".join(markers)),
                  run_shell(home, shell, "-i", LOGIN_PATH,
                            [readme_block(marker) for marker in markers], len(markers)), False)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
