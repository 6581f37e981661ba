// The drawing database: elements and their terminals, wires and junctions,
// filing in the grid, deletion, lookups, the view conversions, the messages.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "testkit.h"

namespace {

// "t" bound to a terminal, "c<count>" to a junction, "-" to nothing.
std::string end_of(const lin* w, int end)
{
  // The end number selects both the terminal and the junction field, so a caller checks one end at
  // a time.
  const ter* t = end == 1 ? w->ter1 : w->ter2;
  const con* c = end == 1 ? w->con1 : w->con2;
  if (t != nullptr && c != nullptr)
    return "both";
  // The terminal must point back to the wire as well, so a plain "t" shows that the binding holds
  // in both directions.
  if (t != nullptr)
    return t->wire == w ? "t" : "t(not back)";
  // The count is in wire ends, not wires: a wire of length 0 on a free point gives "c2".
  if (c != nullptr)
    return "c" + std::to_string(c->count);
  return "-";
}

// A junction keeps the wires that start at it and those that end at it on separate lists, linked
// through next1 and next2. Passing the link as a member pointer lets one walk serve both.
bool on_list(const lin* head, const lin* w, lin* lin::*nx)
{
  for (const lin* p = head; p != nullptr; p = p->*nx)
    if (p == w)
      return true;
  return false;
}

std::string terminal_names(const ele* e)
{
  std::string s;
  for (const ter* t = e->ters; t != nullptr; t = t->nxtele)
    s += t->name + " ";
  return s;
}

TEST_F(Sheet, OrientationsPlaceTerminals)
{
  // The two offsets differ in size and neither is 0, so the eight orientations give eight
  // different points. Orientation 1 turns (3, 7) into (7, -3), hence (107, 97). The orientation is
  // taken modulo 8 with a non-negative result, so 13 and -3 both place the pin as 5 does.
  sy_symbol* s = put_symbol(0, "(t () () ((q 3 7 p)))");
  struct {
    int16_t orient;
    int16_t x, y;
  } rows[] = {
      {0, 103, 107}, {1, 107, 97}, {2, 97, 93},  {3, 93, 103}, {4, 97, 107},
      {5, 93, 97},   {6, 103, 93}, {7, 107, 103}, {13, 93, 97}, {-3, 93, 97},
  };
  for (const auto& r : rows) {
    ele* e = newele(100, 100, s, r.orient, 'p');
    ASSERT_NE(e->ters, nullptr);
    EXPECT_EQ(e->ters->x, r.x) << r.orient;
    EXPECT_EQ(e->ters->y, r.y) << r.orient;
    // The element keeps the orientation as it was given: 13 and -3 are not reduced to 5.
    EXPECT_EQ(e->orient, r.orient);
    EXPECT_EQ(fndter(r.x, r.y), e->ters);
    // Orientations 5, 13 and -3 share the point (93, 97); deleting the element leaves one terminal
    // at a time for the lookup above.
    delele(e);
  }
  // Orientations 5 and 7 both exchange the axes, so an offset along x alone ends up in y, with
  // opposite signs: 100 - 10 and 100 + 10.
  sy_symbol* pin10 = put_symbol(1, "(u () () ((q 10 0 p)))");
  ele* e5 = newele(100, 100, pin10, 5, 'p');
  ele* e7 = newele(100, 100, pin10, 7, 'p');
  EXPECT_EQ(e5->ters->y, 90);
  EXPECT_EQ(e7->ters->y, 110);
}

TEST_F(Sheet, TerminalPolarityOrderAndSymbol)
{
  // Pin b has the opposite polarity to its neighbours, so an element of polarity 'n' must flip
  // each pin and not set them all alike: "pnp" becomes "npn".
  sy_symbol* s = put_symbol(0, "(g () () ((a 0 10 p) (b 0 30 n) (y 40 20 p)))");
  struct {
    char palette;
    const char* pols;  // of a, b, y
  } rows[] = {{'p', "pnp"}, {'n', "npn"}};
  for (const auto& r : rows) {
    s->polarity = r.palette;
    ele* e = newele(100, 200, s, 0, r.palette);
    EXPECT_EQ(terminal_names(e), "a b y ");
    std::string pols;
    for (const ter* t = e->ters; t != nullptr; t = t->nxtele)
      pols += t->pol;
    EXPECT_EQ(pols, r.pols) << r.palette;
    EXPECT_EQ(e->sym, s);
    EXPECT_EQ(e->symnam, "g");
    EXPECT_EQ(e->instance, "?");
    EXPECT_EQ(e->pol, r.palette);
  }
  // The element's list is the reverse of the symbol's pin list.
  EXPECT_STREQ(s->pins->name, "y");

  // Without pins the terminal list is null, yet the element is still filed and found at its own
  // position.
  ele* bare = newele(10, 10, put_symbol(1, "(nopins () () ())"), 0, 'p');
  EXPECT_EQ(bare->ters, nullptr);
  EXPECT_EQ(fndele(10, 10), bare);
}

TEST_F(Sheet, WireEndsBindWhatLiesAtTheirPoints)
{
  sy_symbol* s = put_symbol(0, "(pin () () ((q 0 0 p)))");
  struct {
    const char* what;
    std::function<void()> setup;
    int16_t x1, y1, x2, y2;
    const char* end1;
    const char* end2;
    int junctions;
  } rows[] = {
      {"free to free", [] {}, 10, 10, 50, 10, "c1", "c1", 2},
      {"terminal to free", [&] { newele(10, 10, s, 0, 'p'); }, 10, 10, 50, 10, "t", "c1", 1},
      {"free to a junction of two", [] { newlin(50, 10, 50, 50); newlin(50, 10, 90, 10); }, 10,
       10, 50, 10, "c1", "c3", 4},
      {"terminal and junction at one point",
       [&] {
         // The wire comes first so that its junction already exists when the terminal arrives at
         // the same point. In the other order the wire would bind to the terminal, as in the last
         // row.
         newlin(10, 10, 10, 90);
         newele(10, 10, s, 0, 'p');
       },
       10, 10, 50, 10, "-", "c1", 3},
      {"length 0 on a free point", [] {}, 30, 30, 30, 30, "c2", "c2", 1},
      {"terminal that holds a wire", [&] { newele(10, 10, s, 0, 'p'); newlin(10, 10, 10, 90); },
       50, 10, 10, 10, "c1", "c1", 3},
  };
  for (const auto& r : rows) {
    r.setup();
    lin* w = newlin(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(end_of(w, 1), r.end1) << r.what;
    EXPECT_EQ(end_of(w, 2), r.end2) << r.what;
    // An end without a junction passes; otherwise the wire must stand on the list that matches its
    // end number.
    EXPECT_TRUE(w->con1 == nullptr || on_list(w->con1->ends1, w, &lin::next1)) << r.what;
    EXPECT_TRUE(w->con2 == nullptr || on_list(w->con2->ends2, w, &lin::next2)) << r.what;
    EXPECT_EQ(w->name, "?");
    EXPECT_EQ(count_grid().cons, r.junctions) << r.what;
    // Each row counts the junctions of the whole grid, so nothing may remain from the row before.
    delall();
    EXPECT_EQ(count_grid().cons, 0) << r.what;
  }
}

TEST_F(Sheet, DeletionKeepsWireEndsOnJunctions)
{
  sy_symbol* s = put_symbol(0, "(pin () () ((q 0 0 p) (r 40 0 p)))");
  ele* e = newele(100, 100, s, 0, 'p');
  lin* w = newlin(140, 100, 200, 100);
  lin* loop = newlin(100, 100, 100, 100);  // both ends on terminal q
  ASSERT_EQ(end_of(w, 1), "t");
  ASSERT_EQ(end_of(loop, 1) + end_of(loop, 2), "tt");
  delele(e);
  EXPECT_EQ(end_of(w, 1), "c1");
  EXPECT_EQ(w->con1->x, 140);
  EXPECT_EQ(end_of(w, 2), "c1");
  EXPECT_EQ(end_of(loop, 1), "c2");
  EXPECT_EQ(loop->con1, loop->con2);
  grid_count n = count_grid();
  EXPECT_EQ(n.eles + n.ters, 0);
  // One junction each at (140, 100), (200, 100) and (100, 100); both ends of the loop share the
  // last.
  EXPECT_EQ(n.cons, 3);

  // A terminal whose point holds a junction already (a second wire met the
  // terminal there): its wire's end joins that junction, no second one.
  ele* g = newele(600, 100, s, 0, 'p');
  // The order matters: the first wire takes the free terminal, and the second finds it occupied
  // and gets a junction at the same point.
  lin* first = newlin(600, 100, 600, 200);
  lin* second = newlin(540, 100, 600, 100);
  ASSERT_EQ(end_of(first, 1), "t");
  ASSERT_EQ(end_of(second, 2), "c1");
  delele(g);
  EXPECT_EQ(first->con1, second->con2);
  EXPECT_EQ(end_of(first, 1), "c2");
  EXPECT_EQ(count_grid().cons, 3 + 3);
  dellin(first);
  dellin(second);

  // Two wires at a junction: the first deletion leaves it with one end, the
  // second removes it.
  lin* a = newlin(300, 300, 400, 300);
  // Wire a arrives with its second end and b leaves with its first, so they stand on different
  // lists of the junction. Deleting a therefore empties ends2 and leaves b on ends1.
  lin* b = newlin(400, 300, 400, 400);
  con* j = fndcon(400, 300);
  ASSERT_EQ(j->count, 2);
  dellin(a);
  EXPECT_EQ(fndcon(400, 300), j);
  EXPECT_EQ(j->count, 1);
  EXPECT_EQ(j->ends1, b);
  EXPECT_EQ(j->ends2, nullptr);
  dellin(b);
  EXPECT_EQ(fndcon(400, 300), nullptr);

  // A wire on a terminal: the terminal is free again.
  ele* f = newele(500, 500, s, 0, 'p');
  dellin(newlin(500, 500, 500, 600));
  EXPECT_EQ(fndter(500, 500)->wire, nullptr);
  // The three junctions are those of w and loop, still in the drawing; the one at (500, 600) went
  // with its wire.
  EXPECT_EQ(count_grid().cons, 3);
  delele(f);
  delall();
  n = count_grid();
  EXPECT_EQ(n.eles + n.lins + n.cons + n.ters, 0);
}

TEST_F(Sheet, FilingByPositionMidpointAndClamp)
{
  struct {
    int16_t x, y;
    int16_t i, j;
  } cells[] = {
      {0, 0, 0, 0},          {178, 126, 0, 0},      {179, 127, 1, 1},   {2147, 1523, 11, 11},
      {-500, 3000, 0, 11},   {30000, -30000, 11, 0}, {-32768, 32767, 0, 11},
  };
  for (const auto& c : cells) {
    int16_t i, j;
    sh_cell(c.x, c.y, i, j);
    EXPECT_EQ(i, c.i) << c.x << "," << c.y;
    EXPECT_EQ(j, c.j) << c.x << "," << c.y;
    ter* t = makter(c.x, c.y, "t", 'p', lt_nil);
    con* k = makcon(c.x, c.y);
    addter(t);
    addcon(k);
    EXPECT_EQ(sh.grid[c.i][c.j].ters, t);
    EXPECT_EQ(fndter(c.x, c.y), t);
    EXPECT_EQ(fndcon(c.x, c.y), k);
    // Removal only takes a record out of the grid; the record still exists and is deleted below.
    remter(t);
    remcon(k);
    EXPECT_EQ(fndter(c.x, c.y), nullptr);
    EXPECT_EQ(sh.grid[c.i][c.j].ters, nullptr);
    delete t;
    delete k;
  }

  // A wire is filed by its midpoint, not by its ends.
  lin* w = maklin(170, 10, 200, 10, "?", lt_nil);
  addlin(w);
  EXPECT_EQ(sh.grid[1][0].lins, w);
  EXPECT_EQ(fndlin(170, 10, 200, 10), w);
  // The lookup respects the order of the ends, so the same wire given backwards is not found.
  EXPECT_EQ(fndlin(200, 10, 170, 10), nullptr);
  remlin(w);
  EXPECT_EQ(sh.grid[1][0].lins, nullptr);
  delete w;
  // The ends add up to 65534 in x, more than 16 bits hold, so the midpoint needs wider arithmetic.
  // In y the sum is -1, which halves to 0 and gives row 0.
  lin* wide = newlin(32767, 32767, 32767, -32768);
  EXPECT_EQ(sh.grid[11][0].lins, wide);

  // Later filings stand nearer the head; a lookup finds the latest.
  ter* t1 = makter(5, 5, "first", 'p', lt_nil);
  ter* t2 = makter(5, 5, "second", 'p', lt_nil);
  addter(t1);
  addter(t2);
  EXPECT_EQ(fndter(5, 5), t2);
  remter(t2);
  EXPECT_EQ(fndter(5, 5), t1);
  remter(t2);  // not filed any more: nothing changes
  EXPECT_EQ(sh.grid[0][0].ters, t1);
  remter(t1);
  delete t1;
  delete t2;
}

TEST_F(Sheet, SymbolLookupTakesTheLowerIndex)
{
  sy_symbol* first = put_symbol(3, "(and2 () () ())");
  put_symbol(7, "(and2 () () ())");
  EXPECT_EQ(fndsym("and2"), first);
  EXPECT_EQ(fndsym("and"), nullptr);
  // An unknown symbol name still makes an element, with a null symbol.
  ele* e = makele(1, 2, "U1", "missing", 0, 'p', lt_nil);
  EXPECT_EQ(e->sym, nullptr);
  delete e;
}

TEST_F(Sheet, ViewConversionsTruncateTowardZero)
{
  struct {
    int16_t ox, oy, n;
    int32_t in;
    int16_t (*f)(int32_t);
    int16_t out;
  } rows[] = {
      {5, 5, 3, 895, scrx, 0},  {5, 5, 3, 0, drwx, 895},   {5, 5, 3, 890, scrx, -5},
      {5, 5, 2, 894, scrx, -1}, {0, 0, 1, 31, drwx, 10},   {0, 0, 1, 10, scrx, 30},
      {5, 5, 3, 635, scry, 0},  {5, 5, 2, 300, drwy, 835}, {0, 0, 1, 32767, scrx, 32767},
      {11, 11, 1, -32768, scry, -32768},
  };
  // The conversions read the origin and zoom from the shared state, so these must be set before
  // each call. At n 2, 894 lies one unit left of the origin 895: 3 * -1 / 2 truncates to -1, where
  // rounding down would give -2.
  for (const auto& r : rows) {
    sh.ox = r.ox;
    sh.oy = r.oy;
    sh.n = r.n;
    EXPECT_EQ(r.f(r.in), r.out) << r.in << " at n " << r.n;
  }
  // Pin offsets on the screen: s(d) = 3d / n, turned like terminals.
  sh.n = 2;
  // At n 2 the offset 5 scales to 15 / 2 = 7 and 1 to 3 / 2 = 1. Orientation 1 turns (5, 1) into
  // (1, -5), which gives 101 and 93.
  EXPECT_EQ(terscx(100, 100, 5, 1, 0), 107);
  EXPECT_EQ(terscy(100, 100, 5, 1, 0), 101);
  EXPECT_EQ(terscx(100, 100, 5, 1, 1), 101);
  EXPECT_EQ(terscy(100, 100, 5, 1, 1), 93);
  EXPECT_EQ(terscx(100, 100, -5, 1, 4), 107);
  sh.n = 3;
  // The symbol scale does not follow the zoom by itself; it is recomputed here as 3 / n.
  zomscl();
  EXPECT_DOUBLE_EQ(sy_scale, 1.0);
}

TEST(SheetMessages, KeyedTextsAndTheOutOfMemoryEnd)
{
  // The messages are compared as raw bytes of the child's output. A key without a text prints the
  // key itself followed by " : ?".
  child_result r = run_child([] {
    errdrw("edtlin");
    errdrw("inplib 2");
    errdrw("nokey");
  });
  EXPECT_EQ(r.out,
            "\x82\xb1\x82\xcc\x92\x5b\x8e\x71\x82\xcd\x8a\xf9\x82\xc9\x90\x4d\x8d\x86\x90\xfc"
            "\x82\xc6\x8c\x8b\x82\xce\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x44\n"
            "\x83\x56\x83\x93\x83\x7b\x83\x8b\x82\xcc\x90\x94\x82\xaa\x91\xbd\x82\xb7\x82\xac"
            "\x82\xdc\x82\xb7\x81\x44 210 \x88\xc8\x89\xba\x82\xc9\x82\xb5\x82\xc4\x82\xad"
            "\x82\xbe\x82\xb3\x82\xa2\x81\x44\n"
            "nokey : ?\n");
  // errmem ends the process, so it needs a child of its own; its text goes to the error stream,
  // not to the output.
  child_result m = run_child([] { errmem(); });
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err, "\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x44");
}

}  // namespace

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// The address space the process holds already: what earlier tests mapped
// (fonts, screens) must not eat into the room the limit leaves.
rlim_t address_space_in_use()
{
  // The first field of statm is the total size in pages. If it cannot be read the result is 0, and
  // the limit then allows only the fixed room.
  long pages = 0;
  if (FILE* fp = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(fp, "%ld", &pages) != 1)
      pages = 0;
    std::fclose(fp);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}
#endif

TEST(SheetMemory, RunningOutEndsWithTheEditorsMessage)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not fail softly";
#else
  // The limit applies to the whole process, so it is set in a child and the other tests keep their
  // memory.
  child_result r = run_child([] {
    lt_init();
    sh_init();
    // This leaves 256 MiB beyond what is already mapped.
    rlim_t room = address_space_in_use() + (256u << 20);
    rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    // The loop has no exit of its own: the child ends when an allocation fails. The low 16 bits of
    // k go to x and the rest to y, so starting points do not repeat; k = 65536 gives (0, 1).
    for (int k = 0;; k++)
      newlin(static_cast<int16_t>(k), static_cast<int16_t>(k >> 16), 0, 0);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x44");
#endif
}

}  // namespace
