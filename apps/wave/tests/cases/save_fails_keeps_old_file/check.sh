# The old file is whole and the new one was removed (the runner's own
# captures aside).
cmp p.pat p.before && [ "$(ls -A | grep -vx '\.stdout\|\.stderr')" = "$(printf "mouse\np.before\np.pat")" ]
