# SPDX-License-Identifier: MIT
"""The end-to-end cases: a name and a function of the binary's path that
raises Failed or Skip. A new screen case is one line in CASES."""

import fcntl
import os
import re
import shlex
import signal
import subprocess
import tempfile
import time

from fixtures import (CURRENT_MEMINFO, DIRECTORY, LOGO_IDS, LOGO_NAMES, OLDER_MEMINFO, OLDER_MEMORY,
                      VALUES, Fifo, Repeated, Sparse, Symlink, big_os_release, crlf,
                      every_file, garbage, logo_os_release, name_in_first_64k, os_release, system,
                      utf16le)
from sandbox import (Failed, check_tool, emulated, kill_group, program, run_in_terminal,
                     run_on_pty, run_sandboxed, run_shell_in_terminal, sandbox_env, sandbox_prefix,
                     sanitized, write_tree)
from screens import (ANY_UPTIME, CLEAR, DIAGNOSTIC, ICONS, SCREENS, check_pinned,
                     expect_failure, expect_screen, logo_facts, most_colored_logo, pinned,
                     representative_logos, text_form, without_sgr)

# Peak resident size that no input may push the program beyond. A normal
# run stays under 1 MiB.
MAX_RSS_KIB = 4096


def screen_case(files, logo, distro, before=b"", measure=False, **values):
    """files: a fixture tree, or a function that makes one; distro: the
    distribution row, or a function that gives it. With measure, the
    program's peak resident size must stay under MAX_RSS_KIB."""
    expected = dict(VALUES, **values)

    def run(binary):
        tree = files() if callable(files) else files
        # The resident size of a sanitized or emulated program says nothing
        # of the program's own.
        result = run_sandboxed(binary, tree, measure=measure and not sanitized() and not emulated())
        expect_screen(result, logo, distro() if callable(distro) else distro, before=before,
                      **expected)
        if result.max_rss_kib > MAX_RSS_KIB:
            raise Failed("peak resident size %d KiB, the bound is %d KiB"
                         % (result.max_rss_kib, MAX_RSS_KIB))
    return run


def pinned_case(logo, env=None, **overrides):
    """The screen of a logo's distribution, byte for byte as pinned."""
    def run(binary):
        result = run_sandboxed(binary, system(os_release=logo_os_release(logo),
                                              **overrides), env=env)
        if result.status != 0 or result.stderr != b"":
            raise Failed("exit %d, stderr %r" % (result.status, result.stderr))
        if result.stdout != pinned(logo):
            raise Failed("stream differs from tests/data/screens/%s.screen:\n got  %r\n want %r"
                         % (logo, result.stdout, pinned(logo)))
    return run


def pins_case(binary):
    """Every logo named in LOGO_NAMES has its pinned screen, and every pinned
    screen belongs to one of them."""
    for logo in LOGO_NAMES:
        check_pinned(logo)
    stale = sorted(set(name[:-len(".screen")] for name in os.listdir(SCREENS)
                       if name.endswith(".screen")) - set(LOGO_NAMES))
    if stale:
        raise Failed("pinned screens of no logo in LOGO_NAMES: %s" % ", ".join(stale))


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


def case_dev_full(binary):
    with open("/dev/full", "wb") as full:
        result = run_sandboxed(binary, system(), stdout=full)
    expect_failure(result, 217, b"blinkfetch: IoFailure: Disk Full\n")


def case_stdout_closed(binary):
    result = run_sandboxed(binary, system(), wrap_shell='exec "$@" >&-')
    expect_failure(result, 217, b"blinkfetch: IoFailure: Invalid file handle\n")


def case_stdout_read_only(binary):
    result = run_sandboxed(binary, system(), wrap_shell='exec "$@" 1</proc/uptime')
    expect_failure(result, 217, b"blinkfetch: IoFailure: Invalid file handle\n")


def closed_pipe(binary, shell=None):
    """Runs the program into a pipe whose reader has gone."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        return run_sandboxed(binary, system(), stdout=write_end, wrap_shell=shell)
    finally:
        os.close(write_end)


def case_closed_pipe_with_sigpipe_ignored(binary):
    # An ignored SIGPIPE is inherited across exec: the write fails with EPIPE.
    result = closed_pipe(binary, shell="trap '' PIPE; exec \"$@\"")
    expect_failure(result, 217, b"blinkfetch: IoFailure: Broken pipe\n")


def case_file_size_limit(binary):
    # With a limit of 0 blocks the first write fails; the kernel's SIGXFSZ
    # must not end the program before it can say so.
    result = run_sandboxed(binary, system(), wrap_shell='ulimit -f 0; exec "$@" > /run/screen')
    expect_failure(result, 217, b"blinkfetch: IoFailure: Disk Full\n")


def case_out_of_memory(binary):
    """Running out of memory is reported in the program's own words. The
    least address space a normal run needs differs between machines (the C
    library's start-up alone takes about 1.3 MiB here), so it is found
    first, in steps of 128 KiB; with 256 KiB of room above it a normal run
    fits, and the 512 KiB line table of a memory summary of 64 KiB of empty
    lines does not."""
    if sanitized() or emulated():
        return  # the sanitizers and an emulator need far more address space
    def run(files, kib):
        return run_sandboxed(binary, files, wrap_shell='ulimit -v %d; exec "$@"' % kib)
    for least in range(1024, 8192 + 1, 128):
        if run(system(), least).status == 0:
            break
    else:
        raise Failed("no normal run fits in 8 MiB of address space")
    limit = least + 256
    normal = run(system(), limit)
    if normal.status != 0:
        raise Failed("a normal run does not fit %d KiB: exit %d, stderr %r"
                     % (limit, normal.status, normal.stderr))
    result = run(system(meminfo=b"\n" * 200000), limit)
    expect_failure(result, 217, b"blinkfetch: MemoryFailure: Out of memory\n", stdout=b"")


def waiting_in_sandbox(sandbox_pid):
    """The program under test, started by the sandbox of this process id,
    is asleep (in its wait for room to write, as nothing else of it sleeps)."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as handle:
                if b"/run/under-test/blinkfetch" not in handle.read():
                    continue
            with open("/proc/%s/stat" % pid) as handle:
                fields = handle.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        state, parent = fields[0], int(fields[1])
        while parent > 1 and parent != sandbox_pid:
            try:
                with open("/proc/%d/stat" % parent) as handle:
                    parent = int(handle.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                break
        if parent == sandbox_pid:
            return state == "S"
    return False


def case_full_non_blocking_pipe(binary):
    """Standard output a non-blocking pipe that is full when the program
    starts: it waits for room instead of failing, and once the reader drains
    the pipe the whole screen arrives, in one piece, and the run ends soon
    after."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    filler = b""
    try:
        while True:
            filler += b"f" * os.write(write_end, b"f" * 4096)
    except BlockingIOError:
        pass
    with tempfile.TemporaryDirectory(prefix="blinkfetch-e2e-") as root:
        files = system()
        write_tree(root, files)
        proc = subprocess.Popen(sandbox_prefix(root, files, binary) + program(binary),
                                stdin=subprocess.DEVNULL, stdout=write_end,
                                stderr=subprocess.PIPE, env=sandbox_env(), start_new_session=True)
        os.close(write_end)
        try:
            # Until the program sleeps, waiting for room, or ends too soon.
            deadline = time.time() + 20
            while not waiting_in_sandbox(proc.pid):
                if proc.poll() is not None:
                    raise Failed("ended before the pipe had room: exit %d, stderr %r"
                                 % (proc.returncode, proc.stderr.read()))
                if time.time() > deadline:
                    raise Failed("the program never waited for room in the pipe")
                time.sleep(0.01)
            got = b""
            while len(got) < len(filler):
                got += os.read(read_end, len(filler) - len(got))
            drained = time.time()
            try:
                status = proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                raise Failed("still running 5 s after the pipe was drained")
            ended = time.time() - drained
            rest = b""
            while True:
                chunk = os.read(read_end, 65536)
                if not chunk:
                    break
                rest += chunk
        finally:
            kill_group(proc)
            os.close(read_end)
    if status != 0 or got != filler or rest != pinned("arch"):
        raise Failed("exit %d, stderr %r, %d bytes after the filler, want the pinned screen"
                     % (status, proc.stderr.read(), len(rest)))
    if ended > 2:
        raise Failed("the run ended %.1f s after the drain" % ended)


# strace's line for each write to standard output, on its standard error.
TRACE_WRITES = 'exec strace -qq -e trace=write -e signal=none "$@"'


def writes_to_stdout(stderr):
    return len(re.findall(rb"^write\(1, ", stderr, re.M))


def case_one_write_each(binary):
    """Each form is one write: the screen (with and without its kernel
    diagnostic), --inline, --plain, --help and --version to a pipe, and the
    screen to a terminal."""
    if emulated():
        return  # strace would trace the emulator's writes
    check_tool(["strace", "-V"], "strace is missing")
    for args, files in (([], system()), ([], system(osrelease=None)), (["--inline"], system()),
                        (["--plain"], system()), (["--help"], system()),
                        (["--version"], system()), (["--list-logos"], system())):
        result = run_sandboxed(binary, files, args=args, wrap_shell=TRACE_WRITES)
        if result.status != 0 or writes_to_stdout(result.stderr) != 1:
            raise Failed("%r: exit %d, want one write to standard output:\n%s"
                         % (args, result.status, result.stderr.decode(errors="replace")))
    result = run_on_pty(binary, system(), 24, 80, env={"TERM": "xterm-256color"},
                        wrap_shell=TRACE_WRITES)
    if result.status != 0 or writes_to_stdout(result.stderr) != 1 or \
            not result.stdout.endswith(pinned("arch")):
        raise Failed("on a terminal: exit %d, want one write of the screen:\n%s"
                     % (result.status, result.stderr.decode(errors="replace")))


def case_closed_pipe(binary):
    result = closed_pipe(binary)
    killed = result.status in (-signal.SIGPIPE, 128 + signal.SIGPIPE)
    if not killed or result.stderr != b"":
        raise Failed("want an end by SIGPIPE and no report; exit %d, stderr %r"
                     % (result.status, result.stderr))


def light(screen):
    """A picture's bytes in the light palette: 97 drawn as 39, 91 to 96 as
    31 to 36, 37 as 90."""
    screen = screen.replace(b"\x1b[97m", b"\x1b[39m").replace(b"\x1b[37m", b"\x1b[90m")
    for code in range(91, 97):
        screen = screen.replace(b"\x1b[%dm" % code, b"\x1b[%dm" % (code - 60))
    return screen


def pinned_variant_case(expected, args=(), env=None):
    """Every logo's screen through a pipe with these options and variables:
    expected(pinned screen) byte for byte."""
    def run(binary):
        for logo in representative_logos():
            result = run_sandboxed(binary, system(os_release=logo_os_release(logo)),
                                   args=args, env=env)
            want = expected(pinned(logo))
            if result.status != 0 or result.stderr != b"" or result.stdout != want:
                raise Failed("%s with %r %r: exit %d, stderr %r\n got  %r\n want %r"
                             % (logo, args, env, result.status, result.stderr, result.stdout,
                                want))
    return run


def inline_palette_case(expected, args=(), env=None):
    """For every logo, --inline with these options and variables is
    expected(the dark inline picture) byte for byte, and draws the colours
    the screen draws with them."""
    def run(binary):
        for logo in representative_logos():
            files = system(os_release=logo_os_release(logo))
            dark = run_sandboxed(binary, files, args=["--inline"])
            got = run_sandboxed(binary, files, args=["--inline"] + list(args), env=env)
            # The screen with these options is expected(pinned screen), as
            # the color cases check.
            screen = expected(pinned(logo))
            want = expected(dark.stdout)
            if got.status != 0 or got.stderr != b"" or got.stdout != want:
                raise Failed("%s --inline %r %r: exit %d, stderr %r\n got  %r\n want %r"
                             % (logo, args, env, got.status, got.stderr, got.stdout, want))
            codes = set(re.findall(rb"\x1b\[(\d+)m", got.stdout)) - {b"0"}
            screen_codes = set(re.findall(rb"\x1b\[(\d+)m", screen)) - {b"0"}
            if codes != screen_codes:
                raise Failed("%s %r %r: the inline picture draws %r, the screen %r"
                             % (logo, args, env, sorted(codes), sorted(screen_codes)))
    return run


def case_plain_diagnostic_on_stderr(binary):
    """The text form is the five rows alone; the kernel's diagnostic goes to
    standard error as one line."""
    for args, env in ((["--plain"], None), ([], {"TERM": "dumb"})):
        files = system(osrelease=None)
        if args:
            result = run_sandboxed(binary, files, args=args)
            status, stdout, stderr = result.status, result.stdout, result.stderr
        else:
            result = run_on_pty(binary, files, 24, 80, env=env)
            status, stdout, stderr = result.status, result.stdout, result.stderr
        want = text_form(b"Arch Linux", **dict(VALUES, kernel=b"Unknown"))
        want_err = b"blinkfetch: " + DIAGNOSTIC + b"File not found\n"
        if status != 0 or stdout != want or stderr != want_err:
            raise Failed("%r %r: exit %d\n stdout %r\n want   %r\n stderr %r\n want   %r"
                         % (args, env, status, stdout, want, stderr, want_err))
        if stdout.count(b"\n") != 5:
            raise Failed("not five lines: %r" % stdout)


def case_inline_bytes(binary):
    """Lines of text and colours, placed by spaces: no NUL padding, no byte
    ESC but in an SGR sequence, no trailing blank, one empty line at the
    end; the kernel's diagnostic on standard error."""
    for files, err in ((system(), b""),
                       (system(osrelease=None), b"blinkfetch: " + DIAGNOSTIC +
                        b"File not found\n")):
        result = run_sandboxed(binary, files, args=["--inline"])
        out = result.stdout
        if result.status != 0 or result.stderr != err:
            raise Failed("exit %d, stderr %r" % (result.status, result.stderr))
        if b"\0" in out:
            raise Failed("a NUL: %r" % out)
        if re.sub(rb"\x1b\[\d+m", b"", out).find(b"\x1b") >= 0:
            raise Failed("an escape sequence other than a colour: %r" % out)
        lines = out.split(b"\n")
        if lines[-2:] != [b"", b""] or lines[-3] == b"":
            raise Failed("want one empty line at the end: %r" % out)
        for line in lines:
            if line.endswith(b" ") or line.endswith(b" \x1b[0m"):
                raise Failed("a line ends in a blank: %r" % line)


def cells(lines):
    """tmux capture-pane -e lines as rows of cells (character, colour), a
    blank without colour, and no trailing blanks. tmux sets a colour where
    it changes, so a line's first cells may take theirs from a line above."""
    rows, color = [], ""
    for line in lines:
        row, i = [], 0
        while i < len(line):
            found = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if found:
                color = "" if found.group(1) in ("", "0", "39") else found.group(1)
                i += found.end()
                continue
            row.append((line[i], "" if line[i] == " " else color))
            i += 1
        while row and row[-1][0] == " ":
            row.pop()
        rows.append(row)
    return rows


def inline_terminal_case(before, at_bottom, rows=24):
    """In tmux: what before prints, ending in a message of the day, then
    blinkfetch --inline. The message stays, on the first row or, at_bottom,
    where the scrolling left it; below it are the screen's rows 1 to 9 that
    show anything, characters and colours, for every logo, then one empty
    line and the cursor, on the last row when at_bottom."""
    def run(binary):
        for logo in representative_logos():
            files = system(os_release=logo_os_release(logo))
            status, text, screen, _ = run_in_terminal(binary, files, marker=False, rows=rows)
            if status != 0:
                raise Failed("the screen: exit status %d" % status)
            shown = [i for i in range(9) if text[i].strip()]
            want = cells(screen)[shown[0]:shown[-1] + 1]
            status, text, colored, cursor = run_in_terminal(
                binary, files, marker=False, rows=rows, args=["--inline"], before=before)
            if status != 0:
                raise Failed("%s: exit status %d" % (logo, status))
            if "message of the day" not in text or \
                    (not at_bottom and text[0] != "message of the day"):
                raise Failed("%s: the line above is gone: %r" % (logo, text))
            first_row = text.index("message of the day") + 1
            if at_bottom and first_row + len(want) + 1 != rows - 1:
                raise Failed("%s: the picture does not end at the bottom: %r" % (logo, text))
            got = cells(colored)[first_row:first_row + len(want)]
            if got != want:
                raise Failed("%s: rows differ from the screen's:\n got  %r\n want %r"
                             % (logo, got, want))
            end = first_row + len(want)
            if text[end] != "" or cursor != (0, end + 1):
                raise Failed("%s: cursor at column %d row %d, want column 1 row %d after one "
                             "empty line" % (logo, cursor[0] + 1, cursor[1] + 1, end + 2))
    return run


def case_nul_inside_values(binary):
    """A NUL inside the host name or PRETTY_NAME is "?" in --plain and
    --inline, which carry no NUL at all."""
    files = system(hostname=b"bo\x00x\n", os_release=os_release(b"Ar\x00ch Linux"))
    plain = run_sandboxed(binary, files, args=["--plain"])
    want = text_form(b"Ar?ch Linux", **dict(VALUES, host=b"bo?x"))
    if plain.status != 0 or plain.stdout != want:
        raise Failed("--plain: exit %d\n got  %r\n want %r" % (plain.status, plain.stdout, want))
    picture = run_sandboxed(binary, files, args=["--inline"])
    if picture.status != 0 or b"\0" in picture.stdout or \
            b"Ar?ch Linux\x1b[0m\n" not in picture.stdout or b"bo?x\x1b[0m\n" not in picture.stdout:
        raise Failed("--inline: exit %d, %r" % (picture.status, picture.stdout))


def case_inline_through_less(binary):
    """A capture of --inline read in less -R, which drops every sequence but
    the colours: each row of the picture still shows its icon in column 20
    and its value from column 22, and the blocks in their columns."""
    check_tool(["less", "--version"], "less is missing")
    icons = [icon.decode() for icon in ICONS]
    values = [None] + [VALUES[key].decode() for key in ("host", "kernel", "uptime", "memory")]
    for logo in ("arch", "pop", "default", "opensuse"):
        result = run_sandboxed(binary, system(os_release=logo_os_release(logo)),
                               args=["--inline"])
        values[0] = LOGO_NAMES[logo].decode()
        with tempfile.NamedTemporaryFile(suffix=".txt") as capture:
            capture.write(result.stdout)
            capture.flush()
            # Read once less shows the whole picture, the blocks' row last.
            rows = run_shell_in_terminal(
                "less -R -X -F %s" % shlex.quote(capture.name),
                until=lambda rows: any("\u2584" in row for row in rows))
        shown = [i for i, row in enumerate(rows) if icons[0] in row]
        if not shown:
            raise Failed("%s: no picture in less: %r" % (logo, rows))
        for i, (icon, value) in enumerate(zip(icons, values)):
            row = rows[shown[0] + i]
            if row[19:20] != icon or row[21:21 + len(value)] != value:
                raise Failed("%s: in less, row %r: want %r at column 20 and %r from 22"
                             % (logo, row, icon, value))
        blocks = rows[shown[0] + 5]
        if [blocks[19 + 2 * k:20 + 2 * k] for k in range(12)] != ["\u2584"] * 12:
            raise Failed("%s: in less, the blocks are %r" % (logo, blocks))


def no_color_case(value, expected):
    """Every logo's screen through a pipe with NO_COLOR set to value:
    expected(pinned screen) byte for byte."""
    def run(binary):
        for logo in representative_logos():
            result = run_sandboxed(binary, system(os_release=logo_os_release(logo)),
                                   env={"NO_COLOR": value})
            want = expected(pinned(logo))
            if result.status != 0 or result.stderr != b"" or result.stdout != want:
                raise Failed("%s with NO_COLOR=%r: exit %d, stderr %r\n got  %r\n want %r"
                             % (logo, value, result.status, result.stderr, result.stdout, want))
    return run


TEXT_FORM = text_form(b"Arch Linux", **VALUES)


def pty_case(rows, columns, env, expected, args=(), logo="arch"):
    """The bytes on a pseudo-terminal of this size, with env set: the text
    form, or with expected="screen" the pinned screen of the logo's
    distribution (Arch's by default)."""
    def run(binary):
        files = system() if logo == "arch" else system(os_release=logo_os_release(logo))
        result = run_on_pty(binary, files, rows, columns, env=env, args=args)
        want = pinned(logo) if expected == "screen" else expected
        if result.status != 0 or result.stderr != b"" or result.stdout != want:
            raise Failed("%dx%d %r: exit %d, stderr %r\n got  %r\n want %r"
                         % (columns, rows, env, result.status, result.stderr, result.stdout,
                            want))
        if expected != "screen" and b"\x1b" in result.stdout:
            raise Failed("an escape sequence in the text form: %r" % result.stdout)
    return run


def case_timeout_ends_the_sandbox(binary):
    """After a timeout nothing of the sandbox runs on: neither the program
    nor what it started."""
    marker = "2983"  # seconds, so that the sleeps are ours alone
    try:
        run_sandboxed(binary, system(), wrap_shell="sleep %s1 & exec sleep %s2" % (marker, marker),
                      timeout=1)
    except Failed:
        pass
    else:
        raise Failed("the hanging command was not reported as a timeout")
    deadline = time.time() + 5
    while True:
        left = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as handle:
                    if ("sleep\0" + marker).encode() in handle.read():
                        left.append(pid)
            except OSError:
                pass
        if not left:
            return
        if time.time() > deadline:
            raise Failed("processes left running after the timeout: %s" % ", ".join(left))
        time.sleep(0.1)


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


def refused_everywhere(content):
    """A screen case where all six paths hold something that is not a
    regular file: every row falls back, nothing waits or grows."""
    return screen_case(every_file(content), "default", b"Unknown",
                       before=DIAGNOSTIC + b"Access denied\n", host=b"Unknown",
                       kernel=b"Unknown", uptime=ANY_UPTIME, memory=b"Unknown", measure=True)


def case_logo_for_every_key(binary):
    """--logo KEY draws that logo's pinned screen on a system whose ID picks
    another: the logos that stand for the rest, the default's included."""
    for logo in representative_logos():
        other = b"debian" if logo == "alpine" else b"alpine"
        files = system(os_release=os_release(LOGO_NAMES[logo], other))
        for args in (["--logo", logo], ["--logo=" + logo]):
            result = run_sandboxed(binary, files, args=args)
            if result.status != 0 or result.stderr != b"" or result.stdout != pinned(logo):
                raise Failed("%r: exit %d, stderr %r\n got  %r\n want %r"
                             % (args, result.status, result.stderr, result.stdout, pinned(logo)))


def case_logo_by_other_words(binary):
    """--logo takes a key in any case and the other IDs: each draws the
    pinned screen of its logo, whatever the system's ID picks."""
    for word, logo in (("Debian", "debian"), ("SLES", "opensuse"), ("manjaro-arm", "manjaro"),
                       ("Arch", "arch")):
        files = system(os_release=os_release(LOGO_NAMES[logo], b"alpine"))
        result = run_sandboxed(binary, files, args=["--logo", word])
        if result.status != 0 or result.stderr != b"" or result.stdout != pinned(logo):
            raise Failed("--logo %s: exit %d, stderr %r\n got  %r\n want %r"
                         % (word, result.status, result.stderr, result.stdout, pinned(logo)))


def case_logo_with_inline_light(binary):
    """--logo with --inline --light is the inline picture, in the light
    palette, that the system whose ID picks the logo gets; with --plain it
    changes nothing."""
    for logo in ("debian", "opensuse", "default"):
        picked = run_sandboxed(binary, system(os_release=os_release(b"Some OS", LOGO_IDS[logo]
                                                                    if logo != "default"
                                                                    else b"x")),
                               args=["--inline", "--light"])
        forced = run_sandboxed(binary, system(os_release=os_release(b"Some OS", b"alpine")),
                               args=["--light", "--logo", logo, "--inline"])
        if forced.status != 0 or forced.stderr != b"" or forced.stdout != picked.stdout:
            raise Failed("%s: exit %d, stderr %r\n got  %r\n want %r"
                         % (logo, forced.status, forced.stderr, forced.stdout, picked.stdout))
    plain = run_sandboxed(binary, system(), args=["--logo", "debian", "--plain"])
    if plain.status != 0 or plain.stdout != TEXT_FORM:
        raise Failed("--logo with --plain: exit %d, stdout %r" % (plain.status, plain.stdout))


# What --list-logos prints: each key, with the other IDs that pick it.
OTHER_IDS = {
    "arcolinux": b" arcolinuxd arcolinuxb",
    "anarchy": b" anarchylinux",
    "azurelinux": b" mariner",
    "chromeos": b" chromiumos cos",
    "fedora-asahi-remix": b" asahi",
    "manjaro": b" manjaro-arm",
    "nitrux": b" nxos",
    "opensuse": b" opensuse-leap opensuse-tumbleweed opensuse-slowroll opensuse-microos suse sles "
                b"sled sles_sap sle-micro sl-micro",
    "openeuler": b" hce",
    "openwrt": b" lede",
    "ubuntu": b" ubuntu-core",
    "puppy": b" puppy_fossapup64 puppy_bionicpup64 puppy_s15pup64 puppy_s15pup32",
    "xenenterprise": b" xcp-ng",
}
LOGO_LIST = b"".join(key.encode() + OTHER_IDS.get(key, b"") + b"\n"
                     for key in sorted(LOGO_NAMES, key=lambda key: (key == "default", key)))


def logo_usage_case(args, message):
    return option_case(args, 2, b"", b"blinkfetch: " + message +
                       b"; try 'blinkfetch --list-logos'\n")


MIB = 1 << 20

CASES = {
    # The screen of each logo, pinned byte for byte, and the pins themselves.
    "screens.pinned_layout": pins_case,
    "e2e.artix_older_kernel": screen_case(
        system(os_release=os_release(b"Artix Linux"), meminfo=OLDER_MEMINFO),
        "artix", b"Artix Linux", memory=OLDER_MEMORY),
    "e2e.one_word_arch": screen_case(system(os_release=os_release(b"Arch")), "arch", b"Arch"),
    "e2e.pretty_name_before_vendor_name": screen_case(
        system(os_release=b'NAME="Rocky Linux"\nPRETTY_NAME="Rocky Linux 9.5 (Blue Onyx)"\n'
                          b'VENDOR_NAME="RESF"\n'),
        "default", b"Rocky Linux 9.5 (Blue Onyx)"),
    "e2e.unquoted_pretty_name": screen_case(
        system(os_release=b"NAME=EndeavourOS\nPRETTY_NAME=EndeavourOS\nID=endeavouros\n"),
        "endeavouros", b"EndeavourOS"),
    "e2e.every_file_missing": screen_case(
        {}, "default", b"Unknown", before=DIAGNOSTIC + b"File not found\n",
        host=b"Unknown", kernel=b"Unknown", uptime=ANY_UPTIME, memory=b"Unknown"),
    "e2e.osrelease_missing": screen_case(
        system(osrelease=None), "arch", b"Arch Linux",
        before=DIAGNOSTIC + b"File not found\n", kernel=b"Unknown"),
    "e2e.empty_files": screen_case(
        every_file(b""), "default", b"Linux",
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
    # 0x9B alone is CSI to a terminal in an 8-bit mode.
    "e2e.raw_c1_byte_in_host_name": screen_case(
        system(hostname=b"box\x9b2J\x9b0m\n"), "arch", b"Arch Linux", host=b"box?2J?0m"),
    "e2e.malformed_meminfo": screen_case(
        system(meminfo=CURRENT_MEMINFO.replace(b"24156100", b"24,156,100")),
        "arch", b"Arch Linux", memory=b"Unknown"),
    # Kernels before 2.6.19 have no SReclaimable: it counts as 0.
    # 16303428 - 9032532 - 391108 - 3543716 = 3336072 kB.
    "e2e.meminfo_without_sreclaimable": screen_case(
        system(meminfo=OLDER_MEMINFO.replace(b"SReclaimable", b"Other")),
        "arch", b"Arch Linux", memory=b"3.18GB / 15.55GB"),
    "e2e.meminfo_without_memfree": screen_case(
        system(meminfo=OLDER_MEMINFO.replace(b"MemFree", b"Other")),
        "arch", b"Arch Linux", memory=b"Unknown"),
    "e2e.no_os_release": screen_case(system(os_release=None), "default", b"Unknown"),
    "e2e.vendor_os_release_when_etc_missing": screen_case(
        system(os_release=None, vendor_os_release=os_release(b"Artix Linux")),
        "artix", b"Artix Linux"),
    "e2e.vendor_os_release_when_etc_refused": screen_case(
        system(os_release=Fifo(), vendor_os_release=os_release(b"Artix Linux")),
        "artix", b"Artix Linux"),
    "e2e.etc_os_release_before_vendor_os_release": screen_case(
        system(vendor_os_release=os_release(b"Artix Linux")), "arch", b"Arch Linux"),
    "e2e.binary_garbage": case_garbage,
    # Inputs that are not regular files, or far larger than any real one.
    "hostile.directories": refused_everywhere(DIRECTORY),
    "hostile.fifos_without_writer": refused_everywhere(Fifo()),
    "hostile.fifos_with_endless_writer": refused_everywhere(Fifo(writer=True)),
    "hostile.dev_zero": refused_everywhere(Symlink("/dev/zero")),
    "hostile.dev_urandom": refused_everywhere(Symlink("/dev/urandom")),
    "hostile.sparse_1gib_files": screen_case(
        every_file(Sparse(1 << 30)), "default", b"Linux", host=b"", kernel=b"",
        uptime=ANY_UPTIME, memory=b"Unknown", measure=True),
    "hostile.200mb_of_empty_lines": screen_case(
        system(meminfo=Repeated(b"\n" * MIB, 200), os_release=Repeated(b"\n" * MIB, 200)),
        "default", b"Linux", memory=b"Unknown", measure=True),
    "hostile.100mb_single_lines": screen_case(
        system(hostname=Repeated(b"h" * MIB, 100),
               os_release=Repeated(b'PRETTY_NAME="' + b"x" * (MIB - 13), 100)),
        "default", b"x" * 40, host=b"h" * 40, measure=True),
    # Both made when the case runs: making 10 MB costs every other case's
    # runner a tenth of a second at its start.
    "hostile.10mb_os_release": screen_case(
        lambda: system(os_release=big_os_release()), "default",
        lambda: name_in_first_64k(big_os_release()), measure=True),
    "failure.dev_full": case_dev_full,
    "failure.stdout_closed": case_stdout_closed,
    "failure.file_size_limit": case_file_size_limit,
    "failure.out_of_memory": case_out_of_memory,
    "failure.closed_pipe": case_closed_pipe,
    "output.full_non_blocking_pipe": case_full_non_blocking_pipe,
    "output.one_write_each": case_one_write_each,
    "failure.closed_pipe_with_sigpipe_ignored": case_closed_pipe_with_sigpipe_ignored,
    "failure.stdout_read_only": case_stdout_read_only,
    "options.plain_diagnostic_on_stderr": case_plain_diagnostic_on_stderr,
    # The inline picture, and the light palette.
    "inline.bytes": case_inline_bytes,
    "inline.below_a_line_of_text": inline_terminal_case("printf 'message of the day\\n'", False),
    "inline.at_the_bottom_of_a_full_pane": inline_terminal_case(
        "seq 1 40; printf 'message of the day\\n'", True),
    "inline.through_less": case_inline_through_less,
    "options.nul_inside_values": case_nul_inside_values,
    "inline.no_color": inline_palette_case(without_sgr, env={"NO_COLOR": "1"}),
    "inline.light_option": inline_palette_case(light, args=["--light"]),
    "inline.light_colorfgbg": inline_palette_case(light, env={"COLORFGBG": "0;15"}),
    "color.light_option": pinned_variant_case(light, args=["--light"]),
    "color.light_colorfgbg": pinned_variant_case(light, env={"COLORFGBG": "0;default;15"}),
    "color.dark_colorfgbg": pinned_variant_case(lambda screen: screen, env={"COLORFGBG": "15;0"}),
    "color.no_color_beats_light": pinned_variant_case(without_sgr, args=["--light"],
                                                      env={"NO_COLOR": "1", "COLORFGBG": "0;15"}),
    "options.version": option_case(["--version"], 0, re.compile(rb"blinkfetch \d+\.\d+\.\d+\n"),
                                   b""),
    "options.help": option_case(["--help"], 0, re.compile(rb"Usage: blinkfetch.*", re.S), b""),
    "options.unknown_argument": option_case(
        ["--bogus"], 2, b"",
        b"blinkfetch: unrecognized argument '--bogus'; try 'blinkfetch --help'\n"),
    "options.extra_argument": option_case(
        ["--version", "x"], 2, b"",
        b"blinkfetch: unexpected argument 'x'; try 'blinkfetch --help'\n"),
    "options.plain_through_a_pipe": option_case(["--plain"], 0, TEXT_FORM, b""),
    "options.plain_with_help": option_case(
        ["--plain", "--help"], 2, b"",
        b"blinkfetch: unexpected argument '--help'; try 'blinkfetch --help'\n"),
    "options.help_with_plain": option_case(
        ["--help", "--plain"], 2, b"",
        b"blinkfetch: unexpected argument '--plain'; try 'blinkfetch --help'\n"),
    # NO_COLOR takes out every SGR sequence and nothing else; empty, it is
    # as if unset.
    "color.no_color_removes_every_sgr": no_color_case("1", without_sgr),
    "color.empty_no_color_is_unset": no_color_case("", lambda screen: screen),
    # On a terminal: the screen when it fits, the text where it cannot show.
    "pty.screen_at_80x24": pty_case(24, 80, {"TERM": "xterm-256color"}, "screen"),
    "pty.screen_when_the_size_is_unknown": pty_case(0, 0, {"TERM": "xterm-256color"}, "screen"),
    "pty.text_when_term_is_dumb": pty_case(24, 80, {"TERM": "dumb"}, TEXT_FORM),
    "pty.text_when_term_is_unset": pty_case(24, 80, {"TERM": None}, TEXT_FORM),
    "pty.text_when_term_is_empty": pty_case(24, 80, {"TERM": ""}, TEXT_FORM),
    "pty.text_at_40_columns": pty_case(24, 40, {"TERM": "xterm-256color"}, TEXT_FORM),
    "pty.text_at_8_rows": pty_case(8, 80, {"TERM": "xterm-256color"}, TEXT_FORM),
    "pty.text_with_no_color_on_a_dumb_terminal":
        pty_case(24, 80, {"TERM": "dumb", "NO_COLOR": "1"}, TEXT_FORM),
    "pty.plain": pty_case(24, 80, {"TERM": "xterm-256color"}, TEXT_FORM, args=["--plain"]),
    # A pipe keeps the screen whatever TERM says.
    "e2e.pipe_with_term_dumb": pinned_case("arch", env={"TERM": "dumb"}),
    # The logo of most colours on a terminal, and as the text form where
    # TERM is dumb: the colours of its cells change nothing there.
    "pty.screen_of_most_colours": pty_case(24, 80, {"TERM": "xterm-256color"}, "screen",
                                           logo=most_colored_logo()),
    "pty.text_when_term_is_dumb_of_most_colours": pty_case(
        24, 80, {"TERM": "dumb"}, text_form(LOGO_NAMES[most_colored_logo()], **VALUES),
        logo=most_colored_logo()),
    "runner.timeout_ends_the_sandbox": case_timeout_ends_the_sandbox,
    # --logo and --list-logos.
    "logos.every_key": case_logo_for_every_key,
    "logos.with_inline_light_and_plain": case_logo_with_inline_light,
    "logos.list": option_case(["--list-logos"], 0, LOGO_LIST, b""),
    "logos.list_stands_alone": option_case(
        ["--list-logos", "--plain"], 2, b"",
        b"blinkfetch: unexpected argument '--plain'; try 'blinkfetch --help'\n"),
    "logos.missing_name": logo_usage_case(["--inline", "--logo"],
                                          b"option '--logo' needs a logo's name"),
    "logos.unknown_name": logo_usage_case(["--logo", "windows"], b"unknown logo 'windows'"),
    "logos.empty_name": logo_usage_case(["--logo="], b"option '--logo' needs a logo's name"),
    "logos.any_case_and_other_ids": case_logo_by_other_words,
    "logos.no_prefix_of_a_name": logo_usage_case(["--logo", "archlinux"],
                                                 b"unknown logo 'archlinux'"),
    "logos.control_bytes_in_name": logo_usage_case(["--logo", b"\x1b[2J"],
                                                   b"unknown logo '?[2J'"),
    "logos.given_twice": option_case(
        ["--logo", "arch", "--logo=pop"], 2, b"",
        b"blinkfetch: '--logo' given twice; try 'blinkfetch --help'\n"),
    "options.given_twice": option_case(
        ["--inline", "--light", "--inline"], 2, b"",
        b"blinkfetch: '--inline' given twice; try 'blinkfetch --help'\n"),
    "options.plain_given_twice": option_case(
        ["--plain", "--plain"], 2, b"",
        b"blinkfetch: '--plain' given twice; try 'blinkfetch --help'\n"),
    "options.version_short": option_case(["-v"], 0, re.compile(rb"blinkfetch \d+\.\d+\.\d+\n"),
                                         b""),
    "options.raw_c1_byte_in_argument": option_case(
        [b"\x9b2J"], 2, b"",
        b"blinkfetch: unrecognized argument '?2J'; try 'blinkfetch --help'\n"),
}


# The screens of the logos that stand for the rest, byte for byte as pinned.
CASES.update({"e2e.pinned_%s" % logo: pinned_case(logo) for logo in representative_logos()})


def terminal_case(logo):
    """The screen as tmux shows it: logo, icons, values and blocks in their
    cells and colours, the rendition reset and the cursor parked."""
    distro_text = LOGO_NAMES[logo].decode()

    def run(binary):
        files = system(os_release=logo_os_release(logo))
        status, rows, colored, cursor = run_in_terminal(binary, files)
        if status != 0:
            raise Failed("exit status %d" % status)
        color, count, width = logo_facts(logo)
        icon_chars = [icon.decode() for icon in ICONS]
        values = [distro_text] + [VALUES[key].decode()
                                  for key in ("host", "kernel", "uptime", "memory")]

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
            if cell(row, 20) != icon_chars[row - 2]:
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
            if color_before(line, icon_chars[row - 2]) != "93":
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


def case_small_window(binary):
    """A 40x8 window shows the five rows as text lines and nothing else."""
    status, rows, colored, cursor = run_in_terminal(binary, system(), marker=False, columns=40,
                                                    rows=8)
    if status != 0:
        raise Failed("exit status %d" % status)
    want = TEXT_FORM.decode().split("\n")[:5]
    if rows[:5] != want or any(line.strip() for line in rows[5:]):
        raise Failed("window shows %r, want the five lines %r" % (rows, want))
    if cursor != (0, 5):
        raise Failed("cursor at column %d row %d, want column 1 row 6"
                     % (cursor[0] + 1, cursor[1] + 1))


CASES.update({
    "terminal.small_window_text": case_small_window,
    "terminal.arch_logo": terminal_case("arch"),
    "terminal.pop_logo": terminal_case("pop"),
    "terminal.default_logo": terminal_case("default"),
})
