# The old file is whole and the new one was removed.
cmp p.pat p.before && [ "$(ls)" = "$(printf "mouse\np.before\np.pat")" ]
