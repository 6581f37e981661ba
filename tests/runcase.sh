#!/usr/bin/env bash
# Runs one program case folder and compares what the program did with what the
# folder expects.
#
#   cmd        the command line, run by bash in a fresh work folder with bin/ on PATH
#   in/        files copied into the work folder before the run (optional)
#   stdin      the standard input (optional; empty when absent)
#   stdout     expected standard output bytes (optional; empty when absent)
#   stderr     expected standard error bytes (optional; empty when absent)
#   status     expected exit status (optional; 0 when absent)
#   out/       files that must exist in the work folder afterwards, byte for byte
#   absent     names of files that must not exist afterwards, one a line (optional)
#   filter.sed sed script applied to the actual stdout and stderr before comparing,
#              for lines that hold times (optional)
#   check.sh   extra checks run by bash in the work folder afterwards (optional)
#   env        VAR=value lines exported before the run (optional)
set -u
case_dir=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qorcase.XXXXXX")
trap 'rm -rf "$work"' EXIT

[ -d "$case_dir/in" ] && cp -R "$case_dir/in/." "$work/"
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin="$case_dir/stdin"

(
  cd "$work" || exit 99
  export PATH="$bin:$PATH" CASE="$case_dir"
  if [ -f "$case_dir/env" ]; then
    while IFS= read -r line; do
      [ -n "$line" ] && export "$line"
    done < "$case_dir/env"
  fi
  exec bash -c "$(cat "$case_dir/cmd")" < "$stdin" > "$work/.stdout" 2> "$work/.stderr"
)
got=$?

fail=0
expect_status=0
[ -f "$case_dir/status" ] && expect_status=$(tr -d ' \n' < "$case_dir/status")
if [ "$got" != "$expect_status" ]; then
  echo "exit status $got, expected $expect_status"
  fail=1
fi

for stream in stdout stderr; do
  actual="$work/.$stream"
  if [ -f "$case_dir/filter.sed" ]; then
    sed -f "$case_dir/filter.sed" "$actual" > "$actual.f" && actual="$actual.f"
  fi
  expected="$case_dir/$stream"
  [ -f "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$actual"; then
    echo "--- $stream differs (expected, then actual):"
    od -c "$expected" | head -40
    echo "---"
    od -c "$actual" | head -40
    fail=1
  fi
done

if [ -d "$case_dir/out" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case_dir/out/"}
    if [ ! -f "$work/$rel" ]; then
      echo "missing output file $rel"
      fail=1
    elif ! cmp -s "$f" "$work/$rel"; then
      echo "--- output file $rel differs:"
      diff "$f" "$work/$rel" | head -40
      fail=1
    fi
  done < <(find "$case_dir/out" -type f -print0)
fi

if [ -f "$case_dir/absent" ]; then
  while IFS= read -r name; do
    if [ -n "$name" ] && [ -e "$work/$name" ]; then
      echo "file $name should not exist"
      fail=1
    fi
  done < "$case_dir/absent"
fi

if [ -f "$case_dir/check.sh" ]; then
  if ! (cd "$work" && CASE="$case_dir" BIN="$bin" bash "$case_dir/check.sh"); then
    echo "check.sh failed"
    fail=1
  fi
fi

exit $fail
