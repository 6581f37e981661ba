# One hard copy in print.bin: ESC B CR LF, 40 bands of ESC J, the column
# count 1280 and three bytes a column, then ESC A CR LF CR LF; a screen dot
# is 2 x 2 printer dots, ten rows a band.
band=$((6 + 3 * 1280 + 2))
[ "$(wc -c < print.bin)" -eq $((4 + 40 * band + 6)) ] || { echo "the copy is not one whole screen"; exit 1; }
[ "$(od -An -c -N 10 print.bin | tr -d ' \n')" = '033B\r\n033J1280' ] || { echo "the copy does not start as a whole screen"; exit 1; }
# The byte of screen dot (x, y).
dot() { od -An -tu1 -j $((4 + ($2 / 10) * band + 6 + 6 * $1 + ($2 % 10) / 4)) -N1 print.bin; }
bit() { echo $((3 << (2 * ($1 % 10 % 4)))); }
[ $(( $(dot 45 45) & $(bit 45) )) -ne 0 ] || { echo "the first library symbol is missing from the copy"; exit 1; }
[ $(( $(dot 120 65) & $(bit 65) )) -eq 0 ] || { echo "the copy shows g1, not the library page"; exit 1; }
[ $(( $(dot 564 10) & $(bit 10) )) -ne 0 ] || { echo "the menu is missing from the copy"; exit 1; }
