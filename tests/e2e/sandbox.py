# SPDX-License-Identifier: MIT
"""Running the built program, unchanged, where a fixture tree stands in for
/proc and /etc: in a bubblewrap sandbox, and in tmux for the terminal cases.

A fixture tree maps paths ("proc/meminfo", "etc/os-release") to contents:
bytes, or one of the special entries below for what is not a plain file.
"""

import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import tempfile
import termios
import time

SKIP = 77

# Leaks are checked by the unit tests: LeakSanitizer needs the real /proc/PID,
# which the sandbox replaces.
SANDBOX_ENV = {"PATH": "/usr/bin:/bin", "LC_ALL": "C", "ASAN_OPTIONS": "detect_leaks=0"}

# How long a run may take before it counts as a hang, and how much address
# space it gets: a program that read a device without end would stop at the
# limit instead of filling the machine's memory. (Not under an emulator,
# which reserves far more for the program it runs.)
TIMEOUT = 20
ADDRESS_SPACE = 256 << 20


class Skip(Exception):
    pass


class Failed(Exception):
    pass


class Directory:
    """A directory where a file is expected."""


DIRECTORY = Directory()


class Fifo:
    """A named pipe; with writer, the runner holds a write end open (and
    writes some bytes into it) for the whole run, so it never ends."""

    def __init__(self, writer=False):
        self.writer = writer


class Symlink:
    def __init__(self, target):
        self.target = target


class Sparse:
    """A file of size bytes that holds no data blocks: reads give NUL bytes."""

    def __init__(self, size):
        self.size = size


class Repeated:
    """chunk written count times, without holding it all in memory."""

    def __init__(self, chunk, count):
        self.chunk = chunk
        self.count = count


# The command that runs a cross-built program (qemu-user and its options),
# or nothing for a program of this machine; set by the runner's --emulator.
emulator = []


def emulated():
    """The program runs under an emulator: what measures the process (its
    resident size, its address space) measures the emulator instead."""
    return bool(emulator)


# Where the program under test and the helper that measures it appear in
# the sandbox. The sandbox has its own /run, /etc and /usr/lib (and, for
# callgrind, /tmp), which would hide a build kept under any of them; bound
# here, they run from wherever the build is.
INSIDE = "/run/under-test"


def program(binary):
    """The command that runs the program under test, inside the sandbox
    that sandbox_prefix(..., binary) makes."""
    return list(emulator) + [INSIDE + "/blinkfetch"]



def require_sandbox():
    return os.environ.get("BLINKFETCH_REQUIRE_SANDBOX") == "1"


def sanitized():
    """The program under test is built with sanitizers: it needs a large
    address space and its resident size says nothing about the program's."""
    return os.environ.get("BLINKFETCH_SANITIZED") == "1"


def check_tool(command, why):
    try:
        ok = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, timeout=20).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        ok = False
    if not ok:
        raise Skip(why)


def write_tree(root, files):
    """Writes the fixture tree under root; returns the descriptors that must
    stay open during the run (FIFO writers)."""
    keep = []
    os.makedirs(os.path.join(root, "proc"), exist_ok=True)
    os.makedirs(os.path.join(root, "etc"), exist_ok=True)
    for path, content in files.items():
        full = os.path.join(root, path)
        if isinstance(content, Directory):
            os.makedirs(full, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if isinstance(content, Fifo):
            os.mkfifo(full)
            if content.writer:
                fd = os.open(full, os.O_RDWR | os.O_NONBLOCK)
                os.write(fd, b"PRETTY_NAME=\"still writing\"\n" * 8)
                keep.append(fd)
        elif isinstance(content, Symlink):
            os.symlink(content.target, full)
        elif isinstance(content, Sparse):
            with open(full, "wb") as handle:
                handle.truncate(content.size)
        elif isinstance(content, Repeated):
            with open(full, "wb") as handle:
                for _ in range(content.count):
                    handle.write(content.chunk)
        else:
            with open(full, "wb") as handle:
                handle.write(content)
    # Sanitizer runtimes read /proc/self; point it at the real one, which
    # the sandbox mounts out of the way.
    os.symlink("/run/host-proc/self", os.path.join(root, "proc", "self"))
    return keep


def sandbox_prefix(root, files, binary):
    check_tool(["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "true"],
               "bwrap is missing or cannot create a sandbox here")
    # --unshare-pid: bwrap is the sandbox's first process, so that when it
    # ends, by a kill after a timeout too, everything in the sandbox ends.
    command = ["bwrap", "--die-with-parent", "--unshare-pid", "--ro-bind", "/", "/",
               "--dev", "/dev",
               "--tmpfs", "/run", "--ro-bind", "/proc", "/run/host-proc",
               "--ro-bind", os.path.join(root, "proc"), "/proc",
               "--tmpfs", "/etc"]
    if os.path.exists("/etc/ld.so.cache"):
        command += ["--ro-bind", "/etc/ld.so.cache", "/etc/ld.so.cache"]
    # /usr/lib as the host has it, but for os-release, which the fixture
    # gives or leaves out like /etc/os-release: the host's must never show.
    command += ["--tmpfs", "/usr/lib"]
    for entry in sorted(os.listdir("/usr/lib")):
        host = os.path.join("/usr/lib", entry)
        if entry == "os-release":
            continue
        if os.path.islink(host):
            command += ["--symlink", os.readlink(host), host]
        else:
            command += ["--ro-bind", host, host]
    for path in ("etc/os-release", "usr/lib/os-release"):
        if path not in files:
            continue
        if isinstance(files[path], Symlink):
            # A bind would follow the link on the host; the link itself
            # must stand in the sandbox.
            command += ["--symlink", files[path].target, "/" + path]
        else:
            command += ["--ro-bind", os.path.join(root, path), "/" + path]
    command += ["--ro-bind", os.path.abspath(binary), INSIDE + "/blinkfetch"]
    if peak_rss_helper is not None:
        command += ["--ro-bind", peak_rss_helper, INSIDE + "/peak_rss"]
    return command


class Result:
    def __init__(self, status, stdout, stderr, max_rss_kib=0):
        self.status = status
        self.stdout = stdout
        self.stderr = stderr
        self.max_rss_kib = max_rss_kib


def limit_address_space():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


def sandbox_env(extra=None):
    """The sandbox's environment, with extra variables set (a value of None
    leaves the variable out)."""
    env = dict(SANDBOX_ENV)
    for key, value in (extra or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    return env


def run_command(command, stdout=None, timeout=TIMEOUT, env=None):
    """Runs command under the time and address-space limits. Standard error
    is a pipe, so that a file-size limit on standard output leaves it be."""
    # A process group of its own, killed whole after a timeout.
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE if stdout is None else stdout,
                            stderr=subprocess.PIPE, env=sandbox_env(env), start_new_session=True,
                            preexec_fn=None if sanitized() or emulated() else limit_address_space)
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        kill_group(proc)
        raise Failed("still running after %d s: killed" % timeout)
    return Result(proc.returncode, out or b"", err)


def kill_group(proc):
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.communicate()


# The static helper that measures the program's peak resident size (set by
# the runner's --peak-rss); without it nothing is measured.
peak_rss_helper = None


def run_sandboxed(binary, files, args=(), stdout=None, wrap_shell=None, measure=False, env=None,
                  timeout=TIMEOUT):
    """wrap_shell is shell code that runs the program as "$@". With measure,
    the result's max_rss_kib is the program's own peak; env holds variables
    to set in the sandbox's environment."""
    with tempfile.TemporaryDirectory(prefix="blinkfetch-e2e-") as root:
        keep = write_tree(root, files)
        try:
            command = sandbox_prefix(root, files, binary)
            if measure:
                if peak_rss_helper is None:
                    raise Skip("no --peak-rss helper given")
                measured = os.path.join(root, "measured")
                os.makedirs(measured)
                command += ["--bind", measured, "/run/measured",
                            INSIDE + "/peak_rss", "/run/measured/kib"]
            if wrap_shell is not None:
                # "$@" in the shell code is the command that runs the program.
                command += ["/bin/sh", "-c", wrap_shell, "sh"] + program(binary)
            else:
                command += program(binary)
            command += list(args)
            result = run_command(command, stdout=stdout, env=env, timeout=timeout)
            if measure:
                with open(os.path.join(measured, "kib")) as handle:
                    result.max_rss_kib = int(handle.read())
            return result
        finally:
            for fd in keep:
                os.close(fd)


def run_on_pty(binary, files, rows, columns, env=None, args=(), wrap_shell=None):
    """Runs the program with standard output on a pseudo-terminal of this
    size, with no output processing, so that its bytes arrive unchanged.
    Returns the exit status and everything written to the terminal.
    wrap_shell is as for run_sandboxed."""
    with tempfile.TemporaryDirectory(prefix="blinkfetch-pty-") as root:
        write_tree(root, files)
        command = sandbox_prefix(root, files, binary)
        if wrap_shell is not None:
            command += ["/bin/sh", "-c", wrap_shell, "sh"]
        command += program(binary) + list(args)
        master, slave = os.openpty()
        try:
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            attributes = termios.tcgetattr(slave)
            attributes[1] &= ~termios.OPOST
            termios.tcsetattr(slave, termios.TCSANOW, attributes)
            proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=slave,
                                    stderr=subprocess.PIPE, env=sandbox_env(env),
                                    start_new_session=True)
            os.close(slave)
            slave = None
            output = b""
            deadline = time.time() + TIMEOUT
            while True:
                if time.time() > deadline:
                    kill_group(proc)
                    raise Failed("still running after %d s: killed" % TIMEOUT)
                ready, _, _ = select.select([master], [], [], 0.1)
                if not ready:
                    if proc.poll() is None:
                        continue
                    # It may have written its last bytes and ended after
                    # the wait above: they are in the terminal by now.
                    ready, _, _ = select.select([master], [], [], 0)
                    if not ready:
                        break
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # every writer has closed the terminal
                    break
                if not chunk:
                    break
                output += chunk
            stderr = proc.stderr.read()
            status = proc.wait(timeout=TIMEOUT)
        finally:
            if slave is not None:
                os.close(slave)
            os.close(master)
    return Result(status, output, stderr)


class Tmux:
    """A private tmux server running one command in an 80x24 window."""

    def __init__(self, directory):
        self.socket = os.path.join(directory, "tmux.sock")

    def __call__(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=20, check=True).stdout

    def kill(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20)


def run_in_terminal(binary, files, marker=True, columns=80, rows=24, args=(), before=""):
    """The screen as text and with colours, and the cursor, after the run,
    in a window of this size.

    before is shell code that runs first in the window (printing what a
    start file would); args are the program's. With marker, the shell
    prints an X where the program left the cursor."""
    check_tool(["tmux", "-V"], "tmux is missing")
    with tempfile.TemporaryDirectory(prefix="blinkfetch-tty-") as work:
        root = os.path.join(work, "root")
        write_tree(root, files)
        done = os.path.join(work, "done")
        sandbox = " ".join("'%s'" % part for part in
                           sandbox_prefix(root, files, binary) + program(binary) + list(args))
        # After the run the shell prints an X where the cursor was left, in
        # whatever rendition the program left, then waits so that the screen
        # can be read.
        script = "%s%s; echo $? > %s; %sexec sleep 600" % (before + "; " if before else "",
                                                         sandbox, done,
                                                         "printf X; " if marker else "")
        tmux = Tmux(work)
        env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm-256color",
                   ASAN_OPTIONS=SANDBOX_ENV["ASAN_OPTIONS"])
        env.pop("TMUX", None)
        try:
            subprocess.run(["tmux", "-S", tmux.socket, "-f", "/dev/null", "-u", "new-session",
                            "-d", "-x", str(columns), "-y", str(rows), script], env=env, check=True,
                           stdin=subprocess.DEVNULL, timeout=20)
            deadline = time.time() + 30
            settled = None
            while True:
                if time.time() > deadline:
                    raise Failed("the program did not finish in the terminal")
                if os.path.exists(done) and os.path.getsize(done) > 0:
                    # The window is read once it stops changing: the X, or
                    # the program's last bytes, have been drawn.
                    now = tmux("capture-pane", "-p", "-e", "-t", "0") + \
                        tmux("display", "-p", "-t", "0", "#{cursor_x} #{cursor_y}")
                    if not marker or b"X" in tmux("capture-pane", "-p", "-t", "0"):
                        if now == settled:
                            break
                        settled = now
                time.sleep(0.05)
            with open(done) as handle:
                status = int(handle.read().strip())
            text = tmux("capture-pane", "-p", "-t", "0").decode("utf-8")
            colored = tmux("capture-pane", "-p", "-e", "-t", "0").decode("utf-8")
            cursor = tmux("display", "-p", "-t", "0", "#{cursor_x} #{cursor_y}").decode().split()
        finally:
            tmux.kill()
    return status, text.split("\n"), colored.split("\n"), (int(cursor[0]), int(cursor[1]))


def run_shell_in_terminal(script, until, columns=80, rows=24, timeout=20):
    """The window's rows as text once until(rows) holds, after shell code
    runs in tmux outside the sandbox (a pager on a captured picture, a shell
    start-up); after timeout seconds, the rows as they are then."""
    check_tool(["tmux", "-V"], "tmux is missing")
    with tempfile.TemporaryDirectory(prefix="blinkfetch-tty-") as work:
        tmux = Tmux(work)
        env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm-256color")
        env.pop("TMUX", None)
        try:
            subprocess.run(["tmux", "-S", tmux.socket, "-f", "/dev/null", "-u", "new-session",
                            "-d", "-x", str(columns), "-y", str(rows),
                            "%s; exec sleep 600" % script], env=env, check=True,
                           stdin=subprocess.DEVNULL, timeout=20)
            deadline = time.time() + timeout
            while True:
                shown = tmux("capture-pane", "-p", "-t", "0").decode("utf-8").split("\n")
                if until(shown) or time.time() > deadline:
                    break
                time.sleep(0.05)
        finally:
            tmux.kill()
    return shown
