. "$CASE/../../printed.sh"
printed "端子名＝" "t=100 " "t=200 " "t=50  " "t=150 "
