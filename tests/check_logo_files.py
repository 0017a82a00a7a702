#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""scripts/make-logo-files.py on a copy of the files it writes, some of them
stale: a completion with a line of names missing, a gallery with a logo
missing, a gallery picture that is not there. With --check it fails, names
each stale file and changes nothing; without, it rewrites each of them, and
nothing else, to what it writes for a current tree.

  tests/check_logo_files.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BEGIN = "logos: written by scripts/make-logo-files.py from the program's table"
# Every file the script writes, with the script itself, so that the copy is
# the whole of what it reads and writes with the table it reads the
# systems' names from.
COPIED = ["scripts/make-logo-files.py", "completions/blinkfetch.bash", "completions/_blinkfetch",
          "completions/blinkfetch.fish", "man/blinkfetch.1", "docs/logos.md", "docs/logos.svg"]
READ = ["src/logos/drawings.h"]


def read(tree):
    """{path: text, or None when the file is missing} for every written file."""
    found = {}
    for path in COPIED[1:]:
        full = os.path.join(tree, path)
        found[path] = open(full).read() if os.path.exists(full) else None
    return found


def without_first_names(text):
    """The completion with the first line of names after its marker gone."""
    lines = text.split("\n")
    at = next(i for i, line in enumerate(lines) if line.endswith(BEGIN))
    return "\n".join(lines[:at + 1] + lines[at + 2:])


def without_last_logo(text):
    return text[:text.rindex("\n## ")] + "\n"


def main():
    program = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="blinkfetch-logo-files-") as tree:
        for path in COPIED + READ:
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            shutil.copy(os.path.join(TOP, path), os.path.join(tree, path))
        script = os.path.join(tree, "scripts", "make-logo-files.py")

        def generate(*options):
            return subprocess.run([sys.executable, script, *options, program],
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  timeout=60)

        # A current tree to start from, whatever the checked-in files are:
        # that they are current is docs.made_from_the_table's to say.
        first = generate()
        if first.returncode != 0:
            raise SystemExit("make-logo-files.py on the copy: exit %d\n%s%s"
                             % (first.returncode, first.stdout, first.stderr))
        current = read(tree)
        stale = {
            "completions/blinkfetch.bash": without_first_names(
                current["completions/blinkfetch.bash"]),
            "docs/logos.md": without_last_logo(current["docs/logos.md"]),
            "docs/logos.svg": None,
        }
        for path, text in stale.items():
            full = os.path.join(tree, path)
            if text is None:
                os.remove(full)
            else:
                with open(full, "w") as handle:
                    handle.write(text)
        before = read(tree)

        check = generate("--check")
        if check.returncode == 0:
            failures.append("--check exits 0 on stale files")
        for path in stale:
            if path not in check.stdout:
                failures.append("--check does not name %s: %r" % (path, check.stdout))
        if read(tree) != before:
            failures.append("--check changed a file")

        rewrite = generate()
        if rewrite.returncode != 0 or rewrite.stderr:
            failures.append("rewriting: exit %d, %r" % (rewrite.returncode, rewrite.stderr))
        said = sorted(rewrite.stdout.splitlines())
        if said != sorted("rewrote %s" % path for path in stale):
            failures.append("rewriting said %r" % said)
        after = read(tree)
        for path in COPIED[1:]:
            if after[path] != current[path]:
                failures.append("%s is not what a current tree has after the rewrite" % path)
    for failure in failures:
        print("FAIL: %s" % failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
