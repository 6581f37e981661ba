#!/usr/bin/env bash
# qorrun side by side with vvp, the event-driven Verilog simulator of
# Debian's iverilog (installed here when it is missing), on one ISCAS-85
# netlist of ../shared/corpus/iscas: the same gates and delays, the same
# random vectors every 200 time units. Checks that both give the same
# outputs at the end of every vector and prints both times and their ratio.
#
#   bash bench/scripts/simulator_vs_vvp.sh [vectors [netlist [build folder]]]
#
# Defaults: 1000 vectors of c6288, in build-bench/ (a Release build with the
# benchmarks).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
vectors=${1:-1000}
name=${2:-c6288}
build=${3:-$top/build-bench}
netlist="$top/../shared/corpus/iscas/$name.bench"
if [ ! -f "$netlist" ]; then
  echo "no ISCAS netlist $netlist" >&2
  exit 1
fi
if ! command -v vvp >/dev/null || ! command -v iverilog >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y iverilog >/dev/null
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target qorrun simulator_vvp >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/simulator_vvp" make "$netlist" "$name" "$vectors" "$dir"
iverilog -o "$dir/$name.vvp" "$dir/$name.v"

seconds() { date +%s.%N; }
cd "$dir"
t0=$(seconds)
"$build/bin/qorrun" dly cir cmd pat out >stdout 2>stderr </dev/null
t1=$(seconds)
vvp -n "$name.vvp" >vvp.txt
t2=$(seconds)
"$build/bench/simulator_vvp" check "$netlist" "$name" "$vectors" "$dir"
events=$(LC_ALL=C grep -aoE '= [0-9]+ ' stdout | sed -n 2p | tr -dc 0-9)
awk -v q="$(echo "$t1 - $t0" | bc)" -v v="$(echo "$t2 - $t1" | bc)" -v e="$events" -v n="$name" -v k="$vectors" 'BEGIN {
  printf "%s, %d vectors: qorrun %.2f s (%d events, %.1f M events/s), vvp -n %.2f s, vvp / qorrun = %.2f\n",
         n, k, q, e, e / q / 1e6, v, v / q }'
