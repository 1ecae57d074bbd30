# Sourced: makes sure DISPLAY names a running X server, starting Xvfb when there is none. An Xvfb
# started here has its process id in TB_XVFB_PID; StopOwnDisplay ends it (and only it).
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  export DISPLAY=:${TB_XVFB_DISPLAY:-97}
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    TB_XVFB_PID=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
fi

StopOwnDisplay() {
  if [ -n "${TB_XVFB_PID:-}" ]; then
    kill "$TB_XVFB_PID" 2>/dev/null || true
    wait "$TB_XVFB_PID" 2>/dev/null || true
    TB_XVFB_PID=
  fi
}
