# Every element of the drawing lies whole inside the drawing area: no dot of
# colour 7 on its frame rows and columns (x 0 and 536, y 0 and 380).
awk 'NR == 1 || NR == 381 { if (index(substr($0, 1, 537), "7")) bad = 1 }
     NR <= 381 { c = substr($0, 1, 1) substr($0, 537, 1); if (index(c, "7")) bad = 1 }
     END { exit bad }' start.txt || { echo "the full adder runs into the edge of the start view"; exit 1; }
