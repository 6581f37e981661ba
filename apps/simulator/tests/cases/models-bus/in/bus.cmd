save_all
e
