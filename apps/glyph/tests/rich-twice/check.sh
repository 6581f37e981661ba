# Two rounds give the first order back: the second file is the first one
# read in the order of the original (polyline split, unknown item gone).
! cmp -s once.sym 74ls00.sym
