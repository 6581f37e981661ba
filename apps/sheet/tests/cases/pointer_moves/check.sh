cmp -s before.txt after.txt || { echo "pointer moves changed the screen"; exit 1; }
