stop 500
end
