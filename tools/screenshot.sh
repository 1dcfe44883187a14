#!/usr/bin/env bash
# Takes the README's screenshots: runs the program under Xvfb on the real
# fonts beside the project and saves windows as PNG pictures. The main
# window on iso3098 with the shape "S" chosen, and the glyph table on kst32b
# opened with Ctrl+T, the kana found by the search box.
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$top/build/viewer/Quillmark}
out=${2:-$top/docs/screenshot.png}
table_out=${3:-$top/docs/glyph-table.png}
fonts=$(cd "$top/../shared/fonts" && pwd)

work=$(mktemp -d)
app=""
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# A copy of the program keeps its settings file in the scratch folder.
cp "$exe" "$work/Quillmark"

Xvfb :97 -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
export DISPLAY=:97
sleep 1

# Starts the program with the settings file made of the lines given.
start() {
  printf '%s\r\n' "$@" >"$work/Quillmark.ini"
  "$work/Quillmark" &
  app=$!
}

# Prints the id of the window whose title matches $1, once it is there.
window() {
  local win=""
  for _ in $(seq 50); do
    win=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no window \"$1\" appeared" >&2; exit 1; }
  sleep 0.5
  echo "$win"
}

save() {
  mkdir -p "$(dirname "$2")"
  import -window "$1" "$2"
  echo "saved $2"
}

stop() {
  kill "$app"
  wait "$app" 2>/dev/null || true
}

# The main window: choose the shape "S" in the shape list (open it, go down to row 50, confirm).
start '[Main]' "FontsDirPath=$fonts/" 'FontFileName=iso3098.shx' 'ShapeIndex=-1' 'MaxStrLen=40'
win=$(window '^Quillmark')
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 400)) $((Y + 155)) click 1
sleep 0.3
for _ in $(seq 50); do xdotool key Down; done
xdotool key Return
sleep 0.5
save "$win" "$out"
stop

# The glyph table: Ctrl+T in the main window, then "U+3041" typed into the search box.
start '[Main]' "FontsDirPath=$fonts/" 'FontFileName=kst32b.shx' 'ShapeIndex=-1' 'MaxStrLen=10' \
  '[GlyphTable]' 'Left=300' 'Top=60' 'Width=800' 'Height=640'
win=$(window '^Quillmark')
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key ctrl+t
table=$(window '^Glyph Table')
eval "$(xdotool getwindowgeometry --shell "$table")"
xdotool mousemove $((X + 200)) $((Y + 20)) click 1
xdotool type --delay 50 'U+3041'
sleep 0.5
save "$table" "$table_out"
stop
