#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian finds no error, its files
# land where the install rules put them (unpacked into a scratch root), the
# desktop entry and the AppStream file validate, and, when run as root, it
# installs with apt-get, the window starts, the command-line tool answers,
# and it removes cleanly.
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
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/Quillmark \
            usr/bin/quillmark-shx \
            usr/share/applications/io.quillmark.Quillmark.desktop \
            usr/share/icons/hicolor/scalable/apps/io.quillmark.Quillmark.svg \
            usr/share/metainfo/io.quillmark.Quillmark.metainfo.xml \
            usr/share/man/man1/Quillmark.1.gz \
            usr/share/man/man1/quillmark-shx.1.gz \
            usr/share/doc/quillmark/copyright \
            usr/share/doc/quillmark/changelog.gz; do
  [ -f "$root/$file" ] || { echo "missing: /$file"; exit 1; }
  echo "ok: /$file"
done
for program in Quillmark quillmark-shx; do
  [ -x "$root/usr/bin/$program" ] || { echo "/usr/bin/$program is not executable"; exit 1; }
done
version=$("$root/usr/bin/quillmark-shx" --version)
[ "$version" = "quillmark-shx $(sed -n 's/^project(Quillmark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  { echo "unexpected version: $version"; exit 1; }
echo "ok: $version"
desktop-file-validate "$root/usr/share/applications/io.quillmark.Quillmark.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.quillmark.Quillmark.metainfo.xml"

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
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillmark >/dev/null
for program in Quillmark quillmark-shx; do
  [ ! -e "/usr/bin/$program" ] || { echo "/usr/bin/$program is left after removal"; exit 1; }
done
if dpkg-query -W -f='${Status}' quillmark 2>/dev/null | grep -q installed; then echo "still installed"; exit 1; fi
echo "ok: removed"
echo "package checks passed"
