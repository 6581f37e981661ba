# The bundled example's mouse script draws exactly the bundled gates.drw.
cmp -s gates.drw "$CASE/../../../../../examples/gates.drw" || { echo "gates.mouse no longer draws examples/gates.drw"; exit 1; }
