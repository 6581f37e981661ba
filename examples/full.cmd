save_sig 3 s1 c1 c2
stop 900
end
