cmp -s grid0.txt grid2.txt || { echo "the grid pressed twice leaves the screen changed"; exit 1; }
! cmp -s grid0.txt grid1.txt || { echo "the grid did not show"; exit 1; }
