m mem m1 0 1 1 2 00 3 z
a ADR 1 0 0
e
