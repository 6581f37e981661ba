cmp -s before.txt after.txt || { echo "an ignored click changed the screen"; exit 1; }
