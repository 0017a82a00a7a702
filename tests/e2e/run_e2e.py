#!/usr/bin/env python3
"""End-to-end checks of the built program, unchanged, on fixture system files.

Each case builds a small tree of the files the program reads (proc/... and
etc/os-release) and runs the binary in a bubblewrap sandbox where that tree
stands in for /proc and /etc. Terminal cases run it inside tmux, in the same
sandbox, and read the rendered screen back.

  run_e2e.py --list                 names of all cases
  run_e2e.py --binary PATH NAME     run one case: exit 0 pass, 1 fail, 77 skip
  run_e2e.py --binary PATH --capture "Arch Linux"
                                    print the coloured screen, as tmux shows it

Where bwrap or tmux cannot run, a case is skipped; with
BLINKFETCH_REQUIRE_SANDBOX=1 that skip is a failure instead.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
CLEAR = b"\x1b[2J\x1b[H"
ICONS = [b"\xef\x84\x89", b"\xee\x82\xa2", b"\xee\x9c\x92", b"\xee\x8e\x86", b"\xef\x8b\x9b"]
BLOCK = b"\xe2\x96\x84"
PALETTE = [91, 92, 93, 94, 95, 96, 97, 98, 99, 90, 91, 92]
DIAGNOSTIC = b"File handling error occurred. Details: "
# (colour code, line count, width) of each logo.
LOGOS = {
    "arch": (94, 7, 17),
    "artix": (94, 7, 14),
    "pop": (97, 8, 22),
    "default": (97, 8, 15),
}
# Any uptime row: the boot clock of the machine serves when the fixture has
# no usable /proc/uptime.
ANY_UPTIME = re.compile(rb"\d+ days, [0-2]\d:[0-5]\d:[0-5]\d\x00*")

# Leaks are checked by the unit tests: LeakSanitizer needs the real /proc/PID,
# which the sandbox replaces.
SANDBOX_ENV = {"PATH": "/usr/bin:/bin", "LC_ALL": "C", "ASAN_OPTIONS": "detect_leaks=0"}

DIRECTORY = object()  # a fixture entry that is a directory, not a file


class Skip(Exception):
    pass


class Failed(Exception):
    pass


# ---------------------------------------------------------------- fixtures

CURRENT_MEMINFO = b"""MemTotal:       24680668 kB
MemFree:        24156100 kB
MemAvailable:   24348508 kB
Buffers:           21196 kB
Cached:           379236 kB
SwapCached:            0 kB
Active:           147064 kB
Inactive:         241352 kB
Active(anon):          8 kB
Inactive(anon):     1604 kB
Active(file):     147056 kB
Inactive(file):   239748 kB
Unevictable:       16704 kB
Mlocked:           13104 kB
SwapTotal:             0 kB
SwapFree:              0 kB
Zswap:                 0 kB
Zswapped:              0 kB
Dirty:            138752 kB
Writeback:             0 kB
AnonPages:          4768 kB
Mapped:            14016 kB
Shmem:             13600 kB
KReclaimable:      17476 kB
Slab:              52664 kB
SReclaimable:      17476 kB
SUnreclaim:        35188 kB
"""
CURRENT_MEMORY = b"0.10GB / 23.54GB"

OLDER_MEMINFO = b"""MemTotal:       16303428 kB
MemFree:         9032532 kB
MemAvailable:   12874396 kB
Buffers:          391108 kB
Cached:          3543716 kB
SwapCached:            0 kB
Active:          4313640 kB
Inactive:        2282552 kB
Active(anon):    2664532 kB
Inactive(anon):   301532 kB
Active(file):    1649108 kB
Inactive(file):  1981020 kB
Unevictable:          32 kB
Mlocked:              32 kB
SwapTotal:       2097148 kB
SwapFree:        2097148 kB
Dirty:               228 kB
Writeback:             0 kB
AnonPages:       2661436 kB
Mapped:           782228 kB
Shmem:            304696 kB
Slab:             362176 kB
SReclaimable:     263800 kB
SUnreclaim:        98376 kB
"""
OLDER_MEMORY = b"2.93GB / 15.55GB"


def os_release(pretty_name):
    return b'NAME="x"\nPRETTY_NAME="' + pretty_name + b'"\nID=x\n'


def system(**overrides):
    """A complete fixture tree; an override of None removes that file."""
    files = {
        "proc/sys/kernel/hostname": b"box\n",
        "proc/sys/kernel/ostype": b"Linux\n",
        "proc/sys/kernel/osrelease": b"6.1.0-18-amd64\n",
        "proc/meminfo": CURRENT_MEMINFO,
        "proc/uptime": b"276306.45 1000.00\n",
        "etc/os-release": os_release(b"Arch Linux"),
    }
    names = {
        "hostname": "proc/sys/kernel/hostname",
        "ostype": "proc/sys/kernel/ostype",
        "osrelease": "proc/sys/kernel/osrelease",
        "meminfo": "proc/meminfo",
        "uptime": "proc/uptime",
        "os_release": "etc/os-release",
    }
    for key, content in overrides.items():
        path = names[key]
        if content is None:
            files.pop(path, None)
        else:
            files[path] = content
    return files


def write_tree(root, files):
    os.makedirs(os.path.join(root, "proc"), exist_ok=True)
    os.makedirs(os.path.join(root, "etc"), exist_ok=True)
    for path, content in files.items():
        full = os.path.join(root, path)
        if content is DIRECTORY:
            os.makedirs(full, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as handle:
            handle.write(content)
    # Sanitizer runtimes read /proc/self; point it at the real one, which
    # the sandbox mounts out of the way.
    os.symlink("/run/host-proc/self", os.path.join(root, "proc", "self"))


# ---------------------------------------------------------------- sandbox


def require_sandbox():
    return os.environ.get("BLINKFETCH_REQUIRE_SANDBOX") == "1"


def check_tool(command, why):
    try:
        ok = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, timeout=20).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        ok = False
    if not ok:
        raise Skip(why)


def sandbox_prefix(root, files):
    check_tool(["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "true"],
               "bwrap is missing or cannot create a sandbox here")
    command = ["bwrap", "--ro-bind", "/", "/", "--dev", "/dev",
               "--tmpfs", "/run", "--ro-bind", "/proc", "/run/host-proc",
               "--ro-bind", os.path.join(root, "proc"), "/proc",
               "--tmpfs", "/etc"]
    if os.path.exists("/etc/ld.so.cache"):
        command += ["--ro-bind", "/etc/ld.so.cache", "/etc/ld.so.cache"]
    if "etc/os-release" in files:
        command += ["--ro-bind", os.path.join(root, "etc", "os-release"), "/etc/os-release"]
    return command


class Result:
    def __init__(self, status, stdout, stderr):
        self.status = status
        self.stdout = stdout
        self.stderr = stderr


def run_sandboxed(binary, files, args=(), stdout=subprocess.PIPE, wrap_shell=None):
    with tempfile.TemporaryDirectory(prefix="blinkfetch-e2e-") as root:
        write_tree(root, files)
        command = sandbox_prefix(root, files)
        if wrap_shell is not None:
            command += ["/bin/sh", "-c", wrap_shell, binary]
        else:
            command += [binary]
        command += list(args)
        proc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=stdout,
                              stderr=subprocess.PIPE, env=SANDBOX_ENV, timeout=60)
        return Result(proc.returncode, proc.stdout, proc.stderr)


# ---------------------------------------------------------------- expectations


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


def check_logo(stream, logo):
    """Checks the logo by its rules; returns the stream after it."""
    color, count, width = LOGOS[logo]
    head = b"\x1b[%dm" % color
    if not stream.startswith(head):
        raise Failed("logo %s: colour %r expected, stream has %r" % (logo, head, stream[:12]))
    rest = stream[len(head):]
    for number in range(1, count + 1):
        line, lf, rest = rest.partition(b"\n")
        if not lf or len(line) != width:
            raise Failed("logo %s: line %d is %r, want %d columns" % (logo, number, line, width))
        if any(b < 0x20 or b > 0x7E for b in line):
            raise Failed("logo %s: line %d is not printable ASCII: %r" % (logo, number, line))
    return rest


def expect_screen(result, logo, distro, host, kernel, uptime, memory, before=b""):
    if result.status != 0:
        raise Failed("exit status %d, stderr %r" % (result.status, result.stderr))
    if result.stderr != b"":
        raise Failed("standard error not empty: %r" % result.stderr)
    head = before + CLEAR
    if not result.stdout.startswith(head):
        raise Failed("stream should start with %r: %r" % (head, result.stdout[:80]))
    rest = check_logo(result.stdout[len(head):], logo)
    parts = fixed_screen(distro, host, kernel, uptime, memory)
    if not re.fullmatch(pattern_of(parts), rest, re.S):
        want = b"".join(p if isinstance(p, bytes) else b"<uptime>" for p in parts)
        raise Failed("screen after the logo differs:\n got  %r\n want %r" % (rest, want))
    color, count, width = LOGOS[logo]
    total = 466 + 5 + count * (width + 1)
    if len(result.stdout) - len(before) != total:
        raise Failed("screen is %d bytes, want %d" % (len(result.stdout) - len(before), total))


# ---------------------------------------------------------------- e2e cases

DEFAULTS = dict(host=b"box", kernel=b"Linux  6.1.0-18-amd64", uptime=b"3 days, 04:45:06",
                memory=CURRENT_MEMORY)


def screen_case(files, logo, distro, before=b"", **values):
    """files: a fixture tree, or a function that makes one."""
    expected = dict(DEFAULTS, **values)

    def run(binary):
        tree = files() if callable(files) else files
        expect_screen(run_sandboxed(binary, tree), logo, distro, before=before, **expected)
    return run


def utf16le(text):
    return b"\xff\xfe" + text.encode("utf-16-le")


def crlf(data):
    return data.replace(b"\n", b"\r\n")


def garbage(seed, size):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(size))


def big_os_release():
    filler = b"".join(b'X%07d_NAME="filler %d"\n' % (i, i) for i in range(400000))
    assert len(filler) > 10 * 1000 * 1000
    return filler + b'PRETTY_NAME="Pop!_OS 22.04 LTS"\n'


def case_garbage(binary):
    files = {path: garbage(i, 4096) for i, path in enumerate(system())}
    result = run_sandboxed(binary, files)
    if result.status != 0 or result.stderr != b"":
        raise Failed("exit %d, stderr %r" % (result.status, result.stderr))
    if CLEAR not in result.stdout or not result.stdout.endswith(b"\x1b[0m\x1b[10;1H"):
        raise Failed("screen not complete: %r" % result.stdout[-40:])
    screen = result.stdout[result.stdout.index(CLEAR):]
    # Whatever the files held, the only escape sequences are the program's.
    for sequence in re.findall(rb"\x1b[^\x1b]{0,12}", screen):
        if not re.match(rb"\x1b\[(2J|H|\d+;\d+H|\d+m)", sequence):
            raise Failed("stray escape sequence %r" % sequence)


def case_directories(binary):
    files = system(hostname=DIRECTORY, ostype=DIRECTORY, meminfo=DIRECTORY,
                   os_release=DIRECTORY, uptime=DIRECTORY)
    # The sandbox binds os-release as a file; a directory takes its place.
    result = run_sandboxed(binary, files)
    expect_screen(result, "default", b"", host=b"Unknown", kernel=b"Unknown",
                  uptime=ANY_UPTIME, memory=b"Unknown",
                  before=DIAGNOSTIC + b"Unknown Run-Time error : 021\n")


def case_dev_full(binary):
    with open("/dev/full", "wb") as full:
        result = run_sandboxed(binary, system(), stdout=full)
    expect_failure(result, 217, b"blinkfetch: IoFailure: Disk Full\n")


def case_stdout_closed(binary):
    result = run_sandboxed(binary, system(), wrap_shell='exec "$0" >&-')
    expect_failure(result, 217, b"blinkfetch: IoFailure: Disk Full\n")


def case_closed_pipe(binary):
    with tempfile.TemporaryDirectory(prefix="blinkfetch-e2e-") as root:
        files = system()
        write_tree(root, files)
        command = sandbox_prefix(root, files) + [binary]
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            proc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=write_end,
                                  stderr=subprocess.PIPE, env=SANDBOX_ENV, timeout=60)
        finally:
            os.close(write_end)
    killed = proc.returncode in (-signal.SIGPIPE, 128 + signal.SIGPIPE)
    if not killed or proc.stderr != b"":
        raise Failed("want an end by SIGPIPE and no report; exit %d, stderr %r"
                     % (proc.returncode, proc.stderr))


def expect_failure(result, status, stderr, stdout=None):
    if result.status != status or result.stderr != stderr:
        raise Failed("exit %d (want %d), stderr %r (want %r)"
                     % (result.status, status, result.stderr, stderr))
    if stdout is not None and result.stdout != stdout:
        raise Failed("stdout %r, want %r" % (result.stdout, stdout))


def option_case(args, status, stdout, stderr):
    def run(binary):
        result = run_sandboxed(binary, system(), args=args)
        if isinstance(stdout, re.Pattern):
            if result.status != status or result.stderr != stderr or \
                    not stdout.fullmatch(result.stdout):
                raise Failed("exit %d, stdout %r, stderr %r"
                             % (result.status, result.stdout, result.stderr))
        else:
            expect_failure(result, status, stderr, stdout)
    return run


CASES = {
    "e2e.arch_current_kernel": screen_case(system(), "arch", b"Arch Linux"),
    "e2e.artix_older_kernel": screen_case(
        system(os_release=os_release(b"Artix Linux"), meminfo=OLDER_MEMINFO),
        "artix", b"Artix Linux", memory=OLDER_MEMORY),
    "e2e.pop_os": screen_case(
        system(os_release=os_release(b"Pop!_OS 22.04 LTS")), "pop", b"Pop!_OS 22.04 LTS"),
    "e2e.debian_default_logo": screen_case(
        system(os_release=os_release(b"Debian GNU/Linux 12 (bookworm)")),
        "default", b"Debian GNU/Linux 12 (bookworm)"),
    "e2e.one_word_arch": screen_case(system(os_release=os_release(b"Arch")), "arch", b"Arch"),
    "e2e.every_file_missing": screen_case(
        {}, "default", b"Unknown", before=DIAGNOSTIC + b"File not found\n",
        host=b"Unknown", kernel=b"Unknown", uptime=ANY_UPTIME, memory=b"Unknown"),
    "e2e.osrelease_missing": screen_case(
        system(osrelease=None), "arch", b"Arch Linux",
        before=DIAGNOSTIC + b"File not found\n", kernel=b"Unknown"),
    "e2e.empty_files": screen_case(
        {path: b"" for path in system()}, "default", b"",
        host=b"", kernel=b"  ", uptime=ANY_UPTIME, memory=b"Unknown"),
    "e2e.utf16_os_release": screen_case(
        system(os_release=utf16le('NAME="Arch"\r\nPRETTY_NAME="Arch Linux \u00e9"\r\n')),
        "arch", "Arch Linux \u00e9".encode()),
    "e2e.utf16be_os_release": screen_case(
        system(os_release=b"\xfe\xff" + 'PRETTY_NAME="Artix Linux"\n'.encode("utf-16-be")),
        "artix", b"Artix Linux"),
    "e2e.crlf_files": screen_case(
        {path: crlf(content) for path, content in system(
            os_release=os_release(b"Pop!_OS 22.04 LTS")).items()},
        "pop", b"Pop!_OS 22.04 LTS"),
    "e2e.values_cut_to_their_fields": screen_case(
        system(hostname=b"h" * 41 + b"\n",
               osrelease=b"6.1.0-" + b"r" * 40 + b"\n",
               os_release=os_release(b"Arch Linux " + b"n" * 40),
               meminfo=b"MemTotal: 1073741824 kB\nMemFree: 0 kB\nBuffers: 0 kB\n"
                       b"Cached: 0 kB\nSReclaimable: 0 kB\n",
               uptime=b"8640000000.00 1.00\n"),
        "arch", (b"Arch Linux " + b"n" * 40)[:40], host=b"h" * 40,
        kernel=(b"Linux  6.1.0-" + b"r" * 40)[:40],
        uptime=b"100000 days, 00:00:0", memory=b"1024.00GB / 1024.00G"),
    "e2e.exactly_forty_bytes": screen_case(
        system(hostname=b"h" * 40), "arch", b"Arch Linux", host=b"h" * 40),
    "e2e.escape_sequences_neutralized": screen_case(
        system(hostname=b"evil\x1b]0;owned\x07\x1b[2J\x7f\n",
               os_release=os_release(b"Arch \xc2\x9b31m Linux"),
               ostype=b"Lin\x1bux\n"),
        "arch", b"Arch ??31m Linux", host=b"evil?]0;owned??[2J?",
        kernel=b"Lin?ux  6.1.0-18-amd64"),
    "e2e.malformed_meminfo": screen_case(
        system(meminfo=CURRENT_MEMINFO.replace(b"24156100", b"24,156,100")),
        "arch", b"Arch Linux", memory=b"Unknown"),
    "e2e.meminfo_without_sreclaimable": screen_case(
        system(meminfo=OLDER_MEMINFO.replace(b"SReclaimable", b"Other")),
        "arch", b"Arch Linux", memory=b"Unknown"),
    "e2e.no_os_release": screen_case(system(os_release=None), "default", b"Unknown"),
    "e2e.big_os_release": screen_case(
        lambda: system(os_release=big_os_release()), "pop", b"Pop!_OS 22.04 LTS"),
    "e2e.directories_instead_of_files": case_directories,
    "e2e.binary_garbage": case_garbage,
    "failure.dev_full": case_dev_full,
    "failure.stdout_closed": case_stdout_closed,
    "failure.closed_pipe": case_closed_pipe,
    "options.version": option_case(["--version"], 0, re.compile(rb"blinkfetch \d+\.\d+\.\d+\n"),
                                   b""),
    "options.help": option_case(["--help"], 0, re.compile(rb"Usage: blinkfetch.*", re.S), b""),
    "options.unknown_argument": option_case(
        ["--bogus"], 2, b"",
        b"blinkfetch: unrecognized argument '--bogus'; try 'blinkfetch --help'\n"),
}


# ---------------------------------------------------------------- terminal cases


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


def run_in_terminal(binary, files, marker=True):
    """The screen as text and with colours, and the cursor, after the run.

    With marker, the shell prints an X where the program left the cursor."""
    check_tool(["tmux", "-V"], "tmux is missing")
    with tempfile.TemporaryDirectory(prefix="blinkfetch-tty-") as work:
        root = os.path.join(work, "root")
        write_tree(root, files)
        done = os.path.join(work, "done")
        sandbox = " ".join("'%s'" % part for part in sandbox_prefix(root, files) + [binary])
        # After the run the shell prints an X where the cursor was left, in
        # whatever rendition the program left, then waits so that the screen
        # can be read.
        script = "%s; echo $? > %s; %sexec sleep 60" % (sandbox, done,
                                                       "printf X; " if marker else "")
        want_cursor_x = b"1" if marker else b"0"
        tmux = Tmux(work)
        env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm-256color",
                   ASAN_OPTIONS=SANDBOX_ENV["ASAN_OPTIONS"])
        env.pop("TMUX", None)
        try:
            subprocess.run(["tmux", "-S", tmux.socket, "-f", "/dev/null", "-u", "new-session",
                            "-d", "-x", "80", "-y", "24", script], env=env, check=True,
                           stdin=subprocess.DEVNULL, timeout=20)
            deadline = time.time() + 30
            while not os.path.exists(done) or os.path.getsize(done) == 0 or \
                    tmux("display", "-p", "-t", "0", "#{cursor_x}").strip() != want_cursor_x:
                if time.time() > deadline:
                    raise Failed("the program did not finish in the terminal")
                time.sleep(0.05)
            with open(done) as handle:
                status = int(handle.read().strip())
            text = tmux("capture-pane", "-p", "-t", "0").decode("utf-8")
            colored = tmux("capture-pane", "-p", "-e", "-t", "0").decode("utf-8")
            cursor = tmux("display", "-p", "-t", "0", "#{cursor_x} #{cursor_y}").decode().split()
        finally:
            tmux.kill()
    return status, text.split("\n"), colored.split("\n"), (int(cursor[0]), int(cursor[1]))


ICON_CHARS = [icon.decode() for icon in ICONS]


def terminal_case(os_release_name, logo, distro_text):
    def run(binary):
        files = system(os_release=os_release(os_release_name))
        status, rows, colored, cursor = run_in_terminal(binary, files)
        if status != 0:
            raise Failed("exit status %d" % status)
        color, count, width = LOGOS[logo]
        values = [distro_text, "box", "Linux  6.1.0-18-amd64", "3 days, 04:45:06",
                  CURRENT_MEMORY.decode()]

        def cell(row, column):  # 1-based, as the terminal counts
            line = rows[row - 1]
            return line[column - 1] if column <= len(line) else " "

        # Logo lines at the top left, except the cells the rows overwrite.
        logo_rows = []
        for row in range(1, count + 1):
            line = rows[row - 1][:width].ljust(width)
            if row <= 7 and width > 19:
                line = line[:19]
            logo_rows.append(line)
            if any(c < " " or c > "~" for c in line):
                raise Failed("logo row %d holds non-ASCII: %r" % (row, line))
        if all(not line.strip() for line in logo_rows):
            raise Failed("no logo on the screen")
        for row in range(2, 7):
            if cell(row, 20) != ICON_CHARS[row - 2]:
                raise Failed("row %d: icon %r at column 20" % (row, cell(row, 20)))
            if cell(row, 21) != " " and width < 21:
                raise Failed("row %d: column 21 should be blank" % row)
            shown = rows[row - 1][21:21 + len(values[row - 2])]
            if shown != values[row - 2]:
                raise Failed("row %d: value %r from column 22, want %r"
                             % (row, shown, values[row - 2]))
        for i in range(12):
            if cell(7, 20 + 2 * i) != "\u2584":
                raise Failed("row 7: no block at column %d: %r" % (20 + 2 * i, rows[6]))
        # Colours as tmux renders them: 98 and 99 are no colours it knows,
        # so those blocks keep the one before.
        shown_colors = re.findall(r"\x1b\[(\d+)m\u2584", colored[6])
        want_colors = ["91", "92", "93", "94", "95", "96", "97", "97", "97", "90", "91", "92"]
        if shown_colors != want_colors:
            raise Failed("palette colours %r, want %r" % (shown_colors, want_colors))
        def color_before(line, text):
            codes = re.findall(r"\x1b\[(\d+)m", line[:line.find(text)])
            return codes[-1] if codes else None

        for row in range(2, 7):
            line = colored[row - 1]
            if color_before(line, ICON_CHARS[row - 2]) != "93":
                raise Failed("row %d: icon not in colour 93: %r" % (row, line))
            if color_before(line, values[row - 2]) != "97":
                raise Failed("row %d: value not in colour 97: %r" % (row, line))
        logo_color = "\x1b[%dm" % color
        if logo_color not in colored[0] and logo_color not in colored[1]:
            raise Failed("logo not in colour %d: %r" % (color, colored[:2]))
        # Nothing below the logo but the shell's X at the parked cursor, row
        # 10 column 1, in the default rendition.
        below = [line for line in rows[count:] if line.strip()]
        if below != ["X"] or rows[9] != "X":
            raise Failed("below the screen, want only X on row 10: %r" % rows[count:])
        if cursor != (1, 9):
            raise Failed("cursor after the X at column %d row %d, want column 2 row 10"
                         % (cursor[0] + 1, cursor[1] + 1))
        if re.sub(r"\x1b\[(0|39|49)?m", "", colored[9]) != "X" or \
                re.search(r"\x1b\[9\dm", colored[9]):
            raise Failed("rendition not reset: row 10 is %r" % colored[9])
    return run


CASES.update({
    "terminal.arch_logo": terminal_case(b"Arch Linux", "arch", "Arch Linux"),
    "terminal.pop_logo": terminal_case(b"Pop!_OS 22.04 LTS", "pop", "Pop!_OS 22.04 LTS"),
    "terminal.default_logo": terminal_case(b"Debian GNU/Linux 12 (bookworm)", "default",
                                           "Debian GNU/Linux 12 (bookworm)"),
})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--capture", metavar="PRETTY_NAME",
                        help="print the coloured screen for this distribution name")
    parser.add_argument("--binary")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    if args.list:
        print(";".join(CASES))
        return 0
    if args.capture is not None and args.binary:
        files = system(os_release=os_release(args.capture.encode()))
        status, rows, colored, cursor = run_in_terminal(os.path.abspath(args.binary), files,
                                                        marker=False)
        sys.stdout.write("\n".join(colored[:9]) + "\n")
        return status
    if args.case not in CASES or not args.binary:
        parser.error("give --binary and one of: " + ", ".join(CASES))
    try:
        CASES[args.case](os.path.abspath(args.binary))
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
