a clk        3    0 0  100 1  300 0 
a bus        2    0 a3  150 1f 
a d          4    0 x   50 1  250 0  300 0 
e
