#!/bin/sh
# SPDX-License-Identifier: MIT
# A shell's completion for blinkfetch loads and offers the options, and the
# built program's logos after --logo.
#   check_completion.sh bash|zsh|fish COMPLETIONS_DIR PROGRAM_DIR
# Exits 77 when that shell is not installed.
shell=$1
dir=$2
PATH=$3:$PATH
export PATH
command -v "$shell" >/dev/null 2>&1 || { echo "$shell is missing"; exit 77; }
fail() { echo "$shell: $*"; exit 1; }
case $shell in
  bash)
    out=$(bash --norc --noprofile -c '
      source "$1/blinkfetch.bash" || exit 1
      complete -p blinkfetch
      COMP_WORDS=(blinkfetch --v); COMP_CWORD=1; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --p); COMP_CWORD=1; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch -); COMP_CWORD=1; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --help ""); COMP_CWORD=2; _blinkfetch; echo "[${COMPREPLY[*]}]"
      COMP_WORDS=(blinkfetch --plain --); COMP_CWORD=2; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --light --inline ""); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --inline --logo de); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo = open); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo d); COMP_CWORD=2; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo arch --); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --l); COMP_CWORD=1; _blinkfetch; echo "${COMPREPLY[*]}"
    ' bash "$dir") || fail "the completion does not load"
    want='complete -F _blinkfetch blinkfetch
--version
--plain
--inline --light --plain --logo --list-logos -h --help -V --version
[]
--inline --light --logo
--plain --logo
debian default
opensuse openwrt
debian default
--inline --light --plain
--light --logo --list-logos'
    ;;
  zsh)
    zsh -n "$dir/_blinkfetch" || fail "syntax error"
    out=$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -D -u
                     print -r -- ${_comps[blinkfetch]}' zsh "$dir") || fail "compinit failed"
    want=_blinkfetch
    ;;
  fish)
    fish --no-execute "$dir/blinkfetch.fish" || fail "syntax error"
    out=$(fish --no-config -c 'source $argv[1]; complete -C"blinkfetch --v"; complete -C"blinkfetch --p"; complete -C"blinkfetch -"; echo =; complete -C"blinkfetch --plain --"; echo =; complete -C"blinkfetch --help -"; echo =; complete -C"blinkfetch --logo de"' \
      "$dir/blinkfetch.fish" | cut -f1 | sort) || fail "the completion does not load"
    want=$(printf '%s\n' --version --plain -h -V -v --help --inline --light --plain --logo \
      --list-logos --version = --inline --light --logo = = debian default | sort)
    ;;
  *) fail "unknown shell" ;;
esac
if [ "$out" != "$want" ]; then
  printf '%s: got\n%s\nwant\n%s\n' "$shell" "$out" "$want"
  exit 1
fi
echo "$shell: ok"
