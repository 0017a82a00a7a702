# SPDX-License-Identifier: MIT
# bash completion for blinkfetch: --inline, --light, --plain and --logo
# NAME, each once and in any order, or --help, --version or --list-logos
# alone. The logos' names are written in, so that nothing runs at a TAB.
# logos: written by scripts/make-logo-files.py from the program's table
_blinkfetch_logo_names='alinux almalinux alpaquita alpine altlinux amzn anarchy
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
_blinkfetch_logos() {
  compgen -W "$_blinkfetch_logo_names" -- "${1,,}"
}
_blinkfetch() {
  local current=${COMP_WORDS[COMP_CWORD]}
  local previous=${COMP_WORDS[COMP_CWORD - 1]}
  local word offered='--inline --light --plain --logo'
  COMPREPLY=()
  # bash splits --logo=NAME at the equals sign.
  if [[ $current == = && $previous == --logo ]]; then
    mapfile -t COMPREPLY < <(_blinkfetch_logos "")
    return
  fi
  if [[ $previous == --logo ]] ||
    [[ $previous == = && ${COMP_WORDS[COMP_CWORD - 2]} == --logo ]]; then
    mapfile -t COMPREPLY < <(_blinkfetch_logos "$current")
    return
  fi
  if ((COMP_CWORD == 1)); then
    offered="$offered --list-logos -h --help -V --version"
  fi
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      -h | --help | -V | -v | --version | --list-logos) return ;;
      --inline | --light | --plain | --logo) offered=" $offered " && offered=${offered/ $word / } ;;
    esac
  done
  mapfile -t COMPREPLY < <(compgen -W "$offered" -- "$current")
}
complete -F _blinkfetch blinkfetch
