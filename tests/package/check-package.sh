#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian finds no error, its files
# land where the install rules put them (unpacked into a scratch root) and
# none of the library's development files are among them, the desktop entry
# and the AppStream file validate, the MIME description builds a database
# that knows SHX fonts by content (and leaves other *.shx files alone), the
# thumbnailer entry runs, and, when run as root, it installs with apt-get,
# the system learns the file type, the window starts, the command-line tool
# answers, and it removes cleanly.
set -euo pipefail
cd "$(dirname "$0")/../.."

make package
deb=$(ls build-package/quillmark_*.deb | head -n 1)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "== lintian (errors fail)"
lintian --fail-on error "$deb"

echo "== files in a scratch root"
root=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$root" "$scratch"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/Quillmark \
            usr/bin/quillmark-shx \
            usr/share/applications/io.quillmark.Quillmark.desktop \
            usr/share/icons/hicolor/scalable/apps/io.quillmark.Quillmark.svg \
            usr/share/metainfo/io.quillmark.Quillmark.metainfo.xml \
            usr/share/man/man1/Quillmark.1.gz \
            usr/share/man/man1/quillmark-shx.1.gz \
            usr/share/mime/packages/quillmark.xml \
            usr/share/thumbnailers/quillmark.thumbnailer \
            usr/share/doc/quillmark/copyright \
            usr/share/doc/quillmark/changelog.gz; do
  [ -f "$root/$file" ] || { echo "missing: /$file"; exit 1; }
  echo "ok: /$file"
done
# The library, its headers and its CMake package are for `cmake --install`
# (the Development component), not for the users of the programs.
development=$(cd "$root" && find . \( -name '*.a' -o -name '*.h' -o -path './usr/include*' -o -path '*/cmake/Quillmark*' \) -print)
[ -z "$development" ] || { echo "development files in the package:"; echo "$development"; exit 1; }
echo "ok: no static libraries, headers or CMake package files"

# The free font set: the 32 Hershey fonts as SHX unifonts, with the README
# that carries the acknowledgements their licence asks for.
fonts="$root/usr/share/quillmark/fonts"
count=$(find "$fonts" -type f -name '*.shx' | wc -l)
[ "$count" = 32 ] || { echo "the free font set holds $count fonts, not 32"; exit 1; }
grep -q "Dr. A. V. Hershey" "$fonts/README.md" && grep -q "James Hurt" "$fonts/README.md" ||
  { echo "the fonts' README lacks the acknowledgements"; exit 1; }
"$root/usr/bin/quillmark-shx" info "$fonts/rowmans.shx" | grep -qx "kind: unifont" ||
  { echo "rowmans.shx is no unifont"; exit 1; }
echo "ok: /usr/share/quillmark/fonts ($count fonts and README.md)"
# The table of stand-ins, and the set under the names it maps onto it: each
# link names a font of the set beside it.
[ -f "$root/usr/share/quillmark/stand-ins.conf" ] || { echo "missing: /usr/share/quillmark/stand-ins.conf"; exit 1; }
grep -Eq '^romans *= *rowmans' "$root/usr/share/quillmark/stand-ins.conf" ||
  { echo "stand-ins.conf lacks romans = rowmans"; exit 1; }
[ "$(readlink "$fonts/romans.shx")" = rowmans.shx ] || { echo "romans.shx is no link to rowmans.shx"; exit 1; }
links=$(find "$fonts" -type l -name '*.shx' | wc -l)
for link in $(find "$fonts" -type l -name '*.shx'); do
  target=$(readlink "$link")
  [ "${target#*/}" = "$target" ] && [ -f "$fonts/$target" ] || { echo "$link -> $target names no font of the set"; exit 1; }
done
echo "ok: /usr/share/quillmark/stand-ins.conf and $links links to the font set (romans.shx -> rowmans.shx, ...)"
for program in Quillmark quillmark-shx; do
  [ -x "$root/usr/bin/$program" ] || { echo "/usr/bin/$program is not executable"; exit 1; }
done
version=$("$root/usr/bin/quillmark-shx" --version)
[ "$version" = "quillmark-shx $(sed -n 's/^project(Quillmark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  { echo "unexpected version: $version"; exit 1; }
echo "ok: $version"
desktop-file-validate "$root/usr/share/applications/io.quillmark.Quillmark.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.quillmark.Quillmark.metainfo.xml"

echo "== file types"
font_type=application/x-shx-font
source_type=text/x-shp-shape-source
mime_xml="$root/usr/share/mime/packages/quillmark.xml"
# A database of Debian's types and ours alone, and lookups in it only.
mkdir -p "$scratch/mime/packages" "$scratch/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_xml" "$scratch/mime/packages/"
in_scratch() { XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch" "$@"; }
# update-mime-database exits with 0 whatever it finds; what it says is the verdict.
errors=$(in_scratch update-mime-database "$scratch/mime" 2>&1)
[ -z "$errors" ] || { echo "the MIME description does not validate: $errors"; exit 1; }
for type in $font_type $source_type; do
  grep -qx "$type" "$scratch/mime/types" || { echo "$type is not in the database"; exit 1; }
done
content_type() { in_scratch gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
files="$scratch/files"
printf '*UNIFONT,6,CHECK\n10,2,0,0,0,0\n*65,4,A\n024,020,02C,0\n' > "$files/source"
"$root/usr/bin/quillmark-shx" compile "$files/source" -o "$files/font.shx"
cp "$files/font.shx" "$files/renamed-font"
echo "not a font" > "$files/x.shx"
expect_type() {
  local found
  found=$(content_type "$files/$1")
  [ "$found" = "$2" ] || { echo "$1 is $found, not $2"; exit 1; }
  echo "ok: $1 is $found"
}
expect_type font.shx $font_type
expect_type renamed-font $font_type
expect_type source $source_type
found=$(content_type "$files/x.shx")
[ "$found" != $font_type ] || { echo "a text file named x.shx is claimed as $font_type"; exit 1; }
echo "ok: x.shx is $found"
# Fonts, and DXF drawings (Debian's own type), whose fonts it shows.
grep -qx "MimeType=$font_type;image/vnd.dxf;" "$root/usr/share/applications/io.quillmark.Quillmark.desktop" ||
  { echo "the desktop entry does not name $font_type and image/vnd.dxf"; exit 1; }
echo "ok: the desktop entry opens $font_type and image/vnd.dxf"

echo "== thumbnailer"
thumbnailer="$root/usr/share/thumbnailers/quillmark.thumbnailer"
key() { sed -n "s/^$1=//p" "$thumbnailer"; }
[ "$(head -n 1 "$thumbnailer")" = "[Thumbnailer Entry]" ] || { echo "no [Thumbnailer Entry] group"; exit 1; }
[ "$(key TryExec)" = quillmark-shx ] || { echo "TryExec is '$(key TryExec)'"; exit 1; }
[ "$(key MimeType)" = "$font_type;" ] || { echo "MimeType is '$(key MimeType)'"; exit 1; }
exec_line=$(key Exec)
for code in %s %i %o; do
  case " $exec_line " in *" $code "*) ;; *) echo "Exec lacks $code: $exec_line"; exit 1 ;; esac
done
# The command as a file manager runs it: the size, the font and the picture to write.
read -r -a words <<< "$exec_line"
[ "${words[0]}" = quillmark-shx ] || { echo "Exec runs ${words[0]}"; exit 1; }
arguments=()
for word in "${words[@]:1}"; do
  case $word in
    %s) arguments+=(64) ;;
    %i) arguments+=("$files/renamed-font") ;;
    %o) arguments+=("$files/thumbnail.png") ;;
    *) arguments+=("$word") ;;
  esac
done
"$root/usr/bin/quillmark-shx" "${arguments[@]}"
file "$files/thumbnail.png" | grep -Eq 'PNG image data, (64 x [0-9]+|[0-9]+ x 64),' ||
  { echo "no 64-pixel PNG thumbnail: $(file "$files/thumbnail.png")"; exit 1; }
echo "ok: $exec_line"

if [ "$(id -u)" != 0 ]; then
  echo "not root: installing the package is left out"
  exit 0
fi
echo "== install, start, remove"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
home=$(mktemp -d)
status=0
HOME="$home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/Quillmark || status=$?
rm -rf "$home"
# Still running when the time ran out (124) means it started and waited for the user.
[ "$status" = 124 ] || { echo "Quillmark did not keep running (exit $status)"; exit 1; }
echo "ok: started"
/usr/bin/quillmark-shx --version >/dev/null || { echo "quillmark-shx did not run"; exit 1; }
echo "ok: quillmark-shx runs"
# shared-mime-info's trigger has rebuilt the system's database.
found=$(gio info -a standard::content-type "$files/renamed-font" | sed -n 's/^ *standard::content-type: //p')
[ "$found" = $font_type ] || { echo "the installed system takes the renamed font for $found"; exit 1; }
echo "ok: the system knows $font_type"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillmark >/dev/null
for program in Quillmark quillmark-shx; do
  [ ! -e "/usr/bin/$program" ] || { echo "/usr/bin/$program is left after removal"; exit 1; }
done
if dpkg-query -W -f='${Status}' quillmark 2>/dev/null | grep -q installed; then echo "still installed"; exit 1; fi
! grep -qx $font_type /usr/share/mime/types || { echo "$font_type is left in the system's database"; exit 1; }
echo "ok: removed"
echo "package checks passed"
