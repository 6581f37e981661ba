a W          1    0 0 
e
