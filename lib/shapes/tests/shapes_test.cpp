// Symbol records, the builder and the definition writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lists.h"
#include "shapes.h"
#include "symbol_text.h"
#include "testkit.h"
#include "text.h"

namespace {

// Without a name the symbol is written under its own; a given name replaces it in the head only.
std::string written(const sy_symbol* sym, const char* name = nullptr) {
  return captured([&](FILE* fp) { sy_writesym(fp, name != nullptr ? name : sym->name, sym); });
}

// Read and write once, returning the text written.
std::string round_trip(const std::string& text) {
  sy_symbol* sym = symbol_of(text);
  std::string out = written(sym);
  sy_freesym(sym);
  return out;
}

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    lt_init();
    sy_init();
  }
};

// Covers what the builder tolerates: "line", "str" and "arc" count by their first letter, as does
// the pin kind "neg"; the item of kind q is passed over, and the element after a text's rotation
// is never read. The three-point polyline becomes two segments, (0,0)-(10,0) and (10,0)-(10,10).
const char* const mixed =
    "(and2 ((s A y f 0 0 l 0) (line 0 0 10 0 10 10) (a 0 0 3 0 360) (l 1 1 2 2)\n"
    "  (str B n t -1 2 r 1 extra) (q 1 2 3) (arc 5 5 5 0 90)) ()\n"
    "  ((a 0 0 p) (b 1 1 neg) (y 20 -2 p)))";

// Grouped by kind, each kind and the pins reversed.
const char* const mixed_once =
    "(and2\t(\n"
    "\t(l    1    1    2    2)\n"
    "\t(l   10    0   10   10)\n"
    "\t(l    0    0   10    0)\n"
    "\t(a    5    5    5    0   90)\n"
    "\t(a    0    0    3    0  360)\n"
    "\t(s B          n t   -1    2 r 1)\n"
    "\t(s A          y f    0    0 l 0)\n"
    "\t)\n"
    "\t()\n"
    "\t(\n"
    "\t(y            20   -2 p)\n"
    "\t(b             1    1 n)\n"
    "\t(a             0    0 p)\n"
    "\t))\n";

// The second round trip gives each kind its first order back.
const char* const mixed_twice =
    "(and2\t(\n"
    "\t(l    0    0   10    0)\n"
    "\t(l   10    0   10   10)\n"
    "\t(l    1    1    2    2)\n"
    "\t(a    0    0    3    0  360)\n"
    "\t(a    5    5    5    0   90)\n"
    "\t(s A          y f    0    0 l 0)\n"
    "\t(s B          n t   -1    2 r 1)\n"
    "\t)\n"
    "\t()\n"
    "\t(\n"
    "\t(a             0    0 p)\n"
    "\t(b             1    1 n)\n"
    "\t(y            20   -2 p)\n"
    "\t))\n";

// After the first pass the items are already grouped, so each further pass only reverses the
// lists, and the third text must equal the first.
TEST_F(Shapes, ReadAndWriteRegroupsAndReverses) {
  std::string once = round_trip(mixed);
  EXPECT_EQ(once, mixed_once);
  std::string twice = round_trip(once);
  EXPECT_EQ(twice, mixed_twice);
  EXPECT_EQ(round_trip(twice), once);
}

// Lists are newest first, so the head segment is the last one read, (1,1)-(2,2), and the second
// half of the polyline follows it. The definition carries no orientation or polarity and
// sy_readsym does not set them, so 0 and 'p' are what sy_newsym starts with.
TEST_F(Shapes, BuilderFields) {
  sy_symbol* s = symbol_of(mixed);
  EXPECT_STREQ(s->name, "and2");
  EXPECT_EQ(s->orientation, 0);
  EXPECT_EQ(s->polarity, 'p');
  EXPECT_EQ(s->negative, s->positive);
  const sy_segment* seg = s->positive->segs;
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ(seg->x1, 1);
  seg = seg->next;
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ((std::to_string(seg->x1) + "," + std::to_string(seg->y1) + "," +
             std::to_string(seg->x2) + "," + std::to_string(seg->y2)),
            "10,0,10,10");
  const sy_text* t = s->positive->texts;
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->text, "B");
  EXPECT_EQ(t->shown, 'n');
  EXPECT_EQ(t->cls, 't');
  EXPECT_EQ(t->x, -1);
  EXPECT_EQ(t->direction, 'r');
  EXPECT_EQ(t->rotation, 1);
  ASSERT_NE(s->pins, nullptr);
  // The pins were read as a, b, y and so are linked y, b, a; the second is b.
  EXPECT_EQ(s->pins->next->kind, 'n');
  sy_freesym(s);
}

// A negative list that is not empty always gets a picture record of its own, even where its items
// repeat the positive ones, and the writer compares the pointers, not the contents.
TEST_F(Shapes, OwnNegativePictureWrittenInFull) {
  const char* text =
      "(inv ((l 0 0 8 0)) ((l 0 0 8 0) (a 10 0 2 0 360) (s INV y f 0 -6 d 0)) ((a 0 0 p) (y 12 0 n)))";
  sy_symbol* s = symbol_of(text);
  EXPECT_NE(s->negative, s->positive);
  EXPECT_EQ(written(s),
            "(inv\t(\n"
            "\t(l    0    0    8    0)\n"
            "\t)\n"
            "\t(\n"
            "\t(l    0    0    8    0)\n"
            "\t(a   10    0    2    0  360)\n"
            "\t(s INV        y f    0   -6 d 0)\n"
            "\t)\n"
            "\t(\n"
            "\t(y            12    0 n)\n"
            "\t(a             0    0 p)\n"
            "\t))\n");
  sy_freesym(s);
}

TEST_F(Shapes, EmptySymbolAndSharedPicture) {
  const char* empty = "(x\t(\n\t)\n\t()\n\t(\n\t))\n";
  // A missing list, () and nil all read as the empty list, and an empty negative makes both
  // pointers name one picture. The last text is the writer's own output, which must come back
  // unchanged.
  for (const char* text : {"(x)", "(x () () ())", "(x () nil ())", empty}) {
    sy_symbol* s = symbol_of(text);
    EXPECT_EQ(s->negative, s->positive) << text;
    EXPECT_EQ(s->positive->segs, nullptr);
    EXPECT_EQ(s->pins, nullptr);
    EXPECT_EQ(written(s), empty) << text;
    sy_freesym(s);
  }
}

// Names, texts and letters that would not read back bare are quoted; the
// letters that no form carries become '?'.
TEST_F(Shapes, QuotingKeepsWhatReadsBack) {
  struct row {
    const char* text;
    char letter;
    const char* line;
  };
  // Bare, "12" would read as a number and "nil" as the empty list, while a blank or parenthesis
  // would split the text. Only bare texts are padded to 10 columns, and a longer one such as
  // verylongtext is written whole, not cut.
  const row rows[] = {
      {"12", 'y', "\t(s \"12\" y f    0    0 l 0)\n"},
      {"nil", 'y', "\t(s \"nil\" y f    0    0 l 0)\n"},
      {"", 'y', "\t(s \"\" y f    0    0 l 0)\n"},
      {"a(b", 'y', "\t(s \"a(b\" y f    0    0 l 0)\n"},
      {".x", 'y', "\t(s \".x\" y f    0    0 l 0)\n"},
      {"a b", 'y', "\t(s \"a b\" y f    0    0 l 0)\n"},
      {"verylongtext", 'y', "\t(s verylongtext y f    0    0 l 0)\n"},
      {"A", '(', "\t(s A          \"(\" f    0    0 l 0)\n"},
      {"A", '7', "\t(s A          \"7\" f    0    0 l 0)\n"},
      {"A", '-', "\t(s A          \"-\" f    0    0 l 0)\n"},
      {"A", '.', "\t(s A          \".\" f    0    0 l 0)\n"},
      {"A", ' ', "\t(s A          \" \" f    0    0 l 0)\n"},
      {"A", '\t', "\t(s A          \"\t\" f    0    0 l 0)\n"},
      {"A", '\0', "\t(s A          ? f    0    0 l 0)\n"},
      {"A", '"', "\t(s A          ? f    0    0 l 0)\n"},
      {"A", '+', "\t(s A          + f    0    0 l 0)\n"},
  };
  for (const row& r : rows) {
    sy_symbol* s = sy_newsym("s");
    // Both pointers must be set by hand here, since the writer follows positive and compares it
    // with negative; sharing one record also leaves a single picture to free.
    s->positive = s->negative = sy_newpict();
    sy_addtext(&s->positive->texts, sy_newtext(r.text, r.letter, 'f', 0, 0, 'l', 0));
    std::string out = written(s);
    EXPECT_NE(out.find(r.line), std::string::npos) << out;
    sy_symbol* back = symbol_of(out);
    ASSERT_NE(back->positive->texts, nullptr);
    EXPECT_STREQ(back->positive->texts->text, r.text);
    // NUL and the double quote are the lossy cases: they are written as '?' and read back as that
    // letter.
    char expect = r.letter == '\0' || r.letter == '"' ? '?' : r.letter;
    EXPECT_EQ(back->positive->texts->shown, expect) << out;
    sy_freesym(back);
    sy_freesym(s);
  }
}

// "NIL" needs quotes as much as "nil" does. The quoted kind "p" reads as the bare letter and is
// written bare again, and _q, which needs no quotes, is padded where the quoted names are not.
TEST_F(Shapes, NamesQuotedInHeadAndPins) {
  sy_symbol* s = symbol_of("(\"74ls00\" () () ((\"-q\" 1 2 n) (_q 3 4 \"p\") (\"NIL\" 0 0 p)))");
  EXPECT_EQ(written(s),
            "(\"74ls00\"\t(\n\t)\n\t()\n\t(\n"
            "\t(\"NIL\"    0    0 p)\n"
            "\t(_q            3    4 p)\n"
            "\t(\"-q\"    1    2 n)\n"
            "\t))\n");
  EXPECT_EQ(written(s, "_and2").substr(0, 7), "(_and2\t");
  sy_freesym(s);
}

TEST_F(Shapes, AddAndDelete) {
  sy_symbol* s = sy_newsym("e");
  sy_picture* p = sy_newpict();
  s->positive = s->negative = p;
  sy_segment* a = sy_newseg(1, 1, 2, 2);
  sy_segment* b = sy_newseg(3, 3, 4, 4);
  sy_addseg(p, a);
  sy_addseg(p, b);
  EXPECT_EQ(p->segs, b);
  sy_segment* stranger = sy_newseg(0, 0, 0, 0);
  // The search goes by address, so a record that was never linked leaves the list as it was and
  // stays the caller's to free.
  sy_delseg(p, stranger);
  EXPECT_EQ(p->segs, b);
  EXPECT_EQ(b->next, a);
  std::free(stranger);
  // Takes out the tail, so the record before it must end the list; a itself is freed and may not
  // be read again.
  sy_delseg(p, a);
  EXPECT_EQ(b->next, nullptr);

  sy_text* t = sy_newtext("T", 'y', 't', 0, 0, 'l', 0);
  sy_addtext(&p->texts, t);
  sy_deltext(&p->texts, t);
  EXPECT_EQ(p->texts, nullptr);
  sy_arc* arc = sy_newarc(0, 0, 1, 0, 90);
  sy_addarc(p, arc);
  sy_delarc(p, arc);
  EXPECT_EQ(p->arcs, nullptr);
  sy_pin* pin = sy_newpin("a", 0, 0, 'p');
  sy_addpin(s, pin);
  sy_addpin(s, sy_newpin("b", 0, 0, 'n'));
  // Pin b was pushed later and stands in front, so this also removes a tail and must leave the
  // head alone.
  sy_delpin(s, pin);
  ASSERT_NE(s->pins, nullptr);
  EXPECT_STREQ(s->pins->name, "b");
  EXPECT_EQ(s->pins->next, nullptr);
  sy_freesym(s);
}

TEST_F(Shapes, MessagesOnStandardOutput) {
  testing::internal::CaptureStdout();
  sy_errmsg("malloc");
  // A key with no message of its own is printed back with a question mark.
  sy_errmsg("other");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "メモリーが足りません．\nother : ?\n");
}

using ShapesDeath = Shapes;

TEST_F(ShapesDeath, MalformedDefinitionsEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The start point (0,0) is read, then x2 = 5, and y2 is looked for past the end of the list,
  // where lt_geti meets nil.
  EXPECT_EXIT(symbol_of("(odd ((l 0 0 5)))"), testing::ExitedWithCode(1), "lt_geti");
  EXPECT_EXIT(symbol_of("(bare ((l)))"), testing::ExitedWithCode(1), "lt_geti");
  EXPECT_EXIT(symbol_of("()"), testing::ExitedWithCode(1), "lt_gets");
  // The item is the number 5, not a list, so lt_car in kind_of reports first and lt_gets on its
  // result ends the program.
  EXPECT_EXIT(symbol_of("(x (5))"), testing::ExitedWithCode(1), "lt_car.*lt_gets");
  // Only the rotation is missing; it is the last field read_text reads, so all the others have
  // been accepted by then.
  EXPECT_EXIT(symbol_of("(x ((s A y f 0 0 l)))"), testing::ExitedWithCode(1), "lt_geti");
}

}  // namespace
