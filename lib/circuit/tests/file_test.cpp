// The circuit file: writer layout, wrapping, quoting, reader orders and errors,
// round trips.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "circuit.h"
#include "lists.h"
#include "run.h"
#include "testkit.h"
#include "text.h"

namespace {

// Builds circuits through the record calls, turns them into text with written() and back with
// read_text(), and compares text or list order. Reading puts elements and signals at the front of
// their lists, so one pass reverses both sections and a second pass restores the text. Name
// lookups take the first match in list order, which among duplicates is the record read last.
// Cases that end the process or report on the standard error run in a child. The library's lists
// are global, so the fixture resets them around each test.
class CircuitFile : public testing::Test {
 protected:
  void SetUp() override { fresh_libraries(); }
  void TearDown() override { fresh_libraries(); }
};

// prefix followed by the decimal number.
std::string numbered(const char* prefix, int n)
{
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

// The circuit "half" built so that its lists hold the sample's order.
cr_circuit* half_adder()
{
  // New records go to the front of their lists, so elements and signals are made here in the
  // reverse of the order in half_text: g2 comes first and is written last.
  cr_circuit* c = cr_newcir("half");
  cr_element* g2 = cr_newele(c, "g2", "_exor2");
  cr_element* a1 = cr_newele(c, "1A", "_and2");
  cr_element* g3 = cr_newele(c, "g3", "_not");
  cr_element* h = cr_newele(c, "half", "half");
  std::map<std::string, cr_signal*> sig;
  for (const char* n : {"a", "b", "c", "s"})
    sig[n] = cr_newsig(c, n);
  // Makes the terminal even when no signal is given; a null s leaves it unconnected, which the
  // writer shows as ().
  auto wire = [&](cr_element* e, const char* t, const char* s) {
    cr_terminal* ter = cr_newter(e, t);
    if (s)
      cr_connect(sig[s], ter);
  };
  // The wiring follows the connection section of half_text, so signal c collects half.c, g3.y and
  // 1A.y in the order in which a reader of that text connects them.
  wire(h, "a", "a");
  wire(h, "b", "b");
  wire(h, "c", "c");
  wire(h, "s", "s");
  wire(g3, "a", nullptr);
  wire(g3, "y", "c");
  wire(a1, "a", "a");
  wire(a1, "b", "b");
  wire(a1, "y", "c");
  wire(g2, "a", "a");
  wire(g2, "b", "b");
  wire(g2, "y", "s");
  return c;
}

// An item counts its names without quotes plus 5, or plus 7 when unconnected. The four half items
// make 44, (g3 a ()) brings 54 and (g3 y c) brings 63, which breaks the line; the six items after
// it make 54, so the closing () stays beside them.
const char half_text[] =
    "(half)\n"
    "  (half half) (g3 _not) (\"1A\" _and2) (g2 _exor2)()\n"
    "  (s) (c) (b) (a)()\n"
    "  (half a a) (half b b) (half c c) (half s s) (g3 a ()) (g3 y c)\n"
    "  (\"1A\" a a) (\"1A\" b b) (\"1A\" y c) (g2 a a) (g2 b b) (g2 y s)()\n";

// The terminals in the element's own order as "name:signal", with "-" for an unconnected one.
std::vector<std::string> terminal_names(cr_element* e)
{
  std::vector<std::string> v;
  for (cr_terminal* t = e->ters; t; t = t->next)
    v.push_back(std::string(t->name) + ":" + (t->sig ? t->sig->name : "-"));
  return v;
}

// The terminals in the signal's order as "element.terminal", following signext rather than next,
// which belongs to the element's list.
std::vector<std::string> on_signal(cr_signal* s)
{
  std::vector<std::string> v;
  for (cr_terminal* t = s->ters; t; t = t->signext)
    v.push_back(std::string(t->owner->name) + "." + t->name);
  return v;
}

size_t count(const std::string& text, const std::string& piece)
{
  // The search resumes one character further on, so overlapping occurrences would count too.
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    n++;
  return n;
}

TEST_F(CircuitFile, WritesTheSampleLayout)
{
  EXPECT_EQ(written(half_adder()), half_text);

  // An empty section is its closing () alone; with one item the () follows directly, without a
  // space.
  cr_circuit* empty = cr_newcir("empty");
  EXPECT_EQ(written(empty), "(empty)\n  ()\n  ()\n  ()\n");
  cr_newele(empty, "g", "t");
  cr_newsig(empty, "s");
  EXPECT_EQ(written(empty), "(empty)\n  (g t)()\n  (s)()\n  ()\n");
}

TEST_F(CircuitFile, ConnectionLinesWrapAtTheCountedItem)
{
  // ee/t1/sss counts 12 an item, ee/u1 unconnected 11; quotes never count.
  struct row {
    const char* element;
    int connected, unconnected;
    const char* text;
  } rows[] = {
      {"ee", 4, 0, "  (ee t1 sss) (ee t2 sss) (ee t3 sss) (ee t4 sss)()\n"},
      {"ee", 5, 0, "  (ee t1 sss) (ee t2 sss) (ee t3 sss) (ee t4 sss) (ee t5 sss)\n  ()\n"},
      {"ee", 6, 0,
       "  (ee t1 sss) (ee t2 sss) (ee t3 sss) (ee t4 sss) (ee t5 sss)\n  (ee t6 sss)()\n"},
      {"1e", 5, 0,
       "  (\"1e\" t1 sss) (\"1e\" t2 sss) (\"1e\" t3 sss) (\"1e\" t4 sss) (\"1e\" t5 sss)\n"
       "  ()\n"},
      {"ee", 0, 6,
       "  (ee u1 ()) (ee u2 ()) (ee u3 ()) (ee u4 ()) (ee u5 ()) (ee u6 ())\n  ()\n"},
      {"ee", 1, 5,
       "  (ee t1 sss) (ee u1 ()) (ee u2 ()) (ee u3 ()) (ee u4 ()) (ee u5 ())\n  ()\n"},
  };
  // The line breaks after the item that takes the count too far: 56 (one connected, four
  // unconnected) still stays, 60 (five connected) breaks. When that item is also the last, the
  // closing () stands alone on the next line.
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    fresh_libraries();
    cr_circuit* c = cr_newcir("c");
    cr_element* e = cr_newele(c, r.element, "t");
    cr_signal* s = cr_newsig(c, "sss");
    // The t names sort before the u names, so the connected terminals are written first in the
    // mixed row.
    for (int i = 1; i <= r.connected; i++)
      cr_connect(s, cr_newter(e, numbered("t", i).c_str()));
    for (int i = 1; i <= r.unconnected; i++)
      cr_newter(e, numbered("u", i).c_str());
    std::string text = written(c);
    std::string head = std::string("(c)\n  (") + (r.element[0] == '1' ? "\"1e\"" : "ee") +
                       " t)()\n  (sss)()\n";
    // This has to be an ASSERT: with a text shorter than head the substr below would throw.
    ASSERT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(head.size()), r.text);
  }
}

TEST_F(CircuitFile, QuotesEachNameOnItsOwnAndReadsItBack)
{
  // Names that would not survive unquoted or might be read as something else: a leading digit or
  // sign, blanks, the empty name, both cases of nil, parentheses and a leading dot.
  const char* odd[] = {"1A", "+x", "-", "a b", "t\tab", "", "nil", "NIL", "(p", "q)", ".d"};
  cr_circuit* c = cr_newcir("9c");
  int i = 0;
  for (const char* n : odd) {
    // Each odd name serves as element, signal, terminal and, through a second element g0, g1 and
    // so on, as type. The y terminals stay unconnected, which gives items such as (g3 y ()).
    cr_element* e = cr_newele(c, n, "and");
    cr_connect(cr_newsig(c, n), cr_newter(e, n));
    cr_newter(cr_newele(c, numbered("g", i++).c_str(), n), "y");
  }
  std::string text = written(c);
  EXPECT_EQ(text.substr(0, 6), "(\"9c\")");
  // The pair made first ends the element section, since the list runs newest first; g0 was made
  // after 1A and so stands before it.
  EXPECT_NE(text.find(" (g0 \"1A\") (\"1A\" and)()\n"), std::string::npos);
  EXPECT_NE(text.find(" (g1 \"+x\") "), std::string::npos);
  EXPECT_NE(text.find(" (\"a b\" \"a b\" \"a b\") "), std::string::npos);
  EXPECT_NE(text.find(" (g3 y ())"), std::string::npos);
  EXPECT_NE(text.find("(\"nil\")"), std::string::npos);
  EXPECT_NE(text.find("(\"\")"), std::string::npos);

  cr_circuit* back = read_text(text);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->name, "9c");
  for (const char* n : odd) {
    SCOPED_TRACE(n);
    cr_element* e = cr_findele(back, n);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->type->name, "and");
    ASSERT_NE(e->ters, nullptr);
    EXPECT_STREQ(e->ters->name, n);
    ASSERT_NE(e->ters->sig, nullptr);
    EXPECT_STREQ(e->ters->sig->name, n);
    EXPECT_TRUE(cr_istyp(n));
  }
  // One read leaves the sections reversed, so it takes a second write and read to get the first
  // text again.
  EXPECT_EQ(written(read_text(written(back))), text);
}

TEST_F(CircuitFile, ReadingReversesElementsAndSignalsAndKeepsTerminalOrder)
{
  // The sample with CR LF line ends, which must read the same as with plain newlines.
  std::string crlf;
  for (char ch : std::string(half_text)) {
    if (ch == '\n')
      crlf += '\r';
    crlf += ch;
  }
  cr_circuit* c = read_text(crlf);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(cr_cirlist, c);
  EXPECT_STREQ(c->name, "half");
  std::vector<std::string> eles, sigs;
  for (cr_element* e = c->eles; e; e = e->next)
    eles.push_back(std::string(e->name) + "/" + e->type->name);
  for (cr_signal* s = c->sigs; s; s = s->next)
    sigs.push_back(s->name);
  EXPECT_EQ(eles, (std::vector<std::string>{"g2/_exor2", "1A/_and2", "g3/_not", "half/half"}));
  EXPECT_EQ(sigs, (std::vector<std::string>{"a", "b", "c", "s"}));
  EXPECT_EQ(terminal_names(cr_findele(c, "g3")), (std::vector<std::string>{"a:-", "y:c"}));
  // Connecting puts a terminal at the front of the signal's list, so the signal shows its
  // connections in reverse file order.
  EXPECT_EQ(on_signal(cr_findsig(c, "c")),
            (std::vector<std::string>{"1A.y", "g3.y", "half.c"}));

  // The search from 7 skips the first line, "(half)" and its newline, and so finds the end of the
  // element line.
  std::string once = written(c);
  EXPECT_EQ(once.substr(0, once.find('\n', 7) + 1),
            "(half)\n  (g2 _exor2) (\"1A\" _and2) (g3 _not) (half half)()\n");
  EXPECT_EQ(written(read_text(once)), half_text);
}

TEST_F(CircuitFile, ConnectionFormsDuplicatesAndUnorderedLists)
{
  // With two types of one name the elements must share the one found first, the newest, and not
  // make a third.
  cr_newtyp("and");
  cr_type* newest_and = cr_newtyp("and");
  // The forms accepted here: a signal that is absent, () or nil leaves the terminal unconnected,
  // items after the third are ignored, and nil or a spaced ( ) closes a section as () does.
  cr_circuit* c = read_text(
      "(c) (e and) (f or) (e and) ()\n"
      "(s) (s) (r) nil\n"
      "(e b s) (e a) (e c ()) (e a nil) (f y r) (e b r extra) ( )\n");
  ASSERT_NE(c, nullptr);
  cr_element* later_e = c->eles;  // read last, first in the list
  cr_element* first_e = c->eles->next->next;
  EXPECT_STREQ(first_e->name, "e");
  EXPECT_EQ(later_e->type, newest_and);
  EXPECT_EQ(first_e->type, newest_and);
  // Connections name e twice over; they all go to the record the lookup finds, so the earlier e
  // stays bare.
  EXPECT_EQ(first_e->ters, nullptr);
  EXPECT_EQ(terminal_names(later_e),
            (std::vector<std::string>{"a:-", "a:-", "b:s", "b:r", "c:-"}));
  // The signal list is r, the later s, the earlier s.
  cr_signal* later_s = c->sigs->next;
  cr_signal* first_s = c->sigs->next->next;
  EXPECT_EQ(on_signal(later_s), (std::vector<std::string>{"e.b"}));
  EXPECT_EQ(first_s->ters, nullptr);
  EXPECT_EQ(on_signal(cr_findsig(c, "r")), (std::vector<std::string>{"e.b", "f.y"}));
}

// Thousands of names, many of them twice, connections in no particular order
// and elements without any: every connection must land on the records that
// the plain lookups find, whether cr_read takes the file or the sections are
// read one by one.
TEST_F(CircuitFile, LargeFilesResolveNamesAsThePlainLookups)
{
  // A fixed seed makes each run build the same file. The shift drops the low bits, which repeat
  // with short periods in a generator of this kind.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  std::string text = "(big)\n";
  // 3000 elements over 2000 names: e0 to e999 appear twice. The signals below repeat s0 to s999 in
  // the same way.
  for (int i = 0; i < 3000; i++)
    text += "(" + numbered("e", i % 2000) + " " + numbered("t", i % 7) + ") ";
  text += "()\n";
  for (int i = 0; i < 2500; i++)
    text += "(" + numbered("s", i % 1500) + ") ";
  text += "()\n";
  // Groups first in the order of the element section, every signal name
  // used, then at random.
  std::multiset<std::string> lists;
  for (int group = 0; group < 6000; group++) {
    // The first 3000 groups walk the element section in order, one connection each. Later places
    // are random up to 3099 and wrap, so 3050 means e1050; such a group has zero to three
    // connections.
    int place = group < 3000 ? group : static_cast<int>(next(3100));
    std::string e = numbered("e", place % 2000);
    for (uint32_t k = group < 3000 ? 1 : next(4); k > 0; k--) {
      std::string t(1, "abcy"[next(4)]);
      std::string s = group < 3000 ? numbered("s", group % 1500)
                      : next(5) == 0 ? "()"
                                     : numbered("s", static_cast<int>(next(1500)));
      text += "(" + e + " " + t + " " + s + ") ";
      // A multiset, because the same connection can be drawn more than once and each copy must
      // come back as a terminal of its own.
      lists.insert(e + " " + t + " " + s);
    }
  }
  text += "()\n";

  auto check = [&](cr_circuit* c) {
    ASSERT_NE(c, nullptr);
    std::multiset<std::string> got;
    size_t eles = 0, sigs = 0;
    for (cr_element* e = c->eles; e; e = e->next, eles++) {
      // An element hidden behind a later one of the same name must have received nothing.
      if (e != cr_findele(c, e->name)) {
        EXPECT_EQ(e->ters, nullptr) << e->name;
        continue;
      }
      for (cr_terminal* t = e->ters; t; t = t->next) {
        EXPECT_EQ(t->owner, e);
        if (t->next) {
          EXPECT_LE(std::strcmp(t->name, t->next->name), 0);
        }
        if (t->sig) {
          EXPECT_EQ(t->sig, cr_findsig(c, t->sig->name)) << t->sig->name;
        }
        got.insert(std::string(e->name) + " " + t->name + " " + (t->sig ? t->sig->name : "()"));
      }
    }
    for (cr_signal* s = c->sigs; s; s = s->next, sigs++)
      for (cr_terminal* t = s->ters; t; t = t->signext)
        EXPECT_EQ(t->sig, s);
    EXPECT_EQ(eles, 3000u);
    EXPECT_EQ(sigs, 2500u);
    EXPECT_EQ(got, lists);
  };
  check(read_text(text));

  FILE* fp = text_file(text);
  // The sections are read from one stream, so these calls must keep the order of the file.
  lt_init();
  cr_circuit* c = cr_readcir(fp);
  cr_readele(fp, c);
  cr_readsig(fp, c);
  maknet(fp, c);
  tx_close(fp);
  check(c);
}

// One element with thousands of connections whose names come in no order
// and repeat: its terminals stand as the plain insertion of each in turn
// puts them (by name, equal names in file order), read whole by cr_read or
// by maknet onto terminals that the element already has, in name order or
// not.
TEST_F(CircuitFile, ConnectionsInNoOrderLandAsThePlainInsertionPutsThem)
{
  using named = std::pair<std::string, std::string>;  // terminal, signal
  // The rule the reader has to match: a name below the head goes in front; otherwise walk on while
  // the next name is not above the new one. Equal names therefore end up behind each other, and in
  // an unordered list the walk stops at the first higher name.
  auto plain_insert = [](std::vector<named>& list, const named& t) {
    auto le = [](const named& a, const named& b) { return std::strcmp(a.first.c_str(), b.first.c_str()) <= 0; };
    size_t at = 0;
    if (list.empty() || !le(list[0], t)) {
      list.insert(list.begin(), t);
      return;
    }
    while (at + 1 < list.size() && le(list[at + 1], t))
      at++;
    list.insert(list.begin() + static_cast<long>(at) + 1, t);
  };
  uint32_t seed = 7;
  std::string net = "(w)\n  (w w) (g blk)()\n  ";
  for (int i = 0; i < 3000; i++)
    net += "(" + numbered("s", i) + ") ";
  net += "()\n  ";
  std::vector<named> arrivals;
  for (int i = 0; i < 3000; i++) {
    seed = seed * 1103515245u + 12345u;
    // 3000 connections share at most 1400 terminal names, so repeats are certain. The signal name
    // carries the arrival number, which tells equal terminal names apart.
    named t{numbered(i % 3 ? "p" : "信", static_cast<int>((seed >> 8) % 700)), numbered("s", i)};
    net += "(g " + t.first + " " + t.second + ") ";
    arrivals.push_back(t);
  }
  net += "()\n";
  auto order = [](cr_element* e) {
    std::vector<named> v;
    for (cr_terminal* t = e->ters; t; t = t->next)
      v.emplace_back(t->name, t->sig ? t->sig->name : "-");
    return v;
  };

  std::vector<named> want;
  for (const named& t : arrivals)
    plain_insert(want, t);
  cr_circuit* c = read_text(net);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(order(cr_findele(c, "g")), want);

  for (bool renamed : {false, true}) {
    fresh_libraries();
    FILE* fp = text_file(net);
    lt_init();
    c = cr_readcir(fp);
    cr_readele(fp, c);
    cr_readsig(fp, c);
    cr_element* g = cr_findele(c, "g");
    std::vector<named> have;
    // Inserted one by one these stand as a, p5, p5, p650, q, all without a signal.
    for (const char* n : {"p5", "q", "p5", "a", "p650"}) {
      cr_newter(g, n);
      plain_insert(have, {n, "-"});
    }
    // The rename leaves the record at the head, giving zz, p5, p5, p650, q. An arriving p7 must
    // then land before zz, not behind the old p5, which a reader that assumes sorted terminals
    // would get wrong.
    if (renamed) {  // the list is out of order now
      cr_renter(g->ters, "zz");
      have[0].first = "zz";
    }
    maknet(fp, c);
    tx_close(fp);
    for (const named& t : arrivals)
      plain_insert(have, t);
    EXPECT_EQ(order(g), have) << renamed;
  }
}

TEST_F(CircuitFile, NullForAnEmptyFirstList)
{
  // An empty name list means no circuit at all: the sections after it are not turned into one.
  EXPECT_EQ(read_text("()\n(e t)()\n"), nullptr);
  child_result r = run_child([] { EXPECT_EQ(read_text(""), nullptr); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(count(r.err, "eof detected."), 1u);
  EXPECT_EQ(cr_cirlist, nullptr);
}

TEST_F(CircuitFile, AtomForTheNameListIsReportedAsItsFirstItemTaken)
{
  // The name is the first item taken with lt_car, so an atom in place of the
  // name list gives car's report, then the report of a name that is no string.
  child_result expected = run_child([] {
    // The expected reports come from the list library itself, doing the same steps, so no message
    // text is repeated here.
    FILE* fp = text_file("half\n");
    lt_var v = nullptr;
    lt_newvar(&v);
    lt_read(fp, v);
    lt_gets(lt_car(lt_getvar(v)));
  });
  child_result got = run_child([] { read_text("half\n"); });
  EXPECT_EQ(expected.status, 1);
  EXPECT_EQ(got.status, expected.status);
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, expected.err);
}

TEST_F(CircuitFile, TruncatedFileReportsEachMissingSectionOnce)
{
  struct row {
    // A section counts as missing until its closing () is read. In the second row the element list
    // is left open, so it is reported along with signals and connections, yet e and f are kept.
    const char* text;
    size_t reports;
    size_t elements, signals;
  } rows[] = {
      {"(c)\n", 3, 0, 0},
      {"(c)\n  (e t) (f t)", 3, 2, 0},
      {"(c)\n  (e t)()\n", 2, 1, 0},
      {"(c)\n  (e t)()\n  (s)()\n  (e a s)", 1, 1, 1},
      {"(c)\n  (e t)()\n  (s)()\n  (e a s)()\n", 0, 1, 1},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.text);
    child_result r = run_child([&] {
      // A truncated file still gives a circuit; its counts go through the child's standard output
      // to the parent.
      cr_circuit* c = read_text(w.text);
      size_t eles = 0, sigs = 0;
      for (cr_element* e = c->eles; e; e = e->next)
        eles++;
      for (cr_signal* s = c->sigs; s; s = s->next)
        sigs++;
      std::printf("%zu %zu\n", eles, sigs);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.err, "eof detected."), w.reports) << r.err;
    EXPECT_EQ(r.out, std::to_string(w.elements) + " " + std::to_string(w.signals) + "\n");
  }
}

TEST_F(CircuitFile, UnknownElementOrSignalEndsTheRead)
{
  struct row {
    // A valid connection precedes the bad one in both rows. The message goes to the standard
    // output and the offending name, without quotes, to the standard error.
    const char* text;
    const char* out;
    const char* err;
  } rows[] = {
      {"(c) (e t)() (s)() (e a s) (\"1x\" a s)()", "回路ファイルの素子名が間違っています．\n",
       "1x\n"},
      {"(c) (e t)() (s)() (e a s) (e b zz)()", "回路ファイルの信号名が間違っています．\n",
       "zz\n"},
  };
  for (const row& w : rows) {
    child_result r = run_child([&] { read_text(w.text); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, w.out);
    EXPECT_EQ(r.err, w.err);
  }
}

// A gate-level netlist of the corpus as a circuit: the circuit's own element
// holds the inputs and outputs, each gate is an element named after its output.
cr_circuit* corpus_circuit(const char* stem)
{
  std::ifstream in(corpus_dir() + "/" + stem + ".bench");
  if (!in)
    return nullptr;
  cr_circuit* c = cr_newcir(stem);
  cr_element* self = cr_newele(c, stem, stem);
  std::map<std::string, cr_signal*> nets;
  // Makes the signal at the first mention of a net. The reference into the map stores it there, so
  // gates may use nets that are driven further down.
  auto net = [&](const std::string& n) {
    cr_signal*& s = nets[n];
    if (!s)
      s = cr_newsig(c, n.c_str());
    return s;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::string clean;
    for (char ch : line)
      if (ch != ' ' && ch != '\r')
        clean += ch;
    size_t open = clean.find('('), close = clean.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
      continue;
    std::string args = clean.substr(open + 1, close - open - 1);
    size_t eq = clean.find('=');
    // A line without "=" declares an input or output: the circuit's own element gets a terminal
    // named after the net.
    if (eq == std::string::npos) {
      cr_connect(net(args), cr_newter(self, args.c_str()));
      continue;
    }
    std::string out = clean.substr(0, eq);
    std::string kind = "_";
    // For "10 = NAND(1, 3)" the cleaned line is 10=NAND(1,3), with "=" at 2 and "(" at 7. The four
    // characters between them give the type _NAND, and the terminals are y on 10, a1 on 1 and a2
    // on 3.
    kind += clean.substr(eq + 1, open - eq - 1);
    cr_element* g = cr_newele(c, out.c_str(), kind.c_str());
    cr_connect(net(out), cr_newter(g, "y"));
    std::stringstream list(args);
    std::string arg;
    for (int i = 1; std::getline(list, arg, ','); i++)
      cr_connect(net(arg), cr_newter(g, numbered("a", i).c_str()));
  }
  return c;
}

TEST_F(CircuitFile, CorpusNetlistsComeBackByteForByte)
{
  if (std::string missing = corpus_missing(); !missing.empty())
    GTEST_SKIP() << missing;
  for (const char* stem : {"c17", "c432", "c7552"}) {
    SCOPED_TRACE(stem);
    cr_circuit* c = corpus_circuit(stem);
    ASSERT_NE(c, nullptr);
    std::string first = written(c);
    cr_circuit* once = read_text(first);
    std::string reversed = written(once);
    // Guards the next check: if reading did not reverse the lists, the round trip would prove less
    // than it seems to.
    EXPECT_NE(reversed, first);
    EXPECT_EQ(written(read_text(reversed)), first);
    // Element and signal lines never wrap.
    std::vector<std::string> lines;
    std::stringstream text(first);
    for (std::string line; std::getline(text, line);)
      lines.push_back(line);
    ASSERT_GT(lines.size(), 3u);
    size_t eles = 0, sigs = 0;
    for (cr_element* e = c->eles; e; e = e->next)
      eles++;
    for (cr_signal* s = c->sigs; s; s = s->next)
      sigs++;
    // n items on one line have n - 1 separators. The closing ")()" has no space and does not
    // count, so a wrapped line would come out short.
    EXPECT_EQ(count(lines[1], ") (") + 1, eles);
    EXPECT_EQ(count(lines[2], ") (") + 1, sigs);
  }
}

}  // namespace
