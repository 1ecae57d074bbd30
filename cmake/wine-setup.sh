#!/bin/sh
# Prepares the prefix (idempotent); given a keeper program, also starts a persistent wineserver
# and the keeper so each test starts fast. WINE names the loader (default: the wine command; a
# 64-bit prefix needs /usr/lib/wine/wine64).
set -u
loader="${WINE:-wine}"
# Without address randomisation, as in wine-run.sh: a process can otherwise fail at start.
wine() { setarch -R "$loader" "$@"; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A persistent server left by an earlier run would make 'wineserver -w' wait forever.
wineserver -k >/dev/null 2>&1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1 </dev/null
fi
# Caption buttons and "MS Shell Dlg" (Tahoma); not all of Wine's fonts: its bitmap
# "MS Sans Serif" has no Cyrillic and would replace the fallback that has.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for f in marlett.ttf tahoma.ttf tahomabd.ttf; do
  [ -f "/usr/share/wine/fonts/$f" ] && [ ! -f "$fonts/$f" ] && cp "/usr/share/wine/fonts/$f" "$fonts/"
done
# Faces the forms and the report name, mapped to their metric twins from fonts-liberation.
for pair in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" "Courier New=Liberation Mono"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1 </dev/null
done
# No window manager under Xvfb: unmanaged windows close without a 2 s wait.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
# Driver settings take effect only after the server has gone.
wineserver -w
# Without a keeper (the run script) the prefix is ready and nothing is left running.
[ -n "${1:-}" ] || exit 0
wineserver -p >/dev/null 2>&1 </dev/null
# The keeper (argument 1) starts the services away from ctest's pipes and holds them.
setsid setarch -R "$loader" "$1" >/dev/null 2>&1 </dev/null &
sleep 1
exit 0
