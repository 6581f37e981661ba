. "$CASE/../../printed.sh"
printed "t=200 "
# The trace is shown, never written, and nothing new is made beside it.
cmp trc trc.before || exit 1
[ "$(ls | tr '\n' ' ')" = "cir com dbg dly mouse pat run.out trc trc.before " ] || { ls; exit 1; }
grep -qx "half.c 106 1" trc
