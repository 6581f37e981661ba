a r0 1 0 0
a r1 1 0 0
e
