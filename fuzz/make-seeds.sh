#!/usr/bin/env bash
# Writes a few small SHX files into the folder given, as a starting corpus.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
# Shape font: signature line, 4 unused bytes, 2 records (info 0, shape 65).
printf 'AutoCAD-86 shapes 1.0\r\n\x1a\0\0\0\0\x02\0\0\0\x08\0\x41\0\x10\0F\0\x15\x07\x02\0\0\0A\0\x02\x8c\x08\xfd\x05\x09\x01\x02\0\0\x0a\x03\xa2\0' >"$out/shapes.shx"
# Unifont: signature line, count 2, info record, one shape with codes 7, 11, 12 and 13.
printf 'AutoCAD-86 unifont 1.0\r\n\x1a\x02\0\0\0\x08\0U\0\x20\0\x02\0\0\0\x41\0\x1a\0\0\x07\0\x41\x0b\x0a\xc8\0\x04\x34\x0c\x03\x03\x46\x0d\x02\0\x7f\0\x02\x81\0\0\x0e\x01\0' >"$out/unifont.shx"
