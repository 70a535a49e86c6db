#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix, so that
# tests never touch ~/.wine. The prefix is made on first use (about 11 s);
# called without arguments, the script only prepares the prefix.
#
# The test prefix (the default) lets Wine manage its windows itself instead of
# waiting for a window manager: on a bare Xvfb, hiding or closing a window then
# takes milliseconds instead of about two seconds. scripts/run.sh uses a prefix
# of its own with Wine's default, so windows are managed on a real desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${ZELVORA_WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unmanaged=${ZELVORA_WINE_UNMANAGED:-1}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
if [ "$unmanaged" = 1 ] && [ ! -f "$WINEPREFIX/.zelvora-unmanaged" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  wineserver -w || true
  touch "$WINEPREFIX/.zelvora-unmanaged"
fi
# A program that crashes in the test prefix ends at once with its exception
# code. By default Wine starts its debugger, which keeps the crashed program
# waiting behind a "Program Error" dialog that nobody closes on a bare
# display; an empty AeDebug Debugger switches that off.
if [ "$unmanaged" = 1 ] && [ ! -f "$WINEPREFIX/.zelvora-no-crash-dialog" ]; then
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1 || true
  wineserver -w || true
  touch "$WINEPREFIX/.zelvora-no-crash-dialog"
fi
# Fonts. Debian's Wine does not load the fonts it ships (package fonts-wine),
# so every prefix gets copies in its Fonts folder. Among them are Marlett,
# which draws the caption buttons (without it they show letters), and Wine's
# own "Courier", the monospaced face the editors and panel lists ask for
# (without it GDI falls back to a proportional face).
cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Without a program: only make sure the prefix is ready.
[ $# -eq 0 ] && exit 0
exec wine "$@"
