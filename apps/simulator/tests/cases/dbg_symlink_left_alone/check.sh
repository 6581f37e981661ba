test -L dbg && test "$(cat victim)" = keep
