a clk        2    0 0  100 1 
e
