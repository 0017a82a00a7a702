#!/bin/sh
# SPDX-License-Identifier: MIT
# A shell's completion for blinkfetch loads and offers the options.
#   check_completion.sh bash|zsh|fish COMPLETIONS_DIR
# Exits 77 when that shell is not installed.
shell=$1
dir=$2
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
    ' bash "$dir") || fail "the completion does not load"
    want='complete -F _blinkfetch blinkfetch
--version
--plain
--inline --light --plain -h --help -V --version
[]
--inline --light
--plain'
    ;;
  zsh)
    zsh -n "$dir/_blinkfetch" || fail "syntax error"
    out=$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -D -u
                     print -r -- ${_comps[blinkfetch]}' zsh "$dir") || fail "compinit failed"
    want=_blinkfetch
    ;;
  fish)
    fish --no-execute "$dir/blinkfetch.fish" || fail "syntax error"
    out=$(fish --no-config -c 'source $argv[1]; complete -C"blinkfetch --v"; complete -C"blinkfetch --p"; complete -C"blinkfetch -"; echo =; complete -C"blinkfetch --plain --"; echo =; complete -C"blinkfetch --help -"' \
      "$dir/blinkfetch.fish" | cut -f1 | sort) || fail "the completion does not load"
    want=$(printf '%s\n' --version --plain -h -V --help --inline --light --plain --version \
      = --inline --light = | sort)
    ;;
  *) fail "unknown shell" ;;
esac
if [ "$out" != "$want" ]; then
  printf '%s: got\n%s\nwant\n%s\n' "$shell" "$out" "$want"
  exit 1
fi
echo "$shell: ok"
