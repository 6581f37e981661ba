#!/usr/bin/env bash
# Decodes an A4 or B4 print of qorsheet back to the drawing points it prints:
#   printdots.sh a4|b4 FILE
# writes one line "REGION X Y" for every printed dot (regions counted from 0,
# X and Y in drawing units), after checking the whole framing: the start and
# end sequences, 4 bands of 19 stripes, the graphics block heads, clear high
# bits in every third byte and CR LF after each stripe. A fault in the framing
# is reported on the standard error stream with status 1.
set -u
kind=$1 file=$2
[ -f "$file" ] || { echo "printdots: no file $file" >&2; exit 1; }
od -An -v -tu1 "$file" | awk -v kind="$kind" '
function fail(what) { printf "printdots: %s at byte %d\n", what, i > "/dev/stderr"; bad = 1; exit 1 }
function take(list,   n, w, k) {
  n = split(list, w, " ")
  for (k = 1; k <= n; k++) { if (b[i] != w[k]) fail("framing"); i++ }
}
{ for (f = 1; f <= NF; f++) b[nb++] = $f }
END {
  if (bad) exit 1
  i = 0
  if (kind == "a4") {
    start = "27 76 48 48 54 27 66 13 10 13 10 13 10 13 10 13 10"; finish = "12 27 76 48 48 48 27 65"
    regions = 2; split("3 6", ox, " "); first = 1; rows = 20; block = "27 74 49 48 55 48"
  } else {
    start = "27 66 13 10"; finish = "27 65 13 10 13 10"
    regions = 3; split("1 4 7", ox, " "); first = 0; rows = 21; block = "27 74 48 53 51 53"
  }
  take(start)
  for (a = 0; a < 4; a++)
    for (s = 0; s < 19; s++) {
      y = first + 20 * s
      if (kind == "a4") take(block)
      for (r = 0; r < regions; r++) {
        if (kind == "b4") take(block)
        for (x = 1; x <= 535; x++) {
          bits = b[i] + 256 * b[i + 1] + 65536 * b[i + 2]; i += 3
          if (i > nb) fail("end of file")
          if (bits >= 2 ^ rows) fail("high bits set")
          for (k = 0; k < rows; k++) {
            if (bits % 2) print r, 179 * ox[r + 1] + x, 381 * a + y + k
            bits = int(bits / 2)
          }
        }
      }
      take("13 10")
    }
  take(finish)
  if (i != nb) fail("bytes after the end")
}'
