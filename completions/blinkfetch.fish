# SPDX-License-Identifier: MIT
# fish completion for blinkfetch: --inline, --light and --plain, each once
# and in any order, or --help or --version alone; it takes no files.
complete -c blinkfetch -f
set -l alone '__fish_seen_argument -s h -l help -s V -l version'
complete -c blinkfetch -l inline -n "not $alone; and not __fish_seen_argument -l inline" \
  -d 'Draw the picture at the cursor, keeping what is above'
complete -c blinkfetch -l light -n "not $alone; and not __fish_seen_argument -l light" \
  -d 'Use colours for a light background'
complete -c blinkfetch -l plain -n "not $alone; and not __fish_seen_argument -l plain" \
  -d 'Print the rows as plain text lines'
set -l first 'test (count (commandline -opc)) -eq 1'
complete -c blinkfetch -s h -l help -n $first -d 'Show the help and exit'
complete -c blinkfetch -s V -l version -n $first -d 'Show the version and exit'
