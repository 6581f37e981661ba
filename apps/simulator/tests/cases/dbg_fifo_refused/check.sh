test -p dbg
