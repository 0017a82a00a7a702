# SPDX-License-Identifier: MIT
"""Fixture trees of the six files the program reads, and the values a
screen shows for them."""

import os
import random

from sandbox import DIRECTORY, Fifo, Repeated, Sparse, Symlink  # noqa: F401 (re-exported)

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def data(name):
    with open(os.path.join(DATA, name), "rb") as handle:
        return handle.read()


# One memory summary per kernel layout, shared with the unit tests and the
# fuzz corpus.
CURRENT_MEMINFO = data("meminfo/current-kernel")
CURRENT_MEMORY = b"0.10GB / 23.54GB"
OLDER_MEMINFO = data("meminfo/older-kernel")
OLDER_MEMORY = b"2.93GB / 15.55GB"

# The fixture's path of each file, by a short name.
PATHS = {
    "hostname": "proc/sys/kernel/hostname",
    "ostype": "proc/sys/kernel/ostype",
    "osrelease": "proc/sys/kernel/osrelease",
    "meminfo": "proc/meminfo",
    "uptime": "proc/uptime",
    "os_release": "etc/os-release",
    "vendor_os_release": "usr/lib/os-release",
}

# The rows that system() gives, but for the distribution.
VALUES = dict(host=b"box", kernel=b"Linux  6.1.0-18-amd64", uptime=b"3 days, 04:45:06",
              memory=CURRENT_MEMORY)

# A distribution name for each logo, by the logo's key ("default" for the
# default logo), and the os-release ID that picks it; each has its pinned
# screen, tests/data/screens/KEY.screen. Arch, Artix and Pop!_OS are picked
# by their names, so their files carry an ID of no drawing; openSUSE by one
# of its other IDs. A new logo needs a line here.
LOGO_NAMES = {
    "alinux": b"Alibaba Cloud Linux 3 (Soaring Falcon)",
    "almalinux": b"AlmaLinux 9.5 (Teal Serval)",
    "alpaquita": b"BellSoft Alpaquita Linux (stream)",
    "alpine": b"Alpine Linux v3.21",
    "altlinux": b"ALT Workstation 10.4 (Mendelevium)",
    "amzn": b"Amazon Linux 2023.6.20241212",
    "anarchy": b"Anarchy Linux",
    "antergos": b"Antergos Linux",
    "aosc": b"AOSC OS (12.0.4)",
    "arch": b"Arch Linux",
    "archcraft": b"Archcraft",
    "arcolinux": b"ArcoLinux",
    "artix": b"Artix Linux",
    "aurora": b"Aurora 41 (FROM Fedora Kinoite)",
    "azurelinux": b"Microsoft Azure Linux 3.0",
    "bazzite": b"Bazzite 41 (FROM Fedora Kinoite)",
    "blackarch": b"BlackArch Linux",
    "bluefin": b"Bluefin 41 (FROM Fedora Silverblue)",
    "boot2docker": b"Boot2Docker 19.03.12 (TCL 11.1)",
    "bottlerocket": b"Bottlerocket OS 1.29.0 (aws-k8s-1.31)",
    "buildroot": b"Buildroot 2024.02.9",
    "bunsenlabs": b"BunsenLabs GNU/Linux 12.1 (Boron)",
    "cachyos": b"CachyOS",
    "centos": b"CentOS Stream 9",
    "chimera": b"Chimera Linux",
    "chromeos": b"Chrome OS 120",
    "cleanjaro": b"Cleanjaro Linux",
    "clear-linux-os": b"Clear Linux OS",
    "cloudlinux": b"CloudLinux 8.4 (Valery Rozhdestvensky)",
    "coreos": b"Container Linux by CoreOS 2345.3.0",
    "crux": b"CRUX 3.7",
    "cumulus-linux": b"Cumulus Linux",
    "debian": b"Debian GNU/Linux 13 (trixie)",
    "deepin": b"Deepin 23",
    "devuan": b"Devuan GNU/Linux 5 (daedalus)",
    "draugeros": b"Drauger OS 7.6",
    "elementary": b"elementary OS 8 Circe",
    "endeavouros": b"EndeavourOS",
    "endless": b"Endless OS 6.0.4",
    "eurolinux": b"EuroLinux 9.4 (Stockholm)",
    "exherbo": b"Exherbo Linux",
    "fedora": b"Fedora Linux 41 (Workstation Edition)",
    "fedora-asahi-remix": b"Fedora Linux Asahi Remix 41",
    "flatcar": b"Flatcar Container Linux 4081.2.1",
    "freebsd": b"FreeBSD 14.2-RELEASE",
    "funtoo": b"Funtoo Linux",
    "galliumos": b"GalliumOS 2.1",
    "garuda": b"Garuda Linux",
    "gentoo": b"Gentoo Linux",
    "guix": b"Guix System",
    "gxde": b"GXDE OS 25",
    "hyperbola": b"Hyperbola GNU/Linux-libre",
    "instantos": b"instantOS",
    "kali": b"Kali GNU/Linux Rolling",
    "kaos": b"KaOS",
    "kylin": b"Kylin V10 SP1",
    "langitketujuh": b"LangitKetujuh OS",
    "lfs": b"Linux From Scratch 11.2",
    "lingmo": b"Lingmo OS 2.0",
    "linuxmint": b"Linux Mint 22",
    "mageia": b"Mageia 9",
    "manjaro": b"Manjaro Linux",
    "miraclelinux": b"MIRACLE LINUX 9.4 (Feige)",
    "mx": b"MX 23.4 (Libretto)",
    "neon": b"KDE neon 6.2",
    "nitrux": b"Nitrux 3.9.0",
    "nixos": b"NixOS 24.11 (Vicuna)",
    "nobara": b"Nobara Linux 41 (KDE Plasma)",
    "ol": b"Oracle Linux Server 9.5",
    "opencloudos": b"OpenCloudOS 9.2",
    "openeuler": b"openEuler 24.03 (LTS)",
    "openmandriva": b"OpenMandriva Lx 6.0 (Rock)",
    "opensuse": b"openSUSE Tumbleweed",
    "openwrt": b"OpenWrt 23.05.5",
    "osmc": b"Open Source Media Center",
    "pardus": b"Pardus 23.2",
    "parrot": b"Parrot Security 6.2 (lorikeet)",
    "pclinuxos": b"PCLinuxOS 2024",
    "peppermint": b"Peppermint OS",
    "photon": b"VMware Photon OS/Linux",
    "pika": b"PikaOS 4",
    "pisilinux": b"Pisi Linux 2.4",
    "pop": b"Pop!_OS 22.04 LTS",
    "postmarketos": b"postmarketOS v24.12",
    "puppy": b"BookwormPup64 10.0.8",
    "pureos": b"PureOS 10",
    "raspbian": b"Raspbian GNU/Linux 12 (bookworm)",
    "rebornos": b"RebornOS",
    "redos": b"RED OS 8.0",
    "rhel": b"Red Hat Enterprise Linux 9.5 (Plow)",
    "rocky": b"Rocky Linux 9.5 (Blue Onyx)",
    "rosa": b"ROSA Desktop Fresh R11",
    "sailfishos": b"Sailfish OS 4.6.0.21 (Sauna)",
    "scientific": b"Scientific Linux 7.9 (Nitrogen)",
    "slackware": b"Slackware 15.0 x86_64",
    "solus": b"Solus 4.7",
    "sparky": b"SparkyLinux 7.5 (Orion Belt)",
    "steamos": b"SteamOS",
    "tails": b"Tails",
    "tencentos": b"TencentOS Server 4.2",
    "trisquel": b"Trisquel GNU/Linux Aramo (11.0)",
    "ubuntu": b"Ubuntu 24.04.1 LTS",
    "ultramarine": b"Ultramarine Linux 40 (Flagship Edition)",
    "uos": b"UnionTech OS Desktop 20 Pro",
    "vanilla": b"Vanilla OS 2.0",
    "virtuozzo": b"Virtuozzo Linux",
    "void": b"Void Linux",
    "wolfi": b"Wolfi",
    "xenenterprise": b"XCP-ng 8.2.1",
    "zorin": b"Zorin OS 17.2",
    "default": b"Debian GNU/Linux 12 (bookworm)",
}
LOGO_IDS = dict({key: key.encode() for key in LOGO_NAMES},
                arch=b"x", artix=b"x", pop=b"x", default=b"x", opensuse=b"opensuse-tumbleweed")


def os_release(pretty_name, id=b"x"):
    return b'NAME="x"\nPRETTY_NAME="' + pretty_name + b'"\nID=' + id + b"\n"


def logo_os_release(logo):
    """The os-release file of a logo's distribution in LOGO_NAMES."""
    return os_release(LOGO_NAMES[logo], LOGO_IDS[logo])


def system(**overrides):
    """A complete fixture tree; an override of None removes that file."""
    files = {
        PATHS["hostname"]: b"box\n",
        PATHS["ostype"]: b"Linux\n",
        PATHS["osrelease"]: b"6.1.0-18-amd64\n",
        PATHS["meminfo"]: CURRENT_MEMINFO,
        PATHS["uptime"]: b"276306.45 1000.00\n",
        PATHS["os_release"]: os_release(b"Arch Linux"),
    }
    for key, content in overrides.items():
        if content is None:
            files.pop(PATHS[key], None)
        else:
            files[PATHS[key]] = content
    return files


def every_file(content):
    """A tree where all six files hold the same content."""
    return {path: content for path in PATHS.values()}


def utf16le(text):
    return b"\xff\xfe" + text.encode("utf-16-le")


def crlf(data_bytes):
    return data_bytes.replace(b"\n", b"\r\n")


def garbage(seed, size):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(size))


def big_os_release():
    """10 MB of qualifying name lines, then the PRETTY_NAME far beyond the
    64 KiB that are read."""
    filler = b"".join(b'X%07d_NAME="filler %d"\n' % (i, i) for i in range(400000))
    assert len(filler) > 10 * 1000 * 1000
    return filler + b'PRETTY_NAME="Pop!_OS 22.04 LTS"\n'


def name_in_first_64k(content):
    """The distribution row for an os-release file without PRETTY_NAME in its
    first 64 KiB: the value of the last qualifying line there, the cut one
    included."""
    name = b""
    for line in content[:65536].split(b"\n"):
        marker = line.find(b'_NAME="')
        if marker >= 6:
            name = line[marker + 7:].replace(b'"', b"")
    return name
