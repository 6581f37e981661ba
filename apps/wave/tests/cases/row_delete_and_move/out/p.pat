a r0         1    0 1 
a r1         1   10 1 
a r3         1   30 1 
a r4         1   40 1 
a r6         1   60 1 
a r2         1   20 1 
e
