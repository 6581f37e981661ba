a clk 2 0 1 100 0
a d 2 50 0 80 1
e
