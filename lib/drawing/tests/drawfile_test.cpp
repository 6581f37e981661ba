/*
 * Checks the drawing file's writer against exact text and its readers against the records they
 * fill. Small builder functions make the records by hand; captured gives what a writer put on its
 * stream, and the fixture's read passes a text through a stream to df_read. Round trips join the
 * two sides by writing again what was read. The list library is set up with lt_init before a test
 * makes its first list.
 */
#include "drawfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testkit.h"
#include "text.h"

namespace {

class DrawFile : public ::testing::Test {
 protected:
  void SetUp() override { lt_init(); }

  int read(const std::string& bytes, df_drawing& d)
  {
    FILE* fp = open_bytes(bytes);
    // EXPECT_NE and not ASSERT_NE, which needs a function returning void.
    EXPECT_NE(fp, nullptr);
    int status = df_read(fp, d);
    tx_close(fp);
    return status;
  }
};

df_terminal ter(int16_t x, int16_t y, const char* name, char pol = 'p')
{
  df_terminal t;
  t.x = x;
  t.y = y;
  t.name = name;
  t.pol = pol;
  return t;
}

// Origin and terminals are fixed, so the expected lines differ only in the names; orient, polarity
// and attributes keep their defaults 0, p and nil.
df_element and2(const char* instance, const char* symbol)
{
  df_element e;
  e.x = 100;
  e.y = 200;
  e.instance = instance;
  e.symbol = symbol;
  e.terminals.push_back(ter(100, 210, "a"));
  e.terminals.push_back(ter(100, 230, "b"));
  e.terminals.push_back(ter(140, 220, "y"));
  return e;
}

df_wire wire(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char e1, char e2, const char* name)
{
  df_wire w;
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.end1 = e1;
  w.end2 = e2;
  w.name = name;
  return w;
}

TEST_F(DrawFile, ElementLineByQuotingOfItsNames)
{
  // A width of four pads 100 with one blank, hence the double blanks. The three brackets at the
  // end close the last terminal, the terminal list and the element.
  const char* terms = "(( 100  210 a p )( 100  230 b p )( 140  220 y p )))\n";
  // 74ls00, 1U and nil need quotes, and quoted names get no padding. U1 is filled up to 8
  // characters, while instance10 with its 10 is not cut.
  struct {
    const char* instance;
    const char* symbol;
    const char* start;
  } rows[] = {
      {"U1", "_and2", "( 100  200 U1       _and2    0 p "},
      {"U1", "74ls00", "( 100  200 U1       \"74ls00\" 0 p "},
      {"1U", "_and2", "( 100  200 \"1U\" _and2 0 p "},
      {"1U", "74ls00", "( 100  200 \"1U\" \"74ls00\" 0 p "},
      {"?", "nil", "( 100  200 ?        \"nil\" 0 p "},
      {"instance10", "_and2", "( 100  200 instance10 _and2    0 p "},
  };
  for (const auto& r : rows) {
    df_element e = and2(r.instance, r.symbol);
    EXPECT_EQ(captured([&](FILE* fp) { df_writeele(fp, e); }), std::string(r.start) + terms)
        << r.instance << " " << r.symbol;
  }
}

TEST_F(DrawFile, WireLineAndAttributes)
{
  EXPECT_EQ(captured([](FILE* fp) { df_writewire(fp, wire(140, 220, 180, 220, DF_TERM, DF_JUNC, "?")); }),
            "( 140  220  180  220 t c ? )\n");
  // An end bound to nothing is written as a junction end.
  EXPECT_EQ(captured([](FILE* fp) { df_writewire(fp, wire(1, 2, 3, 4, DF_FREE, DF_TERM, "a b")); }),
            "(   1    2    3    4 c t \"a b\" )\n");

  FILE* fp = open_bytes("(color 3)");
  lt_var v = nullptr;
  lt_newvar(&v);
  lt_read(fp, v);
  tx_close(fp);
  df_wire w = wire(1, 2, 3, 4, DF_JUNC, DF_JUNC, "-x");
  w.attrs.set(lt_getvar(v));
  df_element e = and2("U1", "_and2");
  e.terminals.resize(1);
  e.terminals[0].name = "";
  e.terminals[0].attrs.set(lt_getvar(v));
  e.attrs.set(lt_getvar(v));
  // Deleting the variable before the lines are written shows that the wire, the terminal and the
  // element hold copies of their own.
  lt_delvar(&v);
  EXPECT_EQ(captured([&](FILE* fp) { df_writewire(fp, w); }),
            "(   1    2    3    4 c c \"-x\" (color 3))\n");
  EXPECT_EQ(captured([&](FILE* fp) { df_writeele(fp, e); }),
            "( 100  200 U1       _and2    0 p (( 100  210 \"\" p (color 3)))(color 3))\n");
}

TEST_F(DrawFile, WholeAndEmptyDrawings)
{
  df_drawing d;
  d.name = "adder";
  EXPECT_EQ(captured([&](FILE* fp) { df_write(fp, d); }), "(adder)\n()\n()\n()\n");
  EXPECT_EQ(captured([](FILE* fp) { df_writeempty(fp, "new"); }), "(new)()()()\n");
  EXPECT_EQ(captured([](FILE* fp) { df_writeempty(fp, "4bit"); }), "(\"4bit\")()()()\n");
  EXPECT_EQ(captured([](FILE* fp) { df_writehead(fp, ""); }), "(\"\")\n");

  df_drawing back;
  EXPECT_EQ(read("(new)()()()\n", back), DF_OK);
  EXPECT_EQ(back.name, "new");
  EXPECT_TRUE(back.elements.empty());
  EXPECT_TRUE(back.wires.empty());
}

TEST_F(DrawFile, BothFormsReadBackWhatWasWritten)
{
  df_drawing d;
  d.name = "7seg";
  d.elements.push_back(and2("U1", "74ls00"));
  // Values other than the defaults, so that a reader skipping these items would be noticed.
  d.elements.back().orient = 5;
  d.elements.back().pol = 'n';
  d.elements.back().terminals[1].pol = 'n';
  d.elements.push_back(and2("?", "_in"));
  d.wires.push_back(wire(140, 220, 180, 220, DF_TERM, DF_JUNC, "?"));
  // This name must be quoted in the file: bare it would read as nil, and lt_gets would end the
  // program.
  d.wires.push_back(wire(180, 220, 180, 300, DF_JUNC, DF_JUNC, "nil"));
  std::string flat = captured([&](FILE* fp) { df_write(fp, d); });
  std::string onelist =
      "(\"7seg\" (( 100 200 U1 \"74ls00\" 5 n ((100 210 a p)(100 230 b n)(140 220 y p)))"
      "(100 200 ? _in 0 p ((100 210 a p)(100 230 b p)(140 220 y p))))"
      "((140 220 180 220 t c ?)(180 220 180 300 c c \"nil\")))\n";

  for (const std::string& text : {flat, onelist}) {
    df_drawing r;
    ASSERT_EQ(read(text, r), DF_OK) << text;
    // The records are compared through their text: whichever form was read, writing it must give
    // the flat text again.
    EXPECT_EQ(captured([&](FILE* fp) { df_write(fp, r); }), flat);
  }
}

TEST_F(DrawFile, EndLettersOutsideTheFourPairsBindNothing)
{
  // Only first letters count, so term and cc bind as t and c. In the row of x and t the valid t is
  // given up too, as both ends must be known.
  struct {
    const char* e1;
    const char* e2;
    char end1, end2;
  } rows[] = {
      {"t", "t", DF_TERM, DF_TERM}, {"t", "c", DF_TERM, DF_JUNC}, {"c", "t", DF_JUNC, DF_TERM},
      {"c", "c", DF_JUNC, DF_JUNC}, {"x", "t", DF_FREE, DF_FREE}, {"c", "?", DF_FREE, DF_FREE},
      {"term", "cc", DF_TERM, DF_JUNC},
  };
  for (const auto& r : rows) {
    df_drawing d;
    std::string text = std::string("(d)\n()\n(1 2 3 4 ") + r.e1 + " " + r.e2 + " w)\n()\n()\n";
    ASSERT_EQ(read(text, d), DF_OK);
    ASSERT_EQ(d.wires.size(), 1u);
    EXPECT_EQ(d.wires[0].end1, r.end1) << r.e1 << r.e2;
    EXPECT_EQ(d.wires[0].end2, r.end2) << r.e1 << r.e2;
  }
}

TEST_F(DrawFile, EmptyNamesStopTheReading)
{
  // Each row empties one of the strings that must not be empty: instance, symbol, element
  // polarity, terminal name, terminal polarity.
  const char* rows[] = {
      "(100 200 \"\" _and2 0 p ((100 210 a p)))",
      "(100 200 U1 \"\" 0 p ((100 210 a p)))",
      "(100 200 U1 _and2 0 \"\" ((100 210 a p)))",
      "(100 200 U1 _and2 0 p ((100 210 \"\" p)))",
      "(100 200 U1 _and2 0 p ((100 210 a \"\")))",
  };
  for (const char* row : rows) {
    df_drawing d;
    // The element after the bad one is never read.
    EXPECT_EQ(read(std::string("(d)\n") + row + "\n(1 1 U2 x 0 p ((1 1 a p)))\n()\n()\n()\n", d),
              DF_EMPTY)
        << row;
    EXPECT_TRUE(d.elements.empty()) << row;
    // Not even the end of the file is looked for after it.
    df_drawing last;
    // Reading on would meet the end of the file and report it on the error stream, so silence
    // shows that the reading stopped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(read(std::string("(d)\n") + row + "\n", last), DF_EMPTY) << row;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << row;
  }
  df_drawing d;
  // A wire's name may be empty, since df_getwire makes no such test.
  EXPECT_EQ(read("(d)\n()\n(1 2 3 4 c c \"\")\n()\n()\n", d), DF_OK);
  EXPECT_EQ(d.wires.at(0).name, "");
}

TEST_F(DrawFile, FlatFileEndingEarlyKeepsWhatCameBefore)
{
  df_drawing d;
  testing::internal::CaptureStderr();
  // The element loop ends at the end of the file as it does at "()", and the wire loop then finds
  // nothing either.
  EXPECT_EQ(read("(d)\n(1 1 U1 x 0 p ((1 1 a p)))\n", d), DF_OK);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("eof detected."), std::string::npos);
  ASSERT_EQ(d.elements.size(), 1u);
  EXPECT_EQ(d.elements[0].instance, "U1");
  EXPECT_TRUE(d.wires.empty());
}

}  // namespace

namespace {

// A polarity letter is written so that it reads back as itself.
TEST(DrawFileLetters, PolarityLettersReadBack)
{
  // This test does without the fixture, so it must set up the library itself.
  lt_init();
  struct {
    char letter;
    const char* written;
  } rows[] = {{'p', "p"}, {'n', "n"}, {'1', "\"1\""}, {'-', "\"-\""}, {'(', "\"(\""},
              {' ', "\" \""}, {'.', "\".\""}, {'"', "?"},    {'\0', "?"},  {'\x1a', "?"}};
  for (const auto& r : rows) {
    std::string text = captured([&](FILE* fp) { df_putletter(fp, r.letter); });
    EXPECT_EQ(text, r.written) << int(r.letter);
    // These letters are lost in writing, so there is nothing to read back.
    if (r.written[0] == '?')
      continue;
    df_terminal t = ter(1, 2, "a", r.letter);
    std::string line = captured([&](FILE* fp) { df_writeter(fp, t); });
    FILE* fp = open_bytes(line);
    lt_var v = nullptr;
    lt_newvar(&v);
    lt_read(fp, v);
    tx_close(fp);
    df_terminal back;
    EXPECT_EQ(df_getter(lt_getvar(v), back), DF_OK);
    EXPECT_EQ(back.pol, r.letter) << line;
    lt_delvar(&v);
  }
}

}  // namespace
