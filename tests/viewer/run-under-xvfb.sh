#!/usr/bin/env bash
# Runs a window test program under a real X server: a virtual one (Xvfb) of
# its own on a free display, with Qt's xcb platform, so that the window
# tests see what they see on a desktop as well as offscreen (ctest's way).
# Usage: tests/viewer/run-under-xvfb.sh PROGRAM [ARGUMENT...]
# Needs the Debian packages xvfb and qt6-qpa-plugins (`make test` installs them).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENT...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it takes
# connections; no fixed number collides with another run.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
display=""
read -r -t 30 display <"$scratch/display" || true
if [ -z "$display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi

status=0
DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch" "$@" || status=$?
exit "$status"
