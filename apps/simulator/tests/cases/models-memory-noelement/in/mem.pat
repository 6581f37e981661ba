m mem ram 0 1 z
e
