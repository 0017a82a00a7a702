#!/bin/sh
# SPDX-License-Identifier: MIT
# A shell's completion for blinkfetch loads and offers the options, and the
# logos' names and other IDs after --logo, with no blinkfetch on PATH: the
# names are written into the files, and nothing runs at a TAB.
#   check_completion.sh bash|zsh|fish COMPLETIONS_DIR
# Exits 77 when that shell is not installed.
shell=$1
dir=$2
PATH=/usr/bin:/bin
export PATH
if command -v blinkfetch >/dev/null 2>&1; then
  # An installed copy must not answer for the files under test.
  hidden=$(mktemp -d)
  trap 'rm -rf "$hidden"' EXIT
  for tool in bash zsh fish sed cut sort tr grep mktemp rm; do
    found=$(command -v "$tool") && ln -s "$found" "$hidden/$tool"
  done
  PATH=$hidden
fi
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
      COMP_WORDS=(blinkfetch --logo = sl); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo xc); COMP_CWORD=2; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo DE); COMP_CWORD=2; _blinkfetch; echo "${COMPREPLY[*]}"
      COMP_WORDS=(blinkfetch --logo = Xc); COMP_CWORD=3; _blinkfetch; echo "${COMPREPLY[*]}"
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
debian deepin devuan default
sles sled sles_sap sle-micro sl-micro slackware
xcp-ng
debian deepin devuan default
xcp-ng
--inline --light --plain
--light --logo --list-logos'
    ;;
  zsh)
    zsh -n "$dir/_blinkfetch" || fail "syntax error"
    out=$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -D -u
                     print -r -- ${_comps[blinkfetch]}
                     _describe() { print -r -- ${(P)4} ${@[5,-1]} }
                     source "$1/_blinkfetch" 2>/dev/null; _blinkfetch_logos' zsh "$dir" |
          tr ' ' '\n' | grep -E '^(_blinkfetch|debian|sl-micro|xcp-ng|default|-M|m:.*)$') ||
      fail "compinit failed"
        # The names match in any case: upper case typed matches their lower.
    want='_blinkfetch
debian
sl-micro
xcp-ng
default
-M
m:{[:upper:]}={[:lower:]}'
    ;;
  fish)
    fish --no-execute "$dir/blinkfetch.fish" || fail "syntax error"
    out=$(fish --no-config -c 'source $argv[1]; complete -C"blinkfetch --v"; complete -C"blinkfetch --p"; complete -C"blinkfetch -"; echo =; complete -C"blinkfetch --plain --"; echo =; complete -C"blinkfetch --help -"; echo =; complete -C"blinkfetch --logo de"; echo =; complete -C"blinkfetch --logo=xc"; echo =; complete -C"blinkfetch --logo DE"; echo =; complete -C"blinkfetch --logo=SLE-M"; echo =; complete -C"blinkfetch --logo=debian --"' \
      "$dir/blinkfetch.fish" | cut -f1 | sort) || fail "the completion does not load"
    want=$(printf '%s\n' --version --plain -h -V -v --help --inline --light --plain --logo \
      --list-logos --version = --inline --light --logo = = debian deepin devuan default = \
      --logo=xcp-ng = debian deepin devuan default = --logo=sle-micro = --inline --light --plain |
      sort)
    ;;
  *) fail "unknown shell" ;;
esac
if [ "$out" != "$want" ]; then
  printf '%s: got\n%s\nwant\n%s\n' "$shell" "$out" "$want"
  exit 1
fi
echo "$shell: ok"
