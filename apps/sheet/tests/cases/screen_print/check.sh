# Two hard copies in print.bin, each ESC B CR LF, bands of ESC J, the column
# count and three bytes a column, then ESC A CR LF CR LF; a screen dot is
# 2 x 2 printer dots, ten rows a band. First the drawing area (0,0)-(536,380):
# 39 bands of 1074 columns; then the whole screen: 40 bands of 1280.
area_band=$((6 + 3 * 1074 + 2))
screen_band=$((6 + 3 * 1280 + 2))
area=$((4 + 39 * area_band + 6))
screen=$((4 + 40 * screen_band + 6))
[ "$(wc -c < print.bin)" -eq $((area + screen)) ] || { echo "the copies have the wrong size"; exit 1; }
bytes() { od -An -c -j "$1" -N "$2" print.bin | tr -d ' \n'; }
[ "$(bytes 0 10)" = '033B\r\n033J1074' ] || { echo "the first copy is not the drawing area"; exit 1; }
[ "$(bytes $area 10)" = '033B\r\n033J1280' ] || { echo "the second copy is not the whole screen"; exit 1; }
# The byte of screen dot (x, y) in a copy starting at $1 with bands of $2 bytes.
dot() { od -An -tu1 -j $(($1 + 4 + ($4 / 10) * $2 + 6 + 6 * $3 + ($4 % 10) / 4)) -N1 print.bin; }
bit() { echo $((3 << (2 * ($1 % 10 % 4)))); }
[ $(( $(dot 0 $area_band 120 65) & $(bit 65) )) -ne 0 ] || { echo "g1's box is missing from the drawing area's copy"; exit 1; }
[ $(( $(dot $area $screen_band 564 10) & $(bit 10) )) -ne 0 ] || { echo "the menu is missing from the whole screen's copy"; exit 1; }
[ $(( $(dot $area $screen_band 120 65) & $(bit 65) )) -ne 0 ] || { echo "g1's box is missing from the whole screen's copy"; exit 1; }
