a r0 1 0 0
a r1 1 0 1
a r2 1 10 1
e
