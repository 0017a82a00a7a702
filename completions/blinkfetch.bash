# SPDX-License-Identifier: MIT
# bash completion for blinkfetch: --inline, --light and --plain, each once
# and in any order, or --help or --version alone.
_blinkfetch() {
  local current=${COMP_WORDS[COMP_CWORD]}
  local word offered='--inline --light --plain'
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    offered="$offered -h --help -V --version"
  fi
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      -h | --help | -V | --version) return ;;
      --inline | --light | --plain) offered=" $offered " && offered=${offered/ $word / } ;;
    esac
  done
  mapfile -t COMPREPLY < <(compgen -W "$offered" -- "$current")
}
complete -F _blinkfetch blinkfetch
