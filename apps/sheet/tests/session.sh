#!/usr/bin/env bash
# Runs qorsheet for one session case, in the case's work folder: the headless
# screen, the build's fonts and the mouse script "mouse" (the fixtures' one,
# which clicks "終了", when the case brings none). Files named in the
# arguments that the case does not bring itself are taken from fixtures/.
#
# A session is a folder of cases/ as tests/runcase.sh reads it:
#   cmd       bash "$CASE/../../session.sh" sym.lib demo.drw
#   in/mouse  the mouse script (move, press, release, click, drag, idle, dump, expect)
#   stdin     the typed answers
#   stdout, stderr, status, out/, absent as usual; check.sh compares the
#   screen dumps that the script wrote.
fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures
for name in "$@" mouse; do
  if [ ! -e "$name" ] && [ -f "$fixtures/$name" ]; then cp "$fixtures/$name" .; fi
done
export QOR_SCREEN=headless QOR_MOUSE_SCRIPT=mouse FONT="$QOR_FONT_DIR/*.hex"
exec qorsheet "$@"
