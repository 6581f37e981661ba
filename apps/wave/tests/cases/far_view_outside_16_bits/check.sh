. "$CASE/../../printed.sh"
printed "t=130304" "t=195454" "t=65154"
not_printed "信号値＝"
