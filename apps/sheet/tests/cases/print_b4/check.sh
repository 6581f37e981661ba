# The print decodes, one dot a drawing unit: the whole drawing lies in the
# middle region, g1's box top (1000-1030, 700) and the wire along y 800 from
# x 990 to the terminal at 1210 included, and nothing outside the drawing.
bash "$CASE/../../printdots.sh" b4 printer.out > all || exit 1
sort -u all > dots
awk '
  $1 == 1 && $3 == 700 && $2 >= 1000 && $2 <= 1030 { top++ }
  $1 == 1 && $3 == 800 && $2 >= 990 && $2 <= 1210 { wire++ }
  $1 != 1 || $2 < 920 || $2 > 1215 || $3 < 690 || $3 > 805 { stray++ }
  END {
    if (top != 31 || wire != 221 || stray) { print "box top", top, "wire", wire, "stray", stray + 0; exit 1 }
  }' dots
