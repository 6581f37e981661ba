a r0 1 0 0
e
