#!/usr/bin/env bash
# Renders docs/screen.png: the program on fixture files (Arch Linux) in an
# 80x24 tmux window, captured with its colours, turned into HTML by aha and
# photographed by headless Chromium with the machine's monospace font. A font
# without the private-use icons shows what it shows; nothing is touched up.
#   docs/make_screenshot.sh [BINARY]
# Needs: bwrap, tmux, python3, aha, chromium, fonts-dejavu-core.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$top/build/blinkfetch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$top/tests/e2e/run_e2e.py" --binary "$binary" --capture "Arch Linux" >"$work/screen.ans"
aha --black --title "blinkfetch" <"$work/screen.ans" >"$work/raw.html"
# A fixed monospace font and size, so that the picture is reproducible.
sed 's|</head>|<style>body{margin:12px}pre{font-family:"DejaVu Sans Mono",monospace;font-size:18px;line-height:1.2}</style></head>|' \
  "$work/raw.html" >"$work/screen.html"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars
       --user-data-dir="$work/profile" --window-size=760,230)
# Chromium refuses to start as root with its sandbox on.
if [ "$(id -u)" = 0 ]; then
  flags+=(--no-sandbox)
fi
chromium "${flags[@]}" --screenshot="$top/docs/screen.png" "file://$work/screen.html" \
  >/dev/null 2>&1
echo "wrote $top/docs/screen.png"
