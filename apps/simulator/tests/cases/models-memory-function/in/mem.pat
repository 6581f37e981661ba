m and2 m1 0 1 z
e
