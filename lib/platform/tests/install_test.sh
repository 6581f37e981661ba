#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the bundled example from the
# installed programs with FONT unset; a program on the screen layer finds the
# installed fonts, and a FONT that is set still wins.
#   install_test.sh BUILD SOURCE
set -u
build=$1 source=$2
# A prefix whose name would be a pattern, as a folder may be named.
prefix=$(mktemp -d "${TMPDIR:-/tmp}/qor[install]*.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
unset FONT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix/install.log" || fail "cmake --install: $(cat "$prefix/install.log")"
for f in system.hex preview.hex; do
  cmp -s "$build/fonts/$f" "$prefix/share/qor/fonts/$f" || fail "share/qor/fonts/$f not installed"
done
# Every program the build has is installed.
for p in qorrun qorsheet qornet qorflat qorlib qorglyph qorwave qorstamp; do
  [ ! -e "$build/bin/$p" ] || [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
done

run=$prefix/run
mkdir "$run" && cp -R "$source/examples/." "$run/" && cd "$run" || fail "no work folder"
bin=$prefix/bin
echo "()" > lib0
i=0
for s in _in _out _and2 _exor2 _or2 half; do
  "$bin/qorlib" + lib$i lib$((i + 1)) symbols/$s.sym < /dev/null > /dev/null 2>&1 || fail "qorlib $s"
  i=$((i + 1))
done
cmp -s lib$i qor.lib || fail "the installed qorlib built another library"
"$bin/qornet" half.drw half.cir < /dev/null > /dev/null 2>&1 || fail "qornet half"
"$bin/qornet" full.drw full.cir < /dev/null > /dev/null 2>&1 || fail "qornet full"
"$bin/qorflat" full.cir flat.cir . < /dev/null > /dev/null 2>&1 || fail "qorflat"
"$bin/qorrun" qor.dly flat.cir full.cmd full.pat full.trc < /dev/null > /dev/null 2>&1 || fail "qorrun"
[ -s full.trc ] || fail "no trace"

# The schematic editor draws the example's gates from its mouse script, with
# the installed fonts.
if [ -x "$bin/qorsheet" ] && [ -f gates.mouse ]; then
  mkdir drawn
  QOR_SCREEN=headless QOR_MOUSE_SCRIPT=gates.mouse "$bin/qorsheet" qor.lib drawn/gates.drw < gates.names \
    > /dev/null 2> sheet.err || fail "qorsheet with FONT unset: $(iconv -f CP932 -t UTF-8 sheet.err)"
  cmp -s drawn/gates.drw gates.drw || fail "the installed qorsheet drew another gates.drw"
fi

# The screen layer, from the installed folder: the test editor is put beside
# the installed programs for it.
cp "$build/tests/window_demo" "$bin/" || fail "no window_demo"
printf 'click 590 380 L\n' > end.script
QOR_SCREEN=headless QOR_MOUSE_SCRIPT=end.script "$bin/window_demo" demo.txt < /dev/null > /dev/null 2> demo.err \
  || fail "with FONT unset: $(iconv -f CP932 -t UTF-8 demo.err)"
[ "$(cat demo.txt)" = "$(printf '?\n0')" ] || fail "window_demo wrote $(cat demo.txt)"
FONT=/nonexistent/*.hex QOR_SCREEN=headless QOR_MOUSE_SCRIPT=end.script "$bin/window_demo" demo.txt \
  < /dev/null > /dev/null 2> demo.err && fail "a FONT matching nothing was not reported"
grep -q "error g_init" demo.err || fail "no font message"
echo "installed into $prefix and ran from there"
