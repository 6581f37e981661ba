a clk 4 0 0 100 1 200 0 300 1
a bus 2 0 a3 150 1f
a d 3 0 x 50 1 250 0
e
