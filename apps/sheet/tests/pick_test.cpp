// Picking: every search and rule, their thresholds and ties, on small
// fixtures in one table.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "pick.h"

namespace {

// x2 and y2 matter only for a wire; their defaults let the point kinds be listed with three
// values.
struct rec {
  char kind;  // 'e' element, 't' terminal, 'c' junction, 'w' wire
  int16_t x1, y1, x2 = 0, y2 = 0;
};

// want is a position in recs, so reordering a row's records changes its meaning. d is a squared
// distance; with nothing picked it is PK_FAR, or PK_NONE for op T.
struct pick_case {
  const char* what;
  std::vector<rec> recs;  // filed in this order
  char op;  // e t c w: the searches; L nrselin, T nrstrc, A nrsany
  int16_t px, py;
  int want;  // index of the record picked, -1 for none
  int64_t d;
};

// Distances are squared: from (500, 500) a terminal at (504, 500) gives 16 and is taken, one at
// (504, 501) gives 17 and is not. In the column tie both elements lie 10 from x 179, and the one
// filed second wins by its lower column. A wire 31 away expects 960 instead of 961 because the
// scaled arithmetic truncates.
const pick_case cases[] = {
    {"nothing near: element", {{'e', 2000, 1500}}, 'e', 10, 10, -1, PK_FAR},
    {"nothing: terminal", {}, 't', 10, 10, -1, PK_FAR},
    {"nothing: junction", {}, 'c', 10, 10, -1, PK_FAR},
    {"nothing: wire", {}, 'w', 10, 10, -1, PK_FAR},
    {"nothing: element or wire", {}, 'L', 10, 10, -1, PK_FAR},
    {"nothing: terminal or junction", {}, 'T', 10, 10, -1, PK_NONE},
    {"nothing: any", {}, 'A', 10, 10, -1, PK_FAR},
    {"element at any distance", {{'e', 300, 200}}, 'e', 10, 10, 0, 290 * 290 + 190 * 190},

    {"before end 1", {{'w', 10, 10, 300, 10}}, 'w', 5, 13, 0, 34},
    {"beyond end 2", {{'w', 800, 0, 1000, 0}}, 'w', 1200, 0, 0, 40000},
    {"beside, no scaling", {{'w', 0, 0, 1000, 0}}, 'w', 500, 7, 0, 49},
    {"beside, scaled once", {{'w', 0, 0, 1000, 0}}, 'w', 500, 30, 0, 900},
    {"beside, scaled, truncated", {{'w', 0, 0, 1000, 0}}, 'w', 500, 31, 0, 960},
    {"beside a vertical wire", {{'w', 100, 100, 100, 1100}}, 'w', 140, 600, 0, 1600},
    {"length 0", {{'w', 50, 50, 50, 50}}, 'w', 53, 54, 0, 25},

    {"tie across columns: lower column", {{'e', 189, 50}, {'e', 169, 50}}, 'e', 179, 50, 1, 100},
    {"tie across rows: lower row", {{'e', 60, 137}, {'e', 60, 117}}, 'e', 60, 127, 1, 100},
    {"tie in a cell: filed later", {{'e', 50, 50}, {'e', 70, 50}}, 'e', 60, 50, 1, 100},
    {"tie of wires in a cell: filed later",
     {{'w', 40, 40, 80, 40}, {'w', 40, 60, 80, 60}}, 'w', 60, 50, 1, 100},
    {"strictly nearer replaces", {{'e', 70, 50}, {'e', 61, 50}}, 'e', 60, 50, 1, 1},

    {"junction 9 beats terminal 16", {{'t', 504, 500}, {'c', 503, 500}}, 'T', 500, 500, 1, 9},
    {"terminal wins a tie", {{'t', 503, 500}, {'c', 500, 503}}, 'T', 500, 500, 0, 9},
    {"terminal at 16", {{'t', 504, 500}}, 'T', 500, 500, 0, 16},
    {"terminal at 17 is too far", {{'t', 504, 501}}, 'T', 500, 500, -1, PK_NONE},
    {"both at 25: neither", {{'t', 505, 500}, {'c', 500, 505}}, 'T', 500, 500, -1, PK_NONE},
    {"junction at 16 behind a far terminal", {{'t', 510, 500}, {'c', 500, 504}}, 'T', 500, 500, 1,
     16},

    {"element and wire at 25: element",
     {{'e', 505, 500}, {'w', 400, 505, 600, 505}}, 'L', 500, 500, 0, 25},
    {"wire nearer than element", {{'e', 505, 500}, {'w', 400, 504, 600, 504}}, 'L', 500, 500, 1,
     16},

    {"junction within 36 beats a nearer wire",
     {{'e', 507, 501}, {'w', 400, 501, 600, 501}, {'c', 506, 500}}, 'A', 500, 500, 2, 36},
    {"farther wire beats element when the junction is past 36",
     {{'e', 507, 501}, {'w', 400, 510, 600, 510}, {'c', 506, 502}}, 'A', 500, 500, 1, 100},
    {"junction at 37: the wire", {{'e', 507, 501}, {'w', 400, 501, 600, 501}, {'c', 506, 501}},
     'A', 500, 500, 1, 1},
    {"element wins when nothing is strictly nearer",
     {{'e', 505, 500}, {'w', 400, 505, 600, 505}, {'c', 500, 505}}, 'A', 500, 500, 0, 25},
    {"only a wire", {{'w', 400, 510, 600, 510}}, 'A', 500, 500, 0, 100},

    // Coordinates no drawing space holds: no overflow, no division by zero.
    {"far short wire: scaled length 0", {{'w', 0, -5000, 10, -5000}}, 'w', 5, 250, 0, 27562500},
    {"corner to corner", {{'w', -32768, -32768, 32767, 32767}}, 'w', 357, -32768, -1, PK_FAR},
    {"far element", {{'e', -32768, -32768}}, 'e', 357, 253, -1, PK_FAR},
};

TEST_F(Sheet, PickingDistancesThresholdsAndTies)
{
  for (const pick_case& c : cases) {
    // Holds the records in the order of recs, so that want can index it; void pointers let the
    // four kinds share one list.
    std::vector<void*> made;
    for (const rec& r : c.recs) {
      switch (r.kind) {
      case 'e': {
        ele* e = makele(r.x1, r.y1, "?", "x", 0, 'p', lt_nil);
        addele(e);
        made.push_back(e);
        break;
      }
      case 't': {
        ter* t = makter(r.x1, r.y1, "t", 'p', lt_nil);
        addter(t);
        made.push_back(t);
        break;
      }
      case 'c': {
        made.push_back(newcon(r.x1, r.y1));
        break;
      }
      default: {
        lin* w = maklin(r.x1, r.y1, r.x2, r.y2, "?", lt_nil);
        addlin(w);
        made.push_back(w);
      }
      }
    }
    void* got = nullptr;
    // No squared distance is negative, so a search that fails to set d shows up in the comparison
    // below.
    int64_t d = -1;
    int set = 0;
    ele* e = nullptr;
    lin* w = nullptr;
    ter* t = nullptr;
    con* j = nullptr;
    // The single searches return the record and set d by reference; the combined ones return the
    // distance and hand the record back through the pointer of its kind.
    switch (c.op) {
    case 'e': got = nrsele(c.px, c.py, d); break;
    case 't': got = nrster(c.px, c.py, d); break;
    case 'c': got = nrscon(c.px, c.py, d); break;
    case 'w': got = nrslin(c.px, c.py, d); break;
    case 'L': d = nrselin(c.px, c.py, e, w); break;
    case 'T': d = nrstrc(c.px, c.py, t, j); break;
    default: d = nrsany(c.px, c.py, e, w, j);
    }
    // After a single search these four are still null and got keeps its result. After a combined
    // search the one that was set becomes got.
    for (void* p : {static_cast<void*>(e), static_cast<void*>(w), static_cast<void*>(t),
                    static_cast<void*>(j)}) {
      if (p != nullptr) {
        got = p;
        set++;
      }
    }
    // Zero is allowed, for the single searches and for a combined search that finds nothing; two
    // would mean an ambiguous pick.
    EXPECT_LE(set, 1) << c.what;
    EXPECT_EQ(got, c.want < 0 ? nullptr : made[static_cast<size_t>(c.want)]) << c.what;
    EXPECT_EQ(d, c.d) << c.what;
    // Loose records: sh_free's walks would miss the terminals of no element.
    for (auto& column : sh.grid) {
      for (par& cell : column) {
        // Takes the head anew each time, because remter must unlink the record before it is freed
        // and its next pointer is gone afterwards.
        while (cell.ters != nullptr) {
          ter* x = cell.ters;
          remter(x);
          delete x;
        }
        while (cell.cons != nullptr) {
          con* x = cell.cons;
          remcon(x);
          delete x;
        }
      }
    }
    // The next case needs an empty grid, as a leftover record could be the nearest one there.
    delall();
  }
}

// The point searches against a plain walk of the 3 x 3 cells in search order,
// on crowded points with many ties, inside and outside the drawing space.
TEST_F(Sheet, PointSearchesMatchThePlainWalk)
{
  // The fixed seed repeats the same points from run to run, so a mismatch can be reproduced.
  std::mt19937 random(11);
  // Junctions use steps of 10 and the searched points steps of 5, which makes ties common: x 5 is
  // equally far from 0 and 10. Junctions span -300 to 2300 by -200 to 1700, well within int16_t.
  std::uniform_int_distribution<int> xs(-30, 230), ys(-20, 170);
  for (int k = 0; k < 600; k++)
    addcon(makcon(static_cast<int16_t>(10 * xs(random)), static_cast<int16_t>(10 * ys(random))));
  for (int k = 0; k < 300; k++) {
    int16_t x = static_cast<int16_t>(5 * xs(random)), y = static_cast<int16_t>(5 * ys(random));
    int64_t d;
    con* got = nrscon(x, y, d);
    int16_t c, r;
    sh_cell(x, y, c, r);
    int64_t best = PK_FAR;
    con* want = nullptr;
    // Clipping keeps the indices within 0 to 11: a point in column 0 walks columns 0 and 1 only.
    for (int i = std::max(c - 1, 0); i <= std::min(c + 1, 11); i++)
      for (int j = std::max(r - 1, 0); j <= std::min(r + 1, 11); j++)
        for (con* p = sh.grid[i][j].cons; p != nullptr; p = p->next) {
          // Widening one operand makes the product 64 bits wide; a difference of 65535 squared
          // would not fit in 32.
          int64_t e = (int64_t{p->x} - x) * (p->x - x) + (int64_t{p->y} - y) * (p->y - y);
          // Strictly less keeps the first junction met on a tie, so the loop order, columns
          // outside and rows inside, is part of the expected result.
          if (e < best) {
            best = e;
            want = p;
          }
        }
    // Compares the record itself, so a search that finds the right distance but breaks a tie
    // differently still fails.
    EXPECT_EQ(got, want) << x << "," << y;
    EXPECT_EQ(d, best) << x << "," << y;
  }
}

}  // namespace
