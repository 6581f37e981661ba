/*
 * Checks wire grouping against a plain second implementation, and the removal of signals that have
 * no terminals. Wires are written out as a drawing list, read back and grouped by grpwir, and the
 * resulting slots are turned into wire numbers that can be compared with those of the plain scan.
 * Fixed drawings hold both methods to written results, random ones hold them to each other. The
 * converter's state is global, so it is emptied with inicnv before each use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "netconv.h"
#include "testkit.h"
#include "text.h"

namespace {

// Coordinates are plain ints so that a row can hold values beyond 16 bits, which the converter
// narrows on reading.
struct Wire {
  int x1, y1, x2, y2;
};

// The drawing list (NAME () (WIRE ...)) as the converter reads it back.
lt_var drawing_of(const std::vector<Wire>& wires)
{
  // The empty second item puts the wires third, where grpwir looks for them. The caller must
  // release the returned variable with lt_delvar.
  std::string text = "(d ()(";
  for (const Wire& w : wires) {
    // Four ints of up to 11 characters each make a line of 55 characters at most.
    char line[80];
    std::snprintf(line, sizeof line, "(%d %d %d %d c c ?)", w.x1, w.y1, w.x2, w.y2);
    text += line;
  }
  text += "))\n";
  FILE* fp = open_bytes(text);
  EXPECT_NE(fp, nullptr);
  lt_var v = nullptr;
  lt_newvar(&v);
  lt_read(fp, v);
  tx_close(fp);
  return v;
}

// The table as a plain list of slots, each a list of wire numbers from its
// front, grown by scanning every slot's wires for a shared end point.
std::vector<std::vector<int>> plain_grouping(const std::vector<Wire>& wires)
{
  std::vector<std::vector<int>> slots;
  auto same = [](int a, int b, int c, int d) {
    return static_cast<int16_t>(a) == static_cast<int16_t>(c) &&
           static_cast<int16_t>(b) == static_cast<int16_t>(d);
  };
  auto touches = [&](const std::vector<int>& net, const Wire& w) {
    for (int k : net) {
      const Wire& o = wires[k];
      if (same(o.x1, o.y1, w.x1, w.y1) || same(o.x2, o.y2, w.x1, w.y1) ||
          same(o.x1, o.y1, w.x2, w.y2) || same(o.x2, o.y2, w.x2, w.y2))
        return true;
    }
    return false;
  };
  for (int n = 0; n < static_cast<int>(wires.size()); n++) {
    size_t i = 0;
    while (i < slots.size() && !touches(slots[i], wires[n]))
      i++;
    if (i == slots.size()) {
      slots.push_back({n});
      continue;
    }
    // The newest wire goes to the front, as addnet does it.
    slots[i].insert(slots[i].begin(), n);
    // No two slots share an end point and a wire has two ends, so at most one further slot can
    // touch it and the scan may stop there. Its wires go behind those of the lower slot, as in
    // mrgnet.
    for (size_t j = i + 1; j < slots.size(); j++) {
      if (touches(slots[j], wires[n])) {
        slots[i].insert(slots[i].end(), slots[j].begin(), slots[j].end());
        slots.erase(slots.begin() + j);
        break;
      }
    }
  }
  return slots;
}

std::vector<std::vector<int>> indexed_grouping(const std::vector<Wire>& wires)
{
  inicnv();
  lt_var v = drawing_of(wires);
  lt_cell* d = lt_getvar(v);
  // Nodes hold only the address of a wire's list, so a wire's number is found as the position of
  // that address here. The drawing must live until the slots have been read.
  std::vector<lt_cell*> cells;
  for (lt_cell* p = lt_cxr("dda", d); !lt_isnil(p); p = lt_cdr(p))
    cells.push_back(lt_car(p));
  grpwir(d);
  std::vector<std::vector<int>> slots;
  for (int32_t k : cv_slots()) {
    slots.emplace_back();
    for (cv_node* n = cv.nets[k].head; n != nullptr; n = n->next)
      slots.back().push_back(
          static_cast<int>(std::find(cells.begin(), cells.end(), n->wire) - cells.begin()));
  }
  lt_delvar(&v);
  return slots;
}

using Slots = std::vector<std::vector<int>>;

TEST(NetGrouping, SlotsAndWireOrder)
{
  // In the third row wire 3 meets slot 0 at (10, 0) and slot 2 at (20, 0): it goes in front of
  // wire 0, then wire 2 is appended, giving {3, 0, 2}. In the last row 40000 narrows to 40000 -
  // 65536 = -25536, so the two wires meet.
  struct {
    const char* what;
    std::vector<Wire> wires;
    Slots slots;
  } rows[] = {
      {"end to end", {{0, 0, 10, 0}, {10, 0, 10, 10}}, {{1, 0}}},
      {"end on the middle of a wire", {{0, 0, 20, 0}, {10, 0, 10, 10}}, {{0}, {1}}},
      {"a later wire joins two nets; later slots close up",
       {{0, 0, 10, 0}, {50, 50, 60, 50}, {20, 0, 30, 0}, {10, 0, 20, 0}},
       {{3, 0, 2}, {1}}},
      {"the joining wire goes to the lower slot whichever end touches it",
       {{20, 0, 30, 0}, {0, 0, 10, 0}, {10, 0, 20, 0}},
       {{2, 0, 1}}},
      {"a wire with both ends on one net", {{0, 0, 10, 0}, {0, 0, 10, 0}}, {{1, 0}}},
      {"a wire from a point to itself", {{5, 5, 5, 5}, {5, 5, 9, 9}}, {{1, 0}}},
      {"coordinates compare as 16 bits", {{-1, 0, 40000, 7}, {-25536, 7, 3, 3}}, {{1, 0}}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(plain_grouping(r.wires), r.slots) << r.what;
    EXPECT_EQ(indexed_grouping(r.wires), r.slots) << r.what;
  }
}

TEST(NetGrouping, IndexAgreesWithPlainScanOnRandomDrawings)
{
  // The seed is fixed, so a failing round can be run again.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; round++) {
    int size = 2 + round % 6;  // a small grid makes many shared end points
    std::uniform_int_distribution<int> coord(0, size);
    // Between 1 and 40 wires on a grid of 3 to 8 points a side.
    std::vector<Wire> wires(1 + round % 40);
    for (Wire& w : wires)
      w = {coord(rng), coord(rng), coord(rng), coord(rng)};
    ASSERT_EQ(indexed_grouping(wires), plain_grouping(wires)) << "round " << round;
  }
}

TEST(EmptySignals, DeletedWhereverTheyStandOthersKeepTheirOrder)
{
  inicnv();
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  // Newest first: the list reads -6 5 -4 -3 2 -1, a minus marking an empty one.
  for (const char* name : {"-1", "2", "-3", "-4", "5", "-6"}) {
    cr_signal* s = cr_newsig(c, name);
    if (name[0] != '-')
      cr_connect(s, cr_newter(e, name));
  }
  delemp(c);
  std::vector<std::string> left;
  for (cr_signal* s = c->sigs; s != nullptr; s = s->next)
    left.push_back(s->name);
  EXPECT_EQ(left, (std::vector<std::string>{"5", "2"}));
  // The terminal still points at its signal, now first in the list: kept signals are relinked, not
  // made anew.
  EXPECT_EQ(cr_findter(e, "5")->sig, c->sigs);
  cr_delcir(c);
}

}  // namespace
