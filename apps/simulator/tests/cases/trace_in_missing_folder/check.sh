test -f dbg && test ! -s dbg
