# Two hard copies of the whole screen: the drawing-area outline alone (the
# symbol is empty), then the screen as it stood, grid and menu included.
[ "$(wc -c < printed)" -eq 307860 ] || exit 1
echo "88f7b32246cb343fa7ca8b4ce185ecf6da7cdae118e95d731ed53f9149b722db  printed" | sha256sum --quiet -c
