#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit Zelvora.exe and runs it under Wine.
# With no display, starts a virtual one, saves a screenshot a few seconds after
# start-up and keeps Zelvora running until it is closed or interrupted.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/deps.sh
scripts/build.sh win64 --target Zelvora
source scripts/xvfb.sh
export ZELVORA_WINEPREFIX=$here/build/wineprefix-run ZELVORA_WINE_UNMANAGED=0
export WINEPREFIX=$ZELVORA_WINEPREFIX

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  start_xvfb
  echo "No display found: started a virtual display on $DISPLAY (1024 x 768)."
  scripts/wine-run.sh  # a new prefix is prepared before the program starts
  # A bare virtual display has no window manager to draw frames and captions;
  # a Wine virtual desktop of the display's size draws them itself.
  size=$(xdpyinfo | awk '/dimensions:/ && !seen++ {print $2}')
  scripts/wine-run.sh explorer /desktop=Zelvora,"$size" build/win64/Zelvora.exe &
  app=$!
  trap 'kill $app 2>/dev/null; stop_xvfb' INT TERM
  sleep ${ZELVORA_SCREENSHOT_DELAY:-6}
  shot=$here/build/screenshot.png
  import -display "$DISPLAY" -window root "$shot" && echo "Screenshot saved to $shot"
  echo "Zelvora is running; press Ctrl+C to stop it."
  wait $app || true
else
  exec scripts/wine-run.sh build/win64/Zelvora.exe
fi
