#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The end-to-end runner's clean-up, the runner itself on a throw-away case:
a stand-in for the program, run in tmux inside the sandbox as a terminal
case runs it, with a temporary folder of the check's own (TMPDIR) for
everything the runner makes.

- A run whose program never ends stops itself at its own deadline (here a
  few seconds) and leaves no folder and no process behind.
- A run killed outright leaves its folder and its tmux server; the next run
  removes the folder and stops the server, and leaves nothing of its own.

  tests/check_e2e_cleanup.py
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

E2E = os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e")
CASE = "cleanup.throwaway"
SHORT_DEADLINE = 3
# Longer than a run that stops at SHORT_DEADLINE takes on a busy machine,
# shorter than the terminal's own wait in the runner (30 s), which would
# stop a run without a deadline too.
BOUND = 25
STAND_INS = {"ends": "#!/bin/sh\nexit 0\n", "hangs": "#!/bin/sh\nexec sleep 600\n"}


def as_runner(deadline, stand_in):
    """The runner's own main, with a deadline of this many seconds and the
    throw-away case among its cases."""
    sys.path.insert(0, E2E)
    import run_e2e

    def throwaway(binary):
        status, _, _, _ = run_e2e.run_in_terminal(binary, run_e2e.system())
        if status != 0:
            raise run_e2e.Failed("the stand-in exited %d" % status)

    run_e2e.OWN_DEADLINE = deadline
    run_e2e.CASES[CASE] = throwaway
    sys.argv = [os.path.join(E2E, "run_e2e.py"), "--binary", stand_in, CASE]
    return run_e2e.main()


def ours(root):
    """The processes whose command line names root: tmux servers, sandboxes."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as handle:
                words = handle.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        if any(root in word for word in words):
            found.append((int(entry), " ".join(words)[:120]))
    return found


def servers(tmp):
    """The tmux sockets under tmp whose server answers."""
    found = []
    for folder, _, files in os.walk(tmp):
        if "tmux.sock" in files:
            socket = os.path.join(folder, "tmux.sock")
            if subprocess.run(["tmux", "-S", socket, "list-sessions"], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=10).returncode == 0:
                found.append(socket)
    return found


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--as-runner":
        return as_runner(int(sys.argv[2]), sys.argv[3])
    root = tempfile.mkdtemp(prefix="bf-cleanup-")
    tmp = os.path.join(root, "tmp")
    os.makedirs(tmp)
    for name, text in STAND_INS.items():
        with open(os.path.join(root, name), "w") as handle:
            handle.write(text)
        os.chmod(os.path.join(root, name), 0o755)
    failures = []

    def start(stand_in, deadline):
        return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--as-runner",
                                 str(deadline), os.path.join(root, stand_in)],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, env=dict(os.environ, TMPDIR=tmp),
                                start_new_session=True)

    def wait(proc, until=lambda: False):
        """Whether the run ended, or until() held, within BOUND seconds."""
        deadline = time.monotonic() + BOUND
        while proc.poll() is None and not until():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def finish(proc):
        """The run's status and output, or None for the status of a run
        still going after BOUND seconds, which is then killed."""
        ended = wait(proc)
        if not ended:
            os.killpg(proc.pid, signal.SIGKILL)
        out = proc.communicate()[0].decode(errors="replace")
        return proc.returncode if ended else None, out

    def nothing_left(after):
        # The folder goes before the run ends; a server told to stop, and
        # what ran in its window, end soon after.
        deadline = time.monotonic() + 10
        while (os.listdir(tmp) or ours(root)) and time.monotonic() < deadline:
            time.sleep(0.05)
        if os.listdir(tmp):
            failures.append("%s, left in its temporary folder: %s" % (after, os.listdir(tmp)))
        if ours(root):
            failures.append("%s, still running: %s" % (after, ours(root)))

    try:
        status, out = finish(start("hangs", SHORT_DEADLINE))
        if status == 77:
            print(out, end="")
            return 77
        stopped = "still running after %d s: stopped" % SHORT_DEADLINE
        if status is None:
            failures.append("a run whose program never ends was still going after %d s" % BOUND)
        elif status != 1 or stopped not in out:
            failures.append("a run at its deadline: exit %d, %r" % (status, out))
        nothing_left("after a run whose program never ends")

        proc = start("hangs", 55)
        if not wait(proc, until=lambda: bool(servers(tmp))) or not servers(tmp):
            failures.append("the run to be killed started no tmux server in %d s" % BOUND)
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
        if not os.listdir(tmp) or not ours(root):
            failures.append("the killed run left nothing to clean up: the check proves nothing")

        status, out = finish(start("ends", 55))
        if status != 0 or not out.endswith("ok\n"):
            failures.append("the run after a killed one: exit %s, %r" % (status, out))
        nothing_left("after a run that followed a killed one")
    finally:
        for pid, _ in ours(root):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print("FAIL: %s" % failure)
    if not failures:
        print("ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
