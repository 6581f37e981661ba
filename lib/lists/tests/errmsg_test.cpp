/*
 * Checks the reports of lt_errmsg by calling it inside run_lists and comparing what came out on
 * each stream. The first test goes through a table of keys and expects the whole report on the
 * error stream, nothing on standard output and a status of 0. The second captures both streams
 * together, which makes their order visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "lists.h"
#include "run.h"

namespace {

TEST(Report, EveryKeyOnTheErrorStreamOnly)
{
  // Keys are compared whole: "read" is unknown although "read f" is a key, and "car " with its
  // blank is not "car". An unknown key is printed back with one blank after the stars, where the
  // known ones have two.
  struct Case {
    const char* key;
    const char* line;
  } cases[] = {
      {"append", "**error**  lt_append(p,l) : tail of list of position p is not nil."},
      {"car", "**error**  lt_car(p) : list of position p is atom."},
      {"cdr", "**error**  lt_cdr(p) : list of position p is atom."},
      {"cxr 1", "**error**  lt_cxr(s,p) : atom detected."},
      {"cxr 2", "**error**  lt_cxr(s,p) : characters in string s are not 'a' nor 'd'."},
      {"delete", "**error**  lt_delete(p) : list of position p is atom."},
      {"geti", "**error**  lt_geti(p) : list of position p is not integer atom."},
      {"getr", "**error**  lt_getr(p) : list of position p is not real atom."},
      {"gets", "**error**  lt_gets(p) : list of position p is not string atom."},
      {"geta", "**error**  lt_geta(p) : list of position p is not address atom."},
      {"insert", "**error**  lt_insert(p,l) : list of position p is atom or nil."},
      {"malloc", "**error**  lt_malloc(size) : memory is null."},
      {"popstk", "**error**  lt_popstk(stack) : can not pop up because stack is null."},
      {"read )", "**error**  lt_read(file,l) : left parenthesis of dotted pair does not exist."},
      {"read d", "**error**  lt_read(file,l) : first character is dot."},
      {"read b", "**error**  lt_read(file,l) : first character is left parenthesis."},
      {"read ad", "**error**  lt_read(file,l) : next of parenthesis is dot."},
      {"read db", "**error**  lt_read(file,l) : next of dot is right parenthesis."},
      {"read f", "**error**  lt_read(file,l) : eof detected."},
      {"read dd", "**error**  lt_read(file,l) : next of dot is dot."},
      {"read e", "**error**  lt_read(file,l) : invalid atom detected."},
      {"separate", "**error**  lt_separate(p,l) : list of position p is atom or nil."},
      {"xxxxxxxx", "**error**  ######## : xxxxxxxxxxxxxxxxxxxx."},
      {"read", "**error** read : ??????????"},
      {"car ", "**error** car  : ??????????"},
      {"", "**error**  : ??????????"},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] { lt_errmsg(c.key); });
    EXPECT_EQ(o.err, "\n" + std::string(c.line) + "\n") << c.key;
    EXPECT_EQ(o.out, "") << c.key;
    // Status 0 shows that lt_errmsg returns, even for "malloc"; ending the program is left to
    // callers such as out_of_memory.
    EXPECT_EQ(o.status, 0) << c.key;
  }
}

TEST(Report, StandardOutputIsFlushedFirst)
{
  // "before" has no newline, so it may still sit in the buffer of standard output when the report
  // is written. Without a flush first it would come out behind the report.
  Outcome o = run_lists([] {
    std::printf("before");
    lt_errmsg("car");
    std::printf("after");
  }, true);
  EXPECT_EQ(o.out, "before\n**error**  lt_car(p) : list of position p is atom.\nafter");
}

}  // namespace
