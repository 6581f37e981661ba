# The old file is whole and nothing is left beside it (the runner's own
# captures aside).
[ "$(ls -A | grep -vx '\.stdout\|\.stderr')" = "$(printf 'mouse\nold.sym')" ] || { ls -A; exit 1; }
cmp -s old.sym "$CASE/in/old.sym"
