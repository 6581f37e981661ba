# the folder is still there, and nothing was made beside it
[ -d p.pat ] && [ "$(ls)" = "$(printf "mouse\np.pat")" ]
