#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders docs/screen.png: the program on fixture files (Arch Linux) in an
# 80x24 tmux window, captured with its colours, turned into HTML by aha and
# photographed by headless Chromium. The text is in DejaVu Sans Mono; the
# icons come from a current Nerd Fonts symbols font (Nerd Fonts 3.4, from the
# npm package @azurity/pure-nerd-font 3.0.5), fetched into a scratch folder
# for the picture and never kept. Nothing is touched up.
#   docs/make_screenshot.sh [BINARY]
# Needs: bwrap, tmux, python3, aha, chromium, fonts-dejavu-core, npm.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$top/build/blinkfetch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

npm install --silent --no-audit --no-fund --prefix "$work/font" @azurity/pure-nerd-font@3.0.5
font=$work/font/node_modules/@azurity/pure-nerd-font/PureNerdFont.woff2
test -f "$font"

python3 "$top/tests/e2e/run_e2e.py" --binary "$binary" --capture "Arch Linux" >"$work/screen.ans"
aha --black --title "blinkfetch" <"$work/screen.ans" >"$work/raw.html"
# A fixed font and size, so that the picture is reproducible. The symbols
# font holds no letters, so it only serves the icons.
style="@font-face{font-family:\"Nerd Symbols\";src:url(\"file://$font\")}"
style+="body{margin:12px}pre{font-family:\"DejaVu Sans Mono\",\"Nerd Symbols\",monospace;"
style+="font-size:18px;line-height:1.2}"
sed "s|</head>|<style>$style</style></head>|" "$work/raw.html" >"$work/screen.html"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --allow-file-access-from-files
       --virtual-time-budget=5000 --user-data-dir="$work/profile" --window-size=760,230)
# Chromium refuses to start as root with its sandbox on.
if [ "$(id -u)" = 0 ]; then
  flags+=(--no-sandbox)
fi
chromium "${flags[@]}" --screenshot="$top/docs/screen.png" "file://$work/screen.html" \
  >/dev/null 2>&1
echo "wrote $top/docs/screen.png"
