a ADR 1 0 0
m mem m1 0 1 5
