# SPDX-License-Identifier: MIT
# bash completion for blinkfetch: --inline, --light, --plain and --logo
# NAME, each once and in any order, or --help, --version or --list-logos
# alone. The logos' names come from the program itself.
_blinkfetch_logos() {
  compgen -W "$(blinkfetch --list-logos 2>/dev/null | cut -d' ' -f1)" -- "$1"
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
