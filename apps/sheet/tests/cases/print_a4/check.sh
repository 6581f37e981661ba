# The print decodes, one dot a drawing unit: g1's box top (1000-1030, 700) in
# the left region, the wire along y 800 from x 990 to the terminal at 1210
# across both regions, and nothing outside the drawing.
bash "$CASE/../../printdots.sh" a4 printer.out > dots || exit 1
awk '
  $1 == 0 && $3 == 700 && $2 >= 1000 && $2 <= 1030 { top++ }
  $1 == 0 && $3 == 800 && $2 >= 990 && $2 <= 1072 { left++ }
  $1 == 1 && $3 == 800 && $2 >= 1075 && $2 <= 1210 { right++ }
  $2 < 920 || $2 > 1215 || $3 < 690 || $3 > 805 { stray++ }
  END {
    if (top != 31 || left != 83 || right != 136 || stray) {
      print "box top", top, "wire left", left, "wire right", right, "stray", stray + 0; exit 1
    }
  }' dots
