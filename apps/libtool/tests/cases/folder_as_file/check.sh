# A folder does not open as a file: the new library is created, then left empty.
set -e
[ -f new.lib ] && [ ! -s new.lib ]
