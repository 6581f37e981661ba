# The new library is opened before the others are tested.
set -e
[ -f new.lib ] && [ ! -s new.lib ]
