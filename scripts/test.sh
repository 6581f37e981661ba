#!/usr/bin/env bash
# Builds the suite and runs every test. With "asan" as argument, builds a
# separate tree with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
kind=${1:-plain}
build="$top/build"
flags=()
if [ "$kind" = asan ]; then
  build="$top/build-asan"
  flags=(-DQOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S "$top" -B "$build" "${flags[@]}" >/dev/null
corpus=$(sed -n 's/^QOR_CORPUS:PATH=//p' "$build/CMakeCache.txt")
if [ ! -d "$corpus" ]; then
  echo "ISCAS corpus folder $corpus is missing: the tests that read it are skipped (point QOR_CORPUS at a copy of corpus/iscas)"
fi
cmake --build "$build" -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
