# SPDX-License-Identifier: MIT
# bash completion for blinkfetch: its options, which it takes one at a time.
_blinkfetch() {
  local current=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W '--plain -h --help -V --version' -- "$current")
  fi
}
complete -F _blinkfetch blinkfetch
