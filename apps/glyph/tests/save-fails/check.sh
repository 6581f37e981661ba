# The old file is whole and nothing is left beside it.
[ "$(ls)" = "$(printf 'mouse\nold.sym')" ] || { ls; exit 1; }
cmp -s old.sym "$CASE/in/old.sym"
