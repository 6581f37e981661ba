. "$CASE/../../printed.sh"
printed "信号値＝" "端子名＝"
# five value prompts: at 0, 100 and 50, and two at the end of the input
[ "$(pieces | grep -cxF "信号値＝")" = 5 ] || { echo "not five value prompts"; exit 1; }
