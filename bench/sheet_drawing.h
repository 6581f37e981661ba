// The generated drawings of the qorsheet benchmarks: n elements of the
// three-pin symbol _g3 in rows of 400 over the whole drawing space, each
// joined to the next of its row by a wire between terminals and with a
// second wire from a terminal to a junction; 2n wires in all.
#ifndef QOR_BENCH_SHEET_DRAWING_H
#define QOR_BENCH_SHEET_DRAWING_H

#include <cstdio>
#include <string>

namespace sheet_drawing {

constexpr int per_row = 400;

// The point of element k of n.
inline void position(int k, int n, int& x, int& y)
{
  int rows = n / per_row;
  x = 5 * (k % per_row);
  y = (k / per_row) * (1500 / rows);
}

// The drawing file; with row_names the wires along a row bear the row's name,
// else every wire is unnamed.
inline std::string text(int n, bool row_names)
{
  std::string text = "(big)\n";
  char buf[160];
  for (int k = 0; k < n; k++) {
    int x, y;
    position(k, n, x, y);
    std::snprintf(buf, sizeof buf, "(%d %d g%d _g3 0 p ((%d %d a p)(%d %d b p)(%d %d y p)))\n",
                  x, y, k, x, y, x, y + 4, x + 4, y + 2);
    text += buf;
  }
  text += "()\n";
  for (int k = 0; k < n; k++) {
    int x, y;
    position(k, n, x, y);
    bool last = k % per_row == per_row - 1;
    char name[16] = "?";
    if (row_names)
      std::snprintf(name, sizeof name, "r%d", k / per_row);
    std::snprintf(buf, sizeof buf, "(%d %d %d %d t %c %s)\n", x + 4, y + 2, x + 5, y,
                  last ? 'c' : 't', name);
    text += buf;
    std::snprintf(buf, sizeof buf, "(%d %d %d %d t c ?)\n", x, y + 4, x + 2, y + 8);
    text += buf;
  }
  return text + "()\n()\n";
}

}  // namespace sheet_drawing

#endif
