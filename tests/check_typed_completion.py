#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What bash, zsh and fish offer at a TAB after an install and the README's
steps for it, and nothing else, on a fresh account: a HOME made from
/etc/skel, each shell started in a terminal (tmux) as a terminal emulator
starts it, with PATH as a new login has it. In each shell
`blinkfetch --logo de` and a TAB list debian, deepin, devuan and default,
`blinkfetch --logo DEB` and a TAB give `--logo debian`, and
`blinkfetch --logo=DEB` and a TAB give `--logo=debian`.

  tests/check_typed_completion.py package
      after the .deb, the RPM or the Arch package is installed; zsh's
      ~/.zshrc runs compinit, as the README says it must
  tests/check_typed_completion.py archive ARCHIVE_DIR [/usr/local]
      the README's archive steps, for this machine's archive in ARCHIVE_DIR,
      into ~/.local, or, as root, into /usr/local in a sandbox whose
      /usr/local and /etc/fish/completions are scratch folders; then the
      README's lines for each shell under that prefix
  tests/check_typed_completion.py build BUILD_DIR
      the README's cmake --install line, for BUILD_DIR, into ~/.local

Prints a line for each shell and each of the three and fails when one does
not complete. A shell that is not installed fails the check, unless
BLINKFETCH_SHELLS_OPTIONAL is set, when it is skipped.
"""

import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(top, "tests", "e2e"))

from sandbox import Tmux  # noqa: E402

sys.path.insert(0, os.path.join(top, "tests"))
from check_start_file import readme_block  # noqa: E402

# A new login's PATH on Debian, without ~/.local/bin: a terminal emulator's
# shell is no login shell, and ~/.profile is not read.
LOGIN_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/games"
NAMES = ("debian", "deepin", "devuan", "default")
SHELLS = {"bash": ["bash", "-i"], "zsh": ["zsh", "-i"], "fish": ["fish", "-i"]}
# bash lists the names at the second TAB; zsh and fish at the first.
LIST_KEYS = {"bash": ["Tab", "Tab"], "zsh": ["Tab"], "fish": ["Tab"]}
WAIT = 20


def fresh_home(work):
    home = os.path.join(work, "home")
    shutil.copytree("/etc/skel", home)
    return home


def login_env(home):
    return {"HOME": home, "PATH": LOGIN_PATH, "LANG": "C.UTF-8", "TERM": "xterm-256color",
            "USER": pwd.getpwuid(os.getuid()).pw_name, "SHELL": "/bin/sh"}


def run(command, home, cwd=None, shell="sh"):
    subprocess.run([shell, "-eu", "-c", command] if shell == "sh" else [shell, "-c", command],
                   cwd=cwd or home, env=login_env(home), check=True, timeout=60,
                   stdout=subprocess.DEVNULL)


def shell_steps(home, prefix):
    """The README's lines for each shell under prefix, in the fresh home."""
    zshrc = readme_block("zshrc")
    if prefix == "~/.local":
        zshrc = readme_block("zshrc-local") + zshrc
    with open(os.path.join(home, ".zshrc"), "a") as handle:
        handle.write(zshrc)
    if shutil.which("fish"):
        if prefix == "~/.local":
            run(readme_block("fish-local"), home, shell="fish")
        elif prefix == "/usr/local":
            run(readme_block("fish-usr-local"), home)


def wait_for(tmux, condition):
    """The pane's text once condition(text) holds, or None after WAIT s."""
    deadline = time.time() + WAIT
    while True:
        text = tmux("capture-pane", "-p", "-t", "0").decode("utf-8", "replace")
        if condition(text):
            return text
        if time.time() > deadline:
            return None
        time.sleep(0.05)


def has_words(text, words):
    found = set(re.findall(r"[\w.=-]+", text))
    return all(word in found for word in words)


def typed(shell, home):
    """[(what was typed, None or the pane where it failed)] for one shell."""
    results = []
    with tempfile.TemporaryDirectory(prefix="blinkfetch-tab-") as work:
        tmux = Tmux(work)
        env = dict(login_env(home), TMUX_TMPDIR=work)
        command = "cd && exec env -i %s %s" % (
            " ".join("%s='%s'" % item for item in login_env(home).items()),
            " ".join(SHELLS[shell]))
        try:
            subprocess.run(["tmux", "-S", tmux.socket, "-f", "/dev/null", "-u", "new-session",
                            "-d", "-x", "100", "-y", "30", command], env=env, check=True,
                           stdin=subprocess.DEVNULL, timeout=20)
            # A prompt, and the shell ready to read a line.
            if wait_for(tmux, lambda text: re.search(r"[$#%>] *$", text.strip("\n"), re.M)) \
                    is None:
                return [("a prompt", tmux("capture-pane", "-p", "-t", "0").decode())]
            steps = [("--logo de", LIST_KEYS[shell], lambda text: has_words(text, NAMES)),
                     ("--logo DEB", ["Tab"], lambda text: "blinkfetch --logo debian" in text),
                     ("--logo=DEB", ["Tab"], lambda text: "blinkfetch --logo=debian" in text)]
            for words, keys, wanted in steps:
                # A new empty line on a cleared window, so that nothing of
                # the step before counts.
                tmux("send-keys", "-t", "0", "C-c")
                tmux("send-keys", "-t", "0", "C-l")
                if wait_for(tmux, lambda text: "blinkfetch" not in text) is None:
                    results.append((words, "the window did not clear"))
                    continue
                tmux("send-keys", "-t", "0", "-l", "blinkfetch " + words)
                tmux("send-keys", "-t", "0", *keys)
                shown = wait_for(tmux, wanted)
                results.append((words, None if shown is not None else
                                tmux("capture-pane", "-p", "-t", "0").decode()))
        finally:
            tmux.kill()
    return results


def check_shells(home):
    failed = False
    optional = bool(os.environ.get("BLINKFETCH_SHELLS_OPTIONAL"))
    for shell in SHELLS:
        if not shutil.which(shell):
            print("%s: not installed%s" % (shell, ", skipped" if optional else ""))
            failed = failed or not optional
            continue
        for words, failure in typed(shell, home):
            if failure is None:
                print("%s: blinkfetch %s<TAB> completes" % (shell, words))
            else:
                print("%s: blinkfetch %s<TAB> does not complete:\n%s" % (shell, words,
                                                                         failure.rstrip()))
                failed = True
    return failed


def main(argv):
    if not argv or argv[0] not in ("package", "archive", "build", "inside-sandbox"):
        raise SystemExit(__doc__)
    if not shutil.which("tmux"):
        raise SystemExit("tmux is missing")
    mode = argv[0]
    if mode == "archive" and argv[2:] == ["/usr/local"]:
        # A sandbox, so that nothing of this machine's /usr/local counts and
        # the install leaves nothing behind.
        with tempfile.TemporaryDirectory(prefix="blinkfetch-usr-local-") as scratch:
            binds = ["--bind", os.path.join(scratch, "local"), "/usr/local"]
            os.makedirs(os.path.join(scratch, "local"))
            if os.path.isdir("/etc/fish/completions"):
                os.makedirs(os.path.join(scratch, "fish"))
                binds += ["--bind", os.path.join(scratch, "fish"), "/etc/fish/completions"]
            return subprocess.run(["bwrap", "--dev-bind", "/", "/", *binds, "--die-with-parent",
                                   sys.executable, os.path.abspath(__file__), "inside-sandbox",
                                   os.path.abspath(argv[1])]).returncode
    with tempfile.TemporaryDirectory(prefix="blinkfetch-home-") as work:
        home = fresh_home(work)
        prefix = None
        if mode in ("archive", "inside-sandbox"):
            prefix = "~/.local" if mode == "archive" else "/usr/local"
            downloads = os.path.join(home, "Downloads")
            os.makedirs(downloads)
            for name in os.listdir(argv[1]):
                if name == "SHA256SUMS" or name.endswith("-amd64.tar.gz"):
                    shutil.copy(os.path.join(argv[1], name), downloads)
            run(readme_block("install-archive").replace("~/.local", prefix), home, downloads)
        elif mode == "build":
            prefix = "~/.local"
            build = os.path.abspath(argv[1])
            run(readme_block("install-source").replace(" build ", " '%s' " % build), home, top)
        program = {"~/.local": os.path.join(home, ".local", "bin", "blinkfetch"),
                   "/usr/local": "/usr/local/bin/blinkfetch", None: "/usr/bin/blinkfetch"}[prefix]
        if not os.access(program, os.X_OK):
            raise SystemExit("no %s after the install" % program)
        shell_steps(home, prefix)
        print("== %s%s" % (mode if mode != "inside-sandbox" else "archive",
                           " into " + prefix if prefix else ""))
        return 1 if check_shells(home) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
