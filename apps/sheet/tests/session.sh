#!/usr/bin/env bash
# Runs qorsheet for one session case, in the case's work folder: the headless
# screen, the build's fonts and the mouse script "mouse" (the fixtures' one,
# which clicks "終了", when the case brings none). Files named in the
# arguments that the case does not bring itself are taken from fixtures/.
fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures
for name in "$@" mouse; do
  if [ ! -e "$name" ] && [ -f "$fixtures/$name" ]; then cp "$fixtures/$name" .; fi
done
export QOR_SCREEN=headless QOR_MOUSE_SCRIPT=mouse FONT="$QOR_FONT_DIR/*.hex"
exec qorsheet "$@"
