. "$CASE/../../printed.sh"
printed "t=0   " "t=20  "
