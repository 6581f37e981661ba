// The symbol editor's modules without a screen: units, the dispatch table,
// terminal kinds and labels, hit tests and deletion, the typed name, the
// symbol file and the name from the path.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "glyph.h"
#include "lists.h"
#include "shapes.h"
#include "testkit.h"
#include "text.h"

namespace {

class Glyph : public ::testing::Test {
 protected:
  void SetUp() override {
    lt_init();
    sy_init();
    gl_ed.symbol = sy_newsym("?");
    gl_ed.symbol->positive = sy_newpict();
    gl_ed.symbol->negative = gl_ed.symbol->positive;
    name("?");
  }
  void TearDown() override {
    sy_freesym(gl_ed.symbol);
    gl_ed.symbol = nullptr;
  }
  static void name(const char* text) {
    std::free(gl_ed.name);
    gl_ed.name = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(gl_ed.name, text);
  }
  static void pin(const char* n, int16_t x, int16_t y) { sy_addpin(gl_ed.symbol, sy_newpin(n, x, y, 'p')); }
  static void text(const char* t, int16_t x, int16_t y) {
    sy_addtext(&gl_ed.symbol->positive->texts, sy_newtext(t, 'y', 't', x, y, 'l', 0));
  }
  // The symbol file that outsym writes for the current symbol.
  static std::string saved() {
    std::string path = testing::TempDir() + "glyph.sym";
    outsym(path.c_str());
    return slurp(path);
  }
};

TEST(Units, DotsToUnitsTruncateTowardZero) {
  const struct {
    int16_t dot, unit;
  } xs[] = {{367, -1}, {368, 0}, {369, 0}, {370, 0}, {371, 1}, {372, 1}, {0, -184}, {539, 85}},
    ys[] = {{189, -1}, {190, 0}, {192, 0}, {193, 1}, {11, -90}, {371, 90}, {0, -95}, {383, 96}};
  for (auto c : xs) EXPECT_EQ(symx(c.dot), c.unit) << c.dot;
  for (auto c : ys) EXPECT_EQ(symy(c.dot), c.unit) << c.dot;
  EXPECT_EQ(pixx(-50), 269);
  EXPECT_EQ(pixx(50), 469);
  EXPECT_EQ(pixy(-90), 11);
  EXPECT_EQ(pixy(90), 371);
}

TEST(Units, ToolsCountTheOutlineAsInside) {
  const struct {
    int16_t x, y;
    bool in;
  } cases[] = {{0, 0, true}, {539, 383, true}, {540, 0, false}, {0, 384, false},
               {-1, 10, false}, {10, -1, false}};
  for (auto c : cases) EXPECT_EQ(gl_inside({c.x, c.y, 1, 0}), c.in) << c.x << "," << c.y;
}

TEST(Dispatch, FirstRowHoldingTheClickWins) {
  const struct {
    int16_t x, y;
    const char* what;  // null: no row, a new click is taken
  } cases[] = {
      {539, 0, "cmdenm"},   {639, 50, "cmdenm"},  {539, 51, "cmdfnm"},  {600, 103, "cmdfnm"},
      {600, 104, "cmdter"}, {589, 303, "cmdter"}, {589, 304, "cmdlin"}, {590, 319, "cmdrec"},
      {560, 320, nullptr},  {620, 334, nullptr},  {589, 335, "cmddel"}, {589, 351, "cmddel"},
      {590, 351, "cmdprt"}, {560, 360, nullptr},  {600, 366, nullptr},  {589, 367, "end"},
      {639, 383, "end"},    {588, 383, nullptr},  {538, 10, nullptr},   {639, 384, nullptr},
      {640, 10, nullptr},
  };
  for (auto c : cases) {
    const gl_route* r = dsprow(c.x, c.y);
    if (c.what == nullptr) {
      EXPECT_EQ(r, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(r, nullptr) << c.x << "," << c.y;
      EXPECT_STREQ(r->what, c.what) << c.x << "," << c.y;
      EXPECT_EQ(r->tool == nullptr, std::strcmp(c.what, "end") == 0);
    }
  }
}

TEST(Terminals, KindFromTheClickThatChoseTheTool) {
  const struct {
    int16_t x, y, k;
  } cases[] = {{539, 103, 0}, {588, 152, 0}, {588, 153, 1}, {588, 202, 1}, {560, 203, 2},
               {560, 252, 2}, {560, 253, 3}, {539, 303, 3}, {589, 104, 4}, {639, 202, 5},
               {600, 240, 6}, {620, 300, 7}};
  for (auto c : cases) EXPECT_EQ(terkind(c.x, c.y), c.k) << c.x << "," << c.y;
}

TEST(Terminals, LabelLiesFourUnitsTowardTheBody) {
  const struct {
    int16_t k;
    gl_label l;
  } cases[] = {{0, {6, -20, 'r'}}, {1, {10, -16, 'u'}}, {2, {14, -20, 'l'}}, {3, {10, -24, 'd'}},
               {4, {6, -20, 'r'}}, {5, {10, -16, 'u'}}, {6, {14, -20, 'l'}}, {7, {10, -24, 'd'}}};
  for (auto c : cases) {
    gl_label l = terlab(10, -20, c.k);
    EXPECT_EQ(l.x, c.l.x) << c.k;
    EXPECT_EQ(l.y, c.l.y) << c.k;
    EXPECT_EQ(l.direction, c.l.direction) << c.k;
  }
}

TEST_F(Glyph, SegmentHitsAtTheEndsAndAlongTheLine) {
  newseg(0, 0, 10, 0);
  const struct {
    int16_t x, y;
    bool hit;
  } cases[] = {{-2, 0, true}, {-3, 0, false}, {-1, 1, true}, {12, 0, true}, {13, 0, false},
               {11, -1, true}, {5, 2, true}, {5, -3, false}, {0, 2, true}, {10, -2, true}};
  for (auto c : cases) EXPECT_EQ(fndseg(c.x, c.y, 2) != nullptr, c.hit) << c.x << "," << c.y;
}

TEST_F(Glyph, ZeroLengthSegmentHitsOnlyNearItsPoint) {
  newseg(5, 5, 5, 5);
  const struct {
    int16_t x, y;
    bool hit;
  } cases[] = {{5, 5, true}, {5, 7, true}, {6, 6, true}, {3, 5, true}, {5, 8, false}, {7, 7, false}};
  for (auto c : cases) EXPECT_EQ(fndseg(c.x, c.y, 2) != nullptr, c.hit) << c.x << "," << c.y;
}

// The distance to the line is cross² / len² truncated: at (3, 0) it is 4.5,
// which counts as 4.
TEST_F(Glyph, DistanceToTheLineTruncates) {
  newseg(0, 0, 10, 10);
  EXPECT_NE(fndseg(2, 0, 2), nullptr);
  EXPECT_NE(fndseg(3, 0, 2), nullptr);
  EXPECT_EQ(fndseg(4, 0, 2), nullptr);
}

TEST_F(Glyph, HitTestsHoldAcrossTheWhole16BitRange) {
  newseg(-32768, -32768, 32767, 32767);
  EXPECT_NE(fndseg(32767, 32765, 2), nullptr);  // 2 units from the line near its end
  EXPECT_EQ(fndseg(32767, -32768, 2), nullptr);  // the far corner
  EXPECT_NE(fndseg(0, 3, 2), nullptr);  // 4.5 from it, counted as 4
  EXPECT_EQ(fndseg(0, 4, 2), nullptr);
  pin("far", -32768, 32767);
  text("far", 32767, -32768);
  EXPECT_NE(fndpin(-32767, 32767, 2), nullptr);
  EXPECT_EQ(fndpin(32767, -32768, 4), nullptr);
  EXPECT_NE(fndtxt(32767, -32764, 4), nullptr);
  EXPECT_EQ(fndtxt(-32768, 32767, 4), nullptr);
}

TEST_F(Glyph, FirstItemFromTheHeadWinsAndTheRadiusCounts) {
  text("old", 0, 0);
  text("new", 3, 0);
  EXPECT_STREQ(fndtxt(1, 0, 4)->text, "new");
  EXPECT_STREQ(fndtxt(-4, 0, 4)->text, "old");
  EXPECT_EQ(fndtxt(-5, 0, 4), nullptr);
  pin("p", 0, 0);
  pin("q", 1, 1);
  EXPECT_STREQ(fndpin(0, 0, 2)->name, "q");
  EXPECT_STREQ(fndpin(-2, 0, 2)->name, "p");
  EXPECT_EQ(fndpin(-2, -1, 2), nullptr);
}

// A click within 4 units of the label "A" and 2 of the pin "B" takes the
// label: texts come first, and a partner goes only under the same name.
TEST_F(Glyph, DeleteTakesTextsFirstAndPartnersOfTheSameName) {
  pin("B", 3, 0);
  text("A", -1, 0);
  ASSERT_TRUE(delat(2, 0));
  EXPECT_EQ(gl_ed.symbol->positive->texts, nullptr);
  ASSERT_NE(gl_ed.symbol->pins, nullptr);
  EXPECT_STREQ(gl_ed.symbol->pins->name, "B");
  ASSERT_TRUE(delat(2, 0));  // the pin alone
  EXPECT_EQ(gl_ed.symbol->pins, nullptr);
  EXPECT_FALSE(delat(2, 0));

  pin("a", 0, 0);
  text("A", 4, 0);  // not the same bytes
  ASSERT_TRUE(delat(0, 0));
  EXPECT_NE(gl_ed.symbol->pins, nullptr);
  EXPECT_EQ(gl_ed.symbol->positive->texts, nullptr);
}

// A pin with its label 4 units away goes with it; the next click at the same
// place takes a segment passing there.
TEST_F(Glyph, DeleteTakesPinAndLabelThenTheSegment) {
  newseg(-10, 0, 10, 0);
  pin("clk", 0, 0);
  gl_label l = terlab(0, 0, 2);
  text("clk", l.x, l.y);
  text("other", 0, 30);
  ASSERT_TRUE(delat(-1, 0));
  EXPECT_EQ(gl_ed.symbol->pins, nullptr);
  ASSERT_NE(gl_ed.symbol->positive->texts, nullptr);
  EXPECT_STREQ(gl_ed.symbol->positive->texts->text, "other");
  EXPECT_NE(gl_ed.symbol->positive->segs, nullptr);
  ASSERT_TRUE(delat(-1, 0));
  EXPECT_EQ(gl_ed.symbol->positive->segs, nullptr);
  EXPECT_FALSE(delat(-1, 0));
}

TEST_F(Glyph, RectangleSidesInTheirOrder) {
  newrec(-3, 5, 7, -1);
  EXPECT_EQ(saved(),
            "(?\t(\n"
            "\t(l    7    5   -3    5)\n"
            "\t(l    7   -1    7    5)\n"
            "\t(l   -3   -1    7   -1)\n"
            "\t(l   -3    5   -3   -1)\n"
            "\t)\n\t()\n\t(\n\t))\n");
}

// The child prints the symbol it ends with, so the parent sees what newter
// placed for the typed answer.
child_result typed(const std::string& input, int16_t k) {
  return run_child(
      [k] {
        newter(10, -20, k);
        std::fputs("|", stdout);
        sy_writesym(stdout, "t", gl_ed.symbol);
      },
      input);
}

const std::string prompt = "\x1b[>5l\x1b[25;01H端子名＝\x1b[2J\x1b[>5h|";
const std::string empty_symbol = "(t\t(\n\t)\n\t()\n\t(\n\t))\n";

TEST_F(Glyph, TypedTerminalNames) {
  const struct {
    const char* input;
    int16_t k;
    const char* placed;  // null: nothing
  } cases[] = {
      {"clk\n", 0, "(t\t(\n\t(s clk        y t    6  -20 r 0)\n\t)\n\t()\n\t(\n\t(clk          10  -20 p)\n\t))\n"},
      {"\n  \n  q0 rest\n", 5, "(t\t(\n\t(s q0         y t   10  -16 u 0)\n\t)\n\t()\n\t(\n\t(q0           10  -20 n)\n\t))\n"},
      {"abcdefghijklmnopqrstuvwxyz\n", 2,
       "(t\t(\n\t(s abcdefghijklmnopqrs y t   14  -20 l 0)\n\t)\n\t()\n\t(\n\t(abcdefghijklmnopqrs   10  -20 p)\n\t))\n"},
      // 18 bytes and a two-byte character: the character is not split.
      {"abcdefghijklmnopqr端子\n", 7,
       "(t\t(\n\t(s abcdefghijklmnopqr y t   10  -24 d 0)\n\t)\n\t()\n\t(\n\t(abcdefghijklmnopqr   10  -20 n)\n\t))\n"},
      {"nil\n", 3, "(t\t(\n\t(s \"nil\" y t   10  -24 d 0)\n\t)\n\t()\n\t(\n\t(\"nil\"   10  -20 p)\n\t))\n"},
      {"a\"b\n", 0, nullptr},
      {"", 0, nullptr},
      {"\n\n", 0, nullptr},
  };
  for (auto c : cases) {
    child_result r = typed(c.input, c.k);
    EXPECT_EQ(r.status, 0) << c.input;
    EXPECT_EQ(r.out, prompt + (c.placed != nullptr ? c.placed : empty_symbol)) << c.input;
  }
}

TEST_F(Glyph, NamePlacesUseTheQuestionMarkAndTheSymbolName) {
  name("jkff");
  newenm(-10, 12);
  newfnm(3, -4);
  EXPECT_EQ(saved(),
            "(jkff\t(\n"
            "\t(s jkff       y f    3   -4 l 0)\n"
            "\t(s ?          y e  -10   12 l 0)\n"
            "\t)\n\t()\n\t(\n\t))\n");
}

// The file keeps the name from the path, quoted when it would not read back
// bare, and a negative picture of the symbol's own.
TEST_F(Glyph, SymbolFileBytes) {
  name("74ls00");
  sy_picture* negative = sy_newpict();
  sy_addseg(negative, sy_newseg(1, 2, 3, 4));
  gl_ed.symbol->negative = negative;
  newseg(-1, -2, 30000, -32768);
  text("a b", 5, 6);
  pin("in 1", -7, 8);
  pin("out", 9, 0);
  EXPECT_EQ(saved(),
            "(\"74ls00\"\t(\n"
            "\t(l   -1   -2 30000 -32768)\n"
            "\t(s \"a b\" y t    5    6 l 0)\n"
            "\t)\n"
            "\t(\n"
            "\t(l    1    2    3    4)\n"
            "\t)\n"
            "\t(\n"
            "\t(out           9    0 p)\n"
            "\t(\"in 1\"   -7    8 p)\n"
            "\t))\n");
}

// A save that fails, before or after the bytes are written, leaves neither a
// half file nor the file beside it, shows the message and the reason on the
// text screen, and lets the editing go on.
TEST_F(Glyph, FailedSaveIsShownAndTheEditingGoesOn) {
  const std::string dir = testing::TempDir() + "failed/";
  ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
  const std::string folder = dir + "taken";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  spit(folder + "/inside", "kept");
  const struct {
    std::string path;
    const char* reason;
  } rows[] = {
      {dir + "no-such-folder/x.sym", "No such file or directory"},
      {folder, "Is a directory"},
  };
  for (const auto& row : rows) {
    child_result r = run_child([&] { std::printf(outsym(row.path.c_str()) ? "|saved" : "|goes on"); });
    EXPECT_EQ(r.status, 0) << row.path;
    EXPECT_EQ(r.out, std::string("\x1b[2J\x1b[24;01Hシンボルファイルの指定がまちがっています．\n") + row.reason +
                         "|goes on")
        << row.path;
  }
  EXPECT_EQ(slurp(folder + "/inside"), "kept");
  int others = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) others += e->d_name[0] != '.' || std::strlen(e->d_name) > 2;
    closedir(d);
  }
  EXPECT_EQ(others, 1);
}

// Only a symbol file that reads whole is edited: a list reader's error, or
// anything after the one definition, ends the program before the editing,
// the screen restored and the file as it was.
TEST_F(Glyph, OnlyAFileReadWholeIsEdited) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    int status;
  } rows[] = {
      {"(inv ((l 0 0 1 1)) () ((a 0 0 p)))\n\t \r\n\x1a(trailing)", 0},
      {"(inv ((l 0 0 1 1)))"s, 0},
      {"(inv ((l 0 0 1 1)))\n(and2 ((l 0 0 1 1)))\n()\n", 1},  // a library
      {"(inv ((l 0 0 1 1)))\n()\n", 1},
      {"(inv ((l 0 0 1 1)) ) )\n", 1},                            // a stray ')'
      {"(inv ((l 0 0 1 1)\n", 1},                                 // cut short
      {"(inv ((l 0 . 1 1)))\n", 1},                               // a refused dot
      {"(\x01\xff\x80 ((l 0 0 1 1))) \x02\xfe\x00\x7f"s, 1},    // binary data
      {"\x89PNG\r\n\x00\x00\xff)\x01"s, 1},                        // an atom, then more
      {"(\x00\x01 (\x02 . \x03 \x04))\x05"s, 1},
  };
  const std::string path = testing::TempDir() + "whole.sym";
  for (const auto& row : rows) {
    spit(path, row.text);
    child_result r = run_child([&] {
      inpsym(path.c_str());
      std::printf("|edited");
    });
    EXPECT_EQ(r.status, row.status) << row.text;
    if (row.status == 0) {
      EXPECT_NE(r.out.find("|edited"), std::string::npos) << row.text;
    } else {
      EXPECT_NE(r.out.find("\x1b[2J\x1b[>5l\x1b[>1lシンボルファイルの指定がまちがっています．\n"), std::string::npos)
          << row.text << r.out;
      EXPECT_EQ(r.out.find("|edited"), std::string::npos) << row.text;
    }
    EXPECT_EQ(slurp(path), row.text) << row.text;
  }
}

// The end button on a full disk keeps the session: the next clicks and the
// typed name are taken, and once space is freed the end button saves.
TEST(GlyphSession, AFullDiskKeepsTheSession) {
  child_result r = full_disk_session("apps/glyph/tests/full-disk old.sym qorglyph old.sym");
  if (r.status == 77) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

// The check before the symbol is built agrees with the builder: it fails
// exactly where building ends the program.
TEST_F(Glyph, CheckOfTheDefinitionAgreesWithTheBuilder) {
  const struct {
    const char* text;
    int16_t reads;
  } cases[] = {
      {"42", 0},
      {"()", 0},
      {"((l 0 0 1 1))", 0},
      {"(inv)", 1},
      {"(inv ((l 0 0 1 1 2 2) (a 0 0 5 0 90) (s x y e 0 0 l 0) (z 1)) ((l 0 0 1 1)) ((a 0 0 p)))", 1},
      {"(inv ((l 0 0 1)))", 0},
      {"(inv ((l 0 0 x 0)))", 0},
      {"(inv ((a 0 0 5 0)))", 0},
      {"(inv ((s x y e 0 0 l)))", 0},
      {"(inv ((s 1 y e 0 0 l 0)))", 0},
      {"(inv (42))", 0},
      {"(inv (()))", 0},
      {"(inv () ((l a 0 1 1)))", 0},
      {"(inv () () ((a 0 0)))", 0},
      {"(inv () () ((a 0 0 p) (1 0 0 p)))", 0},
      {"(inv () () 7)", 0},
  };
  for (auto c : cases) {
    FILE* fp = open_bytes(c.text);
    lt_var v;
    lt_newvar(&v);
    lt_read(fp, v);
    tx_close(fp);
    EXPECT_EQ(chksym(lt_getvar(v)), c.reads) << c.text;
    child_result r = run_child([&] { sy_readsym(lt_getvar(v)); });
    EXPECT_EQ(r.status, c.reads != 0 ? 0 : 1) << c.text;
    lt_delvar(&v);
  }
}

TEST_F(Glyph, NameFromThePath) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"and2.sym", "and2"},
      {"a:\\lib\\jkff.sym", "jkff"},
      {"..\\lib\\dff.sym", "dff"},
      {"nand", "nand"},
      {"lib.x\\nand.sym", "nand"},
      {"./adder.drw", "adder"},
      {"proj.v1/adder.drw", "adder"},
      {"../lib/dir.v2/adder.drw", "adder"},
      {"a:adder.drw", "a:adder"},
      {".\\.sym", ""},
      {"dir/", ""},
      {"74ls00.sym", "74ls00"},
      {"abcdefghijklmnopqrstuvwxyz.sym", "abcdefghijklmnopqrs"},
      {"abcdefghijklmnopqr端子.sym", "abcdefghijklmnopqr"},
      // 表 is 95 5C: its trail byte is no separator.
      {"lib/表.sym", "表"},
  };
  for (auto c : cases) {
    pthnam(c.path);
    EXPECT_STREQ(gl_ed.name, c.name) << c.path;
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "the sanitizer's allocator does not fail softly"
#else
#define SKIP_UNDER_ASAN()
#endif

// The heap used up, copying the name from the path reports it and ends.
TEST_F(Glyph, NoMemoryForTheNameEndsWithAMessage) {
  SKIP_UNDER_ASAN();
  child_result r = run_child([] {
    std::fflush(stdout);
    rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    // Kept in a volatile place, so the compiler cannot drop the allocations.
    static void* volatile last;
    for (size_t size = 1u << 20; size > 0; size /= 2) {
      do last = std::malloc(size);
      while (last != nullptr);
    }
    pthnam("and2.sym");
    std::printf("copied");
  });
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out, "メモリーが足りません．\n");
}

}  // namespace
