a bus        2    0 ff  200 1 
a data       1   50 0123456789abcdef0123456789abcdef012345 
e
