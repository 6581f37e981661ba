# Sourced by the cases' check.sh: printed TEXT... succeeds when every TEXT is
# one whole piece of what the program printed, the output cut at every escape
# sequence and line end and read as UTF-8 (the time readout and the prompts
# come between cursor moves).
pieces() {
  tr '\033' '\n' < .stdout | sed 's/^\[[0-9;>]*[A-Za-z]//' | iconv -f CP932 -t UTF-8
}
printed() {
  local all want
  all=$(pieces)
  for want in "$@"; do
    if ! grep -qxF -- "$want" <<< "$all"; then
      echo "not printed: \"$want\""
      return 1
    fi
  done
}
not_printed() {
  local all want
  all=$(pieces)
  for want in "$@"; do
    if grep -qxF -- "$want" <<< "$all"; then
      echo "printed, but should not be: \"$want\""
      return 1
    fi
  done
}
