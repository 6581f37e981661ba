[ -d half.drw ] || { echo "the folder given as the drawing was replaced"; exit 1; }
