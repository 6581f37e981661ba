a bus 2 0 0 200 1
e
