#!/bin/sh
# at_dpi.sh EXE PREFIX KEEPER SETUP: runs the Windows test EXE at 120, 144 and 192 dpi, each time in
# PREFIX (a prefix of its own) with LogPixels set before its server starts. WINE names the loader
# of the tree (default: the wine command), and is handed on to SETUP.
set -u
exe=$1 keeper=$3 setup=$4
loader="${WINE:-wine}"
# Without address randomisation, as in wine-run.sh: a process can otherwise fail at start.
wine() { setarch -R "$loader" "$@"; }
export WINEPREFIX="$2" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
failed=0
for dpi in 120 144 192; do
  sh "$setup"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1 </dev/null
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
    /d $dpi /f >/dev/null 2>&1 </dev/null
  wineserver -w
  sh "$setup" "$keeper"
  echo "== $dpi dpi"
  TB_EXPECT_DPI=$dpi setarch -R "$loader" "$exe" || failed=1
  wineserver -k
done
exit $failed
