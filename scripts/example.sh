#!/usr/bin/env bash
# Runs the bundled design (examples/) the whole way from its symbol files and
# drawings to the simulator's trace: qorlib builds the symbol library, qorsheet
# draws gates.drw from a mouse script, qornet turns each drawing into a circuit
# file, qorflat flattens the full adder with its half-adder sub-circuit, qorrun
# simulates the flat circuits, and qorwave shows the full adder's trace.
# The work happens in build/example-run/, a fresh copy of examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh
# Configured once; the build itself only redoes what changed since the last run.
[ -f build/CMakeCache.txt ] || cmake -S . -B build
cmake --build build -j"$(nproc)"
bin="$root/build/bin"
run="$root/build/example-run"

rm -rf "$run"
mkdir -p "$run"
cp -R examples/. "$run/"
cd "$run"

# The programs speak Shift-JIS; show their messages in the terminal's UTF-8.
show() { iconv -f CP932 -t UTF-8 2>/dev/null || cat; }
step() {
  echo "\$ $*"
  "$@" < /dev/null 2>&1 | show
}

echo "()" > lib0
i=0
for s in _in _out _and2 _exor2 _or2 half; do
  step "$bin/qorlib" + lib$i lib$((i + 1)) symbols/$s.sym
  i=$((i + 1))
done
mv lib$i qor-built.lib
rm -f lib[0-9]*
cmp -s qor-built.lib qor.lib && echo "the built symbol library equals examples/qor.lib"

# gates.drw is drawn in qorsheet by a mouse script, its names typed from a file.
rm -f gates.drw
echo "\$ $bin/qorsheet qor.lib gates.drw   (mouse: gates.mouse, typed names: gates.names)"
QOR_SCREEN=headless QOR_MOUSE_SCRIPT=gates.mouse FONT="$root/build/fonts/*.hex" \
  "$bin/qorsheet" qor.lib gates.drw < gates.names > /dev/null
cmp -s gates.drw "$root/examples/gates.drw" && echo "the drawing made equals examples/gates.drw"

step "$bin/qornet" half.drw half.cir
step "$bin/qornet" full.drw full.cir
step "$bin/qorflat" full.cir flat.cir .
step "$bin/qorrun" qor.dly flat.cir full.cmd full.pat full.trc
step "$bin/qornet" gates.drw gates.cir
step "$bin/qorflat" gates.cir gates-flat.cir .
step "$bin/qorrun" qor.dly gates-flat.cir gates.cmd gates.pat gates.trc

echo
echo "Trace (element.terminal time value) of the full adder, full.trc:"
cat full.trc
echo
echo "Trace of the gates drawn in the editor (x = a AND b, o = a OR b), gates.trc:"
cat gates.trc
# The trace in the viewer: in a window when there is a display (its end button
# closes it), else as a picture of the screen taken before the end button.
export FONT="$root/build/fonts/*.hex"
echo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "\$ $bin/qorwave o full.trc    (click the end button, 終了, to close it)"
  "$bin/qorwave" o full.trc
else
  printf 'move 600 8\ndump full.png\nclick 520 8 L\n' > show.mouse
  echo "\$ $bin/qorwave o full.trc    (no display: the screen goes to full.png)"
  QOR_SCREEN=headless QOR_MOUSE_SCRIPT=show.mouse "$bin/qorwave" o full.trc < /dev/null > /dev/null
fi

echo
echo "Files are in $run:"
echo "  qor-built.lib        symbol library built from symbols/*.sym"
echo "  half.cir, full.cir   circuit files made from half.drw and full.drw"
echo "  flat.cir             the full adder flattened with its two half adders"
echo "  full.trc, dbg        the simulator's trace and debug trace"
echo "  gates.drw            the drawing made in qorsheet by gates.mouse"
echo "  gates.cir, gates-flat.cir, gates.trc   its circuit, flat circuit and trace"
[ -f full.png ] && echo "  full.png             the trace as qorwave shows it"
exit 0
