test -f dbg && test -f out && test ! -s out
