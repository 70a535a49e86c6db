#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit Zelvora.exe and its build tools,
# installs them into a program folder of their own (build/app, apart from the
# test build) and runs Zelvora there under Wine.
#
# On the first run the folder gets a Temp and a UserLibraries folder, a copy of
# the sample library and a Zelvora.prefs that points the five tool paths at
# them and opens the sample's main source, so F5 builds a library at once.
# Later runs keep the settings Zelvora wrote at exit and the user's copy of the
# sample; the programs are refreshed each time.
#
# With no display, starts a virtual one, saves a screenshot a few seconds after
# start-up and keeps Zelvora running until it is closed or interrupted.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/deps.sh
scripts/build.sh win64 --target app
source scripts/xvfb.sh
export ZELVORA_WINEPREFIX=$here/build/wineprefix-run ZELVORA_WINE_UNMANAGED=0
export WINEPREFIX=$ZELVORA_WINEPREFIX

app=$here/build/app
mkdir -p "$app/Temp" "$app/UserLibraries"
for exe in Zelvora Lcc LccLib LibraryMaker; do
  if [ -f "build/win64/$exe.exe" ]; then cp -f "build/win64/$exe.exe" "$app/"; fi
done
# The checker looks up <...> headers in an include folder beside it.
if [ -d build/win64/include ]; then
  rm -rf "$app/include"
  cp -r build/win64/include "$app/include"
fi
if [ ! -d "$app/Samples/KvString" ]; then
  mkdir -p "$app/Samples"
  cp -r samples/KvString "$app/Samples/"
fi

# Wine shows the Linux file system as drive Z:.
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }
prefs=$app/Zelvora.prefs
if [ ! -f "$prefs" ]; then
  w=$(windows_path "$app")
  printf '%s\r\n' \
    "[PREFS]" \
    "LccPath = $w\\Lcc.exe" \
    "LccLibPath = $w\\LccLib.exe" \
    "LibMakerPath = $w\\LibraryMaker.exe" \
    "TempPath = $w\\Temp\\" \
    "UserLibPath = $w\\UserLibraries\\" \
    ";" \
    "[FILES]" \
    "OpenFiles = 1" \
    "IsChildMaximized = 1" \
    "File_1 = $w\\Samples\\KvString\\KvString.c" >"$prefs"
  echo "First run: wrote $prefs (tools, Temp and UserLibraries in $app)."
fi

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  start_xvfb
  echo "No display found: started a virtual display on $DISPLAY (1024 x 768)."
  scripts/wine-run.sh  # a new prefix is prepared before the program starts
  # A bare virtual display has no window manager to draw frames and captions;
  # a Wine virtual desktop of the display's size draws them itself.
  size=$(xdpyinfo | awk '/dimensions:/ && !seen++ {print $2}')
  scripts/wine-run.sh explorer /desktop=Zelvora,"$size" "$app/Zelvora.exe" &
  pid=$!
  trap 'kill $pid 2>/dev/null; stop_xvfb' INT TERM
  sleep ${ZELVORA_SCREENSHOT_DELAY:-6}
  shot=$here/build/screenshot.png
  import -display "$DISPLAY" -window root "$shot" && echo "Screenshot saved to $shot"
  echo "Zelvora is running from $app; press Ctrl+C to stop it."
  wait $pid || true
else
  exec scripts/wine-run.sh "$app/Zelvora.exe"
fi
