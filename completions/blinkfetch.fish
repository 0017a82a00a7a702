# SPDX-License-Identifier: MIT
# fish completion for blinkfetch: its options; it takes no files.
complete -c blinkfetch -f
complete -c blinkfetch -l plain -d 'Print the rows as plain text lines'
complete -c blinkfetch -s h -l help -d 'Show the help and exit'
complete -c blinkfetch -s V -l version -d 'Show the version and exit'
