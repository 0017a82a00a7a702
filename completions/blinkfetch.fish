# SPDX-License-Identifier: MIT
# fish completion for blinkfetch: --inline, --light, --plain and --logo
# NAME, each once and in any order, or --help, --version or --list-logos
# alone; it takes no files. The logos' names are written in, so that nothing
# runs at a TAB.
complete -c blinkfetch -f
set -l alone '__fish_seen_argument -s h -l help -s V -s v -l version -l list-logos'
# The cursor is on the word after --logo, a logo's name.
set -l on_name 'test (commandline -opc)[-1] = --logo'
set -l offer "not $alone; and not $on_name"
complete -c blinkfetch -l inline -n "$offer; and not __fish_seen_argument -l inline" \
  -d 'Draw the picture at the cursor, keeping what is above'
complete -c blinkfetch -l light -n "$offer; and not __fish_seen_argument -l light" \
  -d 'Use colours for a light background'
complete -c blinkfetch -l plain -n "$offer; and not __fish_seen_argument -l plain" \
  -d 'Print the rows as plain text lines'
# logos: written by scripts/make-logo-files.py from the program's table
set -l logos 'alinux almalinux alpaquita alpine altlinux amzn anarchy
  anarchylinux antergos aosc arch archcraft arcolinux arcolinuxd arcolinuxb
  artix aurora azurelinux mariner bazzite blackarch bluefin boot2docker
  bottlerocket buildroot bunsenlabs cachyos centos chimera chromeos chromiumos
  cos cleanjaro clear-linux-os cloudlinux coreos crux cumulus-linux debian
  deepin devuan draugeros elementary endeavouros endless eurolinux exherbo
  fedora fedora-asahi-remix asahi flatcar freebsd funtoo galliumos garuda
  gentoo guix gxde hyperbola instantos kali kaos kylin langitketujuh lfs lingmo
  linuxmint mageia manjaro manjaro-arm miraclelinux mx neon nitrux nxos nixos
  nobara ol opencloudos openeuler hce openmandriva opensuse opensuse-leap
  opensuse-tumbleweed opensuse-slowroll opensuse-microos suse sles sled
  sles_sap sle-micro sl-micro openwrt lede osmc pardus parrot pclinuxos
  peppermint photon pika pisilinux pop postmarketos puppy puppy_fossapup64
  puppy_bionicpup64 puppy_s15pup64 puppy_s15pup32 pureos raspbian rebornos
  redos rhel rocky rosa sailfishos scientific slackware solus sparky steamos
  tails tencentos trisquel ubuntu ubuntu-core ultramarine uos vanilla virtuozzo
  void wolfi xenenterprise xcp-ng zorin default'
# end of logos
# The names are plain words, not --logo's argument: fish offers a name
# typed in another case too (DE gives debian), and replaces the whole word
# with it, so --logo=DE needs whole words --logo=debian and so on.
complete -c blinkfetch -l logo -d 'Draw this logo whatever the system is' \
  -n "$offer; and not string match -qr -- '^--logo(=|\$)' (commandline -opc)"
complete -c blinkfetch -a $logos -n $on_name
set -l with_option --logo=(string split -n ' ' -- (string replace -ra '\s+' ' ' -- $logos))
complete -c blinkfetch -a "$with_option" -n 'string match -q -- "--logo=*" (commandline -ct)'
set -l first 'test (count (commandline -opc)) -eq 1'
complete -c blinkfetch -l list-logos -n $first -d 'List the logos and the IDs that pick them'
complete -c blinkfetch -s h -l help -n $first -d 'Show the help and exit'
complete -c blinkfetch -s V -s v -l version -n $first -d 'Show the version and exit'
