# The printer's bytes: the chart (rows down to "d", only colours with bit 0,
# bus rows as outlines), then the whole screen as shown.
gunzip -c "$CASE/printer.gz" | cmp - printer
