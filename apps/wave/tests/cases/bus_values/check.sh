. "$CASE/../../printed.sh"
printed "信号値＝" "端子名＝"
# four value prompts: at 0, 100 and 50, and the one at the end of the input
[ "$(pieces | grep -cxF "信号値＝")" = 4 ] || { echo "not four value prompts"; exit 1; }
