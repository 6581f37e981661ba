// Records, their list orders and the operations on them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "circuit.h"
#include "run.h"

namespace {

// Calls the record operations directly and compares the resulting lists by pointer or by name. A
// terminal stands in two lists at once, its element's through next, kept by name, and its signal's
// through signext, newest first; much of what is tested is that an operation on one leaves the
// other whole. Circuits, elements, signals and types go to the front of their lists, and types are
// shared between circuits. The lists are global, so the fixture resets them around each test,
// while cases that end the process or check its output run in a child.
class Records : public testing::Test {
 protected:
  void SetUp() override { fresh_libraries(); }
  void TearDown() override { fresh_libraries(); }
};

// Pointers rather than names, so that terminals with equal names can be told apart.
std::vector<cr_terminal*> element_order(cr_element* e)
{
  std::vector<cr_terminal*> v;
  for (cr_terminal* t = e->ters; t; t = t->next)
    v.push_back(t);
  return v;
}

// Follows signext; next would lead through the terminals of the owning element instead.
std::vector<cr_terminal*> signal_order(cr_signal* s)
{
  std::vector<cr_terminal*> v;
  for (cr_terminal* t = s->ters; t; t = t->signext)
    v.push_back(t);
  return v;
}

std::vector<std::string> names(const std::vector<cr_terminal*>& v)
{
  std::vector<std::string> n;
  for (cr_terminal* t : v)
    n.push_back(t->name);
  return n;
}

TEST_F(Records, TerminalsInUnsignedByteOrderEqualNamesBehind)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* b1 = cr_newter(e, "b");
  cr_terminal* a1 = cr_newter(e, "a");
  cr_terminal* b2 = cr_newter(e, "b");
  cr_terminal* a2 = cr_newter(e, "a");
  // Made as b, a, b, a: a name goes behind those equal to it, so both pairs keep their creation
  // order.
  EXPECT_EQ(element_order(e), (std::vector<cr_terminal*>{a1, a2, b1, b2}));
  for (cr_terminal* t : element_order(e)) {
    EXPECT_EQ(t->owner, e);
    EXPECT_EQ(t->sig, nullptr);
  }

  cr_element* f = cr_newele(c, "f", "t");
  // The bytes of 信号 lie above 0x7F. Compared as signed characters they would be negative and sort
  // before the letters instead of after "~".
  for (const char* n : {"z", "信号", "B", "a", "A0", "~", ""})
    cr_newter(f, n);
  EXPECT_EQ(names(element_order(f)),
            (std::vector<std::string>{"", "A0", "B", "a", "z", "~", "信号"}));
}

// The plain insertion on a list of names: past the head while the next
// name is not above the new one, whatever order the list is in.
void plain_insert(std::vector<std::string>& list, const std::string& name)
{
  // In an unordered list the walk stops at the first higher name: "d" put into b, m, c gives b, d,
  // m, c, although c is lower than d.
  auto le = [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) <= 0; };
  if (list.empty() || !le(list[0], name)) {
    list.insert(list.begin(), name);
    return;
  }
  size_t at = 0;
  while (at + 1 < list.size() && le(list[at + 1], name))
    at++;
  list.insert(list.begin() + static_cast<long>(at) + 1, name);
}

// Random names with many repeats (Shift-JIS ones and names sharing long
// heads among them), in numbers that make the library keep an index: the
// order is that of the plain insertion, equal names in creation order, also
// after terminals are deleted and renamed between the insertions.
TEST_F(Records, ManyTerminalsLandWhereThePlainInsertionPutsThem)
{
  const char* stems[] = {"a", "b", "long_common_head_", "long_common_head", "信号", "z~", ""};
  // A fixed seed keeps the sequence of names, deletions and renames the same in each run.
  uint32_t x = 99;
  auto rnd = [&x](uint32_t n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  };
  auto random_name = [&]() {
    std::string n = stems[rnd(7)];
    n += std::to_string(rnd(300));
    return n;
  };
  cr_circuit* c = cr_newcir("c");
  // Round 0 only inserts, round 1 also deletes and round 2 also renames, so a failure shows by its
  // round which operation upset the order.
  for (int round = 0; round < 3; round++) {
    cr_element* e = cr_newele(c, "e", "t");
    std::vector<std::string> want;
    std::vector<cr_terminal*> made;
    for (int i = 0; i < 3000; i++) {
      std::string n = random_name();
      made.push_back(cr_newter(e, n.c_str()));
      plain_insert(want, n);
      // True at i = 499, 999 and so on up to 2999, six times in a round.
      if (round > 0 && i % 500 == 499) {
        // Round 1 deletes one; round 2 renames one, which leaves the list
        // out of order for the plain insertion to walk as it stands.
        cr_terminal* t = made[rnd(static_cast<uint32_t>(made.size()))];
        // The position must be taken before the operation, by pointer: a name could match several
        // entries of want, and after cr_delter the terminal is no longer in the list.
        std::vector<cr_terminal*> now = element_order(e);
        size_t at = static_cast<size_t>(std::find(now.begin(), now.end(), t) - now.begin());
        if (round == 1) {
          cr_delter(e, t);
          want.erase(want.begin() + static_cast<long>(at));
          made.erase(std::find(made.begin(), made.end(), t));
        } else {
          // The record keeps its place under the new name, so want changes at the same index and
          // is not sorted again.
          cr_renter(t, "m");
          want[at] = "m";
        }
      }
    }
    ASSERT_EQ(names(element_order(e)), want) << round;
    // Equal names keep their creation order.
    std::vector<cr_terminal*> order = element_order(e);
    // In round 0 made holds the terminals in creation order, so comparing positions in it compares
    // their age.
    for (size_t i = 0; round == 0 && i + 1 < order.size(); i++) {
      if (std::strcmp(order[i]->name, order[i + 1]->name) == 0) {
        ASSERT_LT(std::find(made.begin(), made.end(), order[i]), std::find(made.begin(), made.end(), order[i + 1]));
      }
    }
    // Takes the element away with its 3000 terminals before the next round makes another "e".
    cr_delele(c, e);
  }
}

TEST_F(Records, ElementsSignalsAndCircuitsNewestFirstTypesShared)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e1 = cr_newele(c, "x", "and");
  cr_element* e2 = cr_newele(c, "y", "or");
  cr_element* e3 = cr_newele(c, "x", "and");
  EXPECT_EQ(c->eles, e3);
  EXPECT_EQ(e3->next, e2);
  EXPECT_EQ(e2->next, e1);
  EXPECT_EQ(e1->next, nullptr);
  // The second "and" reuses the type made for e1. The type list therefore holds two records, "or"
  // in front of "and".
  EXPECT_EQ(e1->type, e3->type);
  EXPECT_STREQ(cr_typlist->name, "or");
  EXPECT_EQ(cr_typlist->next, e1->type);
  EXPECT_EQ(cr_findele(c, "x"), e3);  // the first in list order
  EXPECT_EQ(cr_isele(c, "z"), 0);

  cr_signal* s1 = cr_newsig(c, "s");
  cr_signal* s2 = cr_newsig(c, "s");
  EXPECT_EQ(c->sigs, s2);
  EXPECT_EQ(s2->next, s1);
  EXPECT_EQ(cr_findsig(c, "s"), s2);

  cr_circuit* d = cr_newcir("d");
  EXPECT_EQ(cr_cirlist, d);
  EXPECT_EQ(d->next, c);
  // Types belong to no circuit: an element of d gets the record that c already uses.
  EXPECT_EQ(cr_newele(d, "z", "or")->type, e2->type);
  EXPECT_EQ(cr_findcir("c"), c);
  EXPECT_EQ(cr_iscir("e"), 0);
  EXPECT_EQ(cr_istyp("and"), 1);
  // Null until the circuit has an element that bears its own name.
  EXPECT_EQ(cr_findself(c), nullptr);
  cr_element* self = cr_newele(c, "c", "c");
  EXPECT_EQ(cr_findself(c), self);
}

TEST_F(Records, ConnectMovesTheTerminalAndKeepsItOnce)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* a = cr_newter(e, "a");
  cr_terminal* b = cr_newter(e, "b");
  cr_signal* s = cr_newsig(c, "s");
  cr_signal* r = cr_newsig(c, "r");
  cr_connect(s, a);
  cr_connect(s, b);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{b, a}));  // newest first
  // Connecting to another signal takes the terminal off the old one first, without a call to
  // cr_disconnect.
  cr_connect(r, a);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{b}));
  EXPECT_EQ(signal_order(r), (std::vector<cr_terminal*>{a}));
  EXPECT_EQ(a->sig, r);
  // Now s is a, b. Connecting b again, though it is already on s, moves it to the front and gives
  // b, a instead of entering it twice.
  cr_connect(s, a);
  cr_connect(s, b);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{b, a}));
  EXPECT_EQ(signal_order(r), (std::vector<cr_terminal*>{}));
}

TEST_F(Records, DisconnectActsOnlyOnTheTerminalsOwnSignal)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* a = cr_newter(e, "a");
  cr_terminal* b = cr_newter(e, "b");
  cr_signal* s = cr_newsig(c, "s");
  cr_signal* r = cr_newsig(c, "r");
  cr_connect(s, a);
  cr_connect(s, b);
  // Must change nothing: clearing a->sig here would leave a in the list of s while it claims to
  // have no signal.
  cr_disconnect(r, a);  // a is not on r
  EXPECT_EQ(a->sig, s);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{b, a}));
  cr_disconnect(s, b);
  EXPECT_EQ(b->sig, nullptr);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{a}));
  cr_disconnect(s, b);  // already off
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{a}));
}

TEST_F(Records, MergeMovesReversedToTheFrontAndMergingWithItselfKeepsAll)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* x = cr_newter(e, "x");
  cr_terminal* y = cr_newter(e, "y");
  cr_terminal* z = cr_newter(e, "z");
  cr_signal* s2 = cr_newsig(c, "s2");
  cr_signal* s1 = cr_newsig(c, "s1");
  // y is connected first, so x ends up in front of it.
  cr_connect(s2, y);
  cr_connect(s2, x);  // s2: x, y
  cr_connect(s1, z);
  // The terminals of s2 move to the front of s1 one at a time: x gives x, z and then y gives y, x,
  // z. The signal s2 itself leaves the circuit.
  cr_mergesig(c, s1, s2);
  EXPECT_EQ(signal_order(s1), (std::vector<cr_terminal*>{y, x, z}));
  for (cr_terminal* t : {x, y, z})
    EXPECT_EQ(t->sig, s1);
  EXPECT_EQ(c->sigs, s1);
  EXPECT_EQ(s1->next, nullptr);

  // With both arguments the same, moving and then deleting would lose the signal that is to be
  // kept.
  cr_mergesig(c, s1, s1);
  EXPECT_EQ(c->sigs, s1);
  EXPECT_EQ(signal_order(s1), (std::vector<cr_terminal*>{y, x, z}));
}

TEST_F(Records, DeletingASignalLetsItsTerminalsGoWhole)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* a = cr_newter(e, "a");
  cr_terminal* b = cr_newter(e, "b");
  cr_signal* keep = cr_newsig(c, "keep");
  cr_signal* s = cr_newsig(c, "s");
  cr_connect(s, a);
  cr_connect(s, b);
  cr_delsig(c, s);
  EXPECT_EQ(c->sigs, keep);
  // signext has to be cleared as well as sig; a link left over from the deleted signal would lead
  // on into its old list.
  for (cr_terminal* t : {a, b}) {
    EXPECT_EQ(t->sig, nullptr);
    EXPECT_EQ(t->signext, nullptr);
  }
  cr_connect(keep, a);
  EXPECT_EQ(signal_order(keep), (std::vector<cr_terminal*>{a}));
}

TEST_F(Records, DeletingTerminalsElementsAndCircuits)
{
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_element* f = cr_newele(c, "f", "u");
  cr_terminal* a = cr_newter(e, "a");
  cr_terminal* b = cr_newter(e, "b");
  cr_terminal* fa = cr_newter(f, "a");
  cr_signal* s = cr_newsig(c, "s");
  cr_connect(s, a);
  cr_connect(s, b);
  cr_connect(s, fa);
  cr_delter(e, b);
  EXPECT_EQ(element_order(e), (std::vector<cr_terminal*>{a}));
  // The list was fa, b, a; deleting b from its element also takes it out of the middle of the
  // signal's list.
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{fa, a}));
  // Deleting an element takes its remaining terminals off their signals, so s is left with the
  // terminal of f.
  cr_delele(c, e);
  EXPECT_EQ(c->eles, f);
  EXPECT_EQ(signal_order(s), (std::vector<cr_terminal*>{fa}));

  cr_circuit* d = cr_newcir("d");
  cr_newele(d, "g", "t");
  cr_type* types = cr_typlist;
  cr_delcir(c);
  EXPECT_EQ(cr_cirlist, d);
  EXPECT_EQ(d->next, nullptr);
  // Types outlive the circuits. "u" stays listed although its one element went with c.
  EXPECT_EQ(cr_typlist, types);
  EXPECT_EQ(cr_findtyp("u")->next, cr_findtyp("t"));

  // Element g in d still points to this type, so cr_deltyp may take it off the list but must leave
  // the record readable.
  cr_type* t = cr_findtyp("t");
  cr_deltyp(t);
  EXPECT_EQ(cr_istyp("t"), 0);
  EXPECT_STREQ(d->eles->type->name, "t");  // the record itself stays
}

TEST_F(Records, RenameToTextInsideTheOldName)
{
  cr_circuit* c = cr_newcir("circuit");
  cr_element* e = cr_newele(c, "element", "type");
  cr_terminal* t = cr_newter(e, "terminal");
  cr_signal* s = cr_newsig(c, "signal");
  // The new name points into the old one, so the old text must not be released or overwritten
  // before the new one is copied. "circuit" + 3 is "cuit"; the type is even renamed to its own
  // name.
  cr_rencir(c, c->name + 3);
  cr_renele(e, e->name + 2);
  cr_rentyp(e->type, e->type->name);
  cr_rensig(s, s->name + 1);
  cr_renter(t, t->name + 4);
  EXPECT_STREQ(c->name, "cuit");
  EXPECT_STREQ(e->name, "ement");
  EXPECT_STREQ(e->type->name, "type");
  EXPECT_STREQ(s->name, "ignal");
  EXPECT_STREQ(t->name, "inal");
}

// What a simulator keeps behind a terminal and a type.
struct sim_terminal {
  // A pointer and a char, so the area has to be aligned for the pointer as well as large enough.
  char* value;
  char trace;
};
struct sim_type {
  void (*model)(void);
  void* delays;
};
// The sizes are those given to cr_init in the test below: 28 for terminals and 16 for types must
// leave room for these structs, while a terminal size of 20 leaves no area at all.
static_assert(sizeof(sim_terminal) <= cr_extbytes(28, CR_TER_PART));
static_assert(sizeof(sim_type) <= cr_extbytes(16, CR_TYP_PART));
static_assert(cr_extbytes(20, CR_TER_PART) == 0);

TEST_F(Records, ExtensionAreaIsZeroFilledAlignedAndWholeForTheProgram)
{
  // Has to come before any record is made. The second size is that of elements, the fourth that of
  // terminals and the fifth that of types, as the cr_extbytes calls below show.
  cr_init(16, 20, 12, 28, 16);
  cr_circuit* c = cr_newcir("c");
  cr_element* e = cr_newele(c, "e", "t");
  cr_terminal* t = cr_newter(e, "a");
  void* areas[] = {cr_ext(e), cr_ext(t), cr_ext(e->type)};
  size_t sizes[] = {cr_extbytes(20, CR_ELE_PART), cr_extbytes(28, CR_TER_PART),
                    cr_extbytes(16, CR_TYP_PART)};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(areas[i]) % alignof(double), 0u);
    const unsigned char* p = static_cast<const unsigned char*>(areas[i]);
    for (size_t k = 0; k < sizes[i]; k++)
      EXPECT_EQ(p[k], 0) << k;
    // Filling the whole area also shows that it does not overlap the record: the connection, name
    // and owner checked below must still work afterwards.
    std::memset(areas[i], 0x5A, sizes[i]);  // the sanitizer sees any overrun
  }
  auto* st = static_cast<sim_terminal*>(cr_ext(t));
  st->trace = 'y';
  cr_signal* s = cr_newsig(c, "s");
  cr_connect(s, t);
  EXPECT_EQ(t->name[0], 'a');
  EXPECT_EQ(t->owner, e);
  EXPECT_EQ(st->trace, 'y');
}

TEST(CircuitInit, SizesOutsideOneToThousandEndWithStatusTwo)
{
  // Each row has one size out of range, in a different position, so all five arguments are
  // covered: too small by 0 or a negative number, or too large by 1001.
  const int16_t bad[][5] = {
      {16, 16, 12, 20, 0}, {16, 16, 12, 1001, 8}, {0, 16, 12, 20, 8},
      {16, -1, 12, 20, 8}, {16, 16, -32768, 20, 8},
  };
  for (const auto& s : bad) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          cr_init(s[0], s[1], s[2], s[3], s[4]);
        },
        testing::ExitedWithCode(2), "error : cr_init");
  }
  child_result r = run_child([] { cr_init(16, 16, 12, 20, 1001); });
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "error : cr_init\n引数が誤っている．\n");
  EXPECT_EQ(r.err, "");

  // Both ends of the range are accepted, and cr_init may be called a second time.
  r = run_child([] {
    cr_init(1000, 1000, 1000, 1000, 1000);
    cr_init(1, 1, 1, 1, 1);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(CircuitMessages, KeyedTextsOnTheStandardOutput)
{
  child_result r = run_child([] {
    cr_errmsg("malloc");
    cr_errmsg("maknet 1");
    cr_errmsg("maknet 2");
    // A key without a text is printed itself, followed by " : ?".
    cr_errmsg("maknet");
  });
  EXPECT_EQ(r.out,
            "メモリが足りません．(cr.lib)\n"
            "回路ファイルの素子名が間違っています．\n"
            "回路ファイルの信号名が間違っています．\n"
            "maknet : ?\n");
  EXPECT_EQ(r.err, "");
}

TEST(CircuitMemory, RunningOutEndsWithTheLibrarysMessage)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not fail softly";
#else
  child_result r = run_child([] {
    fresh_libraries();
    // 256 MiB of address space, set in the child so that the test process keeps its own limit.
    rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    cr_circuit* c = cr_newcir("c");
    std::string name(1000, 'e');
    // Has no exit of its own: the library must end the process with status 1 when an allocation
    // fails, rather than return null to the caller.
    for (;;)
      cr_newter(cr_newele(c, name.c_str(), "t"), name.c_str());
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "メモリが足りません．(cr.lib)\n");
#endif
}

TEST(CircuitDump, ListsElementsThenSignals)
{
  child_result r = run_child([] {
    fresh_libraries();
    cr_circuit* c = cr_newcir("c");
    cr_element* e = cr_newele(c, "g1", "_and2");
    cr_terminal* a = cr_newter(e, "a");
    cr_newter(e, "y");
    cr_connect(cr_newsig(c, "net"), a);
    cr_dump(c);
  });
  // A terminal's name is set right in 8 columns and the name at the other end is filled to 9, with
  // "null" for no signal. The parentheses repeat the record being listed: the element in the first
  // part, the signal in the second.
  EXPECT_EQ(r.out,
            "c\n\n"
            "g1      (_and2)\n"
            "       a->net      (g1)\n"
            "       y->null     (g1)\n"
            "\n"
            "net\n"
            "       a->g1       (net)\n");
}

}  // namespace
