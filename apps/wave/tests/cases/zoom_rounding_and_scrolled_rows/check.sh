. "$CASE/../../printed.sh"
printed "t=49  " "t=1   " "t=180 "
