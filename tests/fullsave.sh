#!/usr/bin/env bash
# An editor session on a full disk: the end button cannot save, the editor
# shows why and goes on; once space is freed the next end button saves.
#
#   fullsave.sh FIXTURE FILE PROGRAM ARGS...
#
# FIXTURE/in/ is copied onto a small tmpfs (the edited FILE, the mouse script
# "mouse", other inputs), which is then filled up with a ballast file.
# PROGRAM runs there headless, its standard input a FIFO. The mouse script
# must press the end button, then ask for a typed answer, then press the end
# button again. The answer is not written before the failed save has shown
# its reason and the old file has been checked whole; the ballast is removed
# first. FIXTURE/answer is the typed line, FIXTURE/expected the file saved at
# last, FIXTURE/reason (optional) the screen's text of the failed save.
#
# Exit status 0 when all held, 77 (with one line saying why) when no tmpfs
# can be mounted here, 1 otherwise.
set -u
fixture=$(cd "$1" && pwd)
file=$2
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/qorfull.XXXXXX")
disk="$work/disk"
mkdir "$disk"
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2> /dev/null
  exec 3>&- 2> /dev/null
  umount "$disk" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2> /dev/null; then
  echo "skipped: a tmpfs cannot be mounted here (no stand-in full disk)"
  exit 77
fi
fail() {
  echo "$*"
  echo "--- standard output:"; od -c "$work/out" | tail -20
  echo "--- standard error:"; cat "$work/err"
  exit 1
}

cp -R "$fixture/in/." "$disk/"
cp "$disk/$file" "$work/before"
# Fill the disk: the ballast takes every block left.
dd if=/dev/zero of="$disk/ballast" bs=1k count=1024 2> /dev/null
[ -s "$disk/ballast" ] || fail "no ballast could be written"

mkfifo "$work/answers"
(
  cd "$disk" || exit 99
  export QOR_SCREEN=headless QOR_MOUSE_SCRIPT=mouse FONT="$QOR_FONT_DIR/*.hex"
  exec "$QOR_BIN/$@" < "$work/answers" > "$work/out" 2> "$work/err"
) &
editor=$!
exec 3> "$work/answers"

# The editor now waits at the prompt that follows the failed save; the
# bound only keeps a broken editor from hanging the test.
reason="No space left on device"
[ -f "$fixture/reason" ] && reason=$(cat "$fixture/reason")
for _ in $(seq 400); do
  grep -qF "$reason" "$work/out" 2> /dev/null && break
  kill -0 "$editor" 2> /dev/null || break
  sleep 0.05
done
grep -qF "$reason" "$work/out" || fail "the failed save did not show \"$reason\""
kill -0 "$editor" 2> /dev/null || fail "the editor ended at the failed save"
cmp -s "$work/before" "$disk/$file" || fail "the old file changed at the failed save"
[ "$(ls -A "$disk" | grep -c '^\.')" = 0 ] || fail "a new file was left beside the old one"

rm "$disk/ballast"
cat "$fixture/answer" >&3
exec 3>&-
wait "$editor"
status=$?
editor=
[ "$status" = 0 ] || fail "exit status $status after the second end button"
cmp -s "$fixture/expected" "$disk/$file" || {
  diff "$fixture/expected" "$disk/$file"
  fail "the saved file is not the expected one"
}
[ "$(ls -A "$disk" | grep -c '^\.')" = 0 ] || fail "a new file was left beside the saved one"
exit 0
