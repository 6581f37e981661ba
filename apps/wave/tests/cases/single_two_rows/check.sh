. "$CASE/../../printed.sh"
printed "端子名＝" "t=100 " "t=200 " "t=50  " "t=150 "
[ "$(pieces | grep -cxF "端子名＝")" = 3 ] || { echo "not three name prompts"; exit 1; }
