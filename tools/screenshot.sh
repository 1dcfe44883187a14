#!/usr/bin/env bash
# Takes the README's screenshot: runs the program under Xvfb on the real
# fonts beside the project, picks a shape, and saves the window as a PNG.
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$top/build/viewer/Quillmark}
out=${2:-$top/docs/screenshot.png}
fonts=$(cd "$top/../shared/fonts" && pwd)

work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# A copy of the program keeps its settings file in the scratch folder.
cp "$exe" "$work/Quillmark"
printf '[Main]\r\nFontsDirPath=%s/\r\nFontFileName=iso3098.shx\r\nShapeIndex=-1\r\nMaxStrLen=40\r\n' "$fonts" >"$work/Quillmark.ini"

Xvfb :97 -screen 0 1024x600x24 -nolisten tcp &
xvfb=$!
export DISPLAY=:97
sleep 1
"$work/Quillmark" &
app=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --name '^Quillmark' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
# Choose the shape "A" in the shape list: open it, type to the row, confirm.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 400)) $((Y + 155)) click 1
sleep 0.3
for _ in $(seq 50); do xdotool key Down; done
xdotool key Return
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$win" "$out"
echo "saved $out"
