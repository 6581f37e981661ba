/*
 * Checks the storage under the lists: the table of shared, counted atoms, variables, the stack,
 * and what happens when memory runs out. Atoms are interned with lt_genhsh and released with
 * lt_delhsh, and lt_prthsh prints the table so that bucket, order and count can be compared as
 * text. Each test body runs in a child process, which lets it damage cells, limit its own memory
 * or end with status 1. The memory tests also check that the library leaves the program's own
 * new-handler in place.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "lists.h"
#include "run.h"

namespace {

// The dump of a table holding just the given texts, each interned once.
std::string dump_of(std::initializer_list<std::string> texts)
{
  return run_lists([&] {
           for (const std::string& t : texts)
             lt_genhsh(t.c_str());
           lt_prthsh();
         }).out;
}

TEST(StringTable, BucketOfEachText)
{
  // The three-byte and longer texts show that bytes are added up before a bucket is chosen: 256
  // bytes of -128 each make -32768, the lowest value of 16 signed bits.
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {"abc", "  h[18]= (1)abc\n"},
      {"a", "  h[ 9]= (1)a\n"},
      {"", "  h[ 0]= (1)\n"},
      {"\x80", "  h[16]= (1)\x80\n"},                       // a byte from 0x80 counts negative
      {std::string(256, '\x80'), "  h[68]= (1)" + std::string(256, '\x80') + "\n"},  // -32768
      {"ファイル", "  h[46]= (1)ファイル\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dump_of({c.text}), "\n" + c.line + "\n") << c.text;
}

TEST(StringTable, ChainKeepsOrderOfAdding)
{
  // The three spellings of the same letters share bucket 18, since their order does not matter to
  // the bucket, and so form one chain.
  Outcome o = run_lists([] {
    lt_cell* abc = lt_genhsh("abc");
    lt_genhsh("acb");
    lt_genhsh("x");
    lt_genhsh("bca");
    lt_prthsh();
    // The count was 1, so this takes the atom out of the table; the pointer abc is not to be used
    // afterwards.
    lt_delhsh(abc);
    lt_genhsh("abc");  // appended behind the others now
    lt_prthsh();
  });
  EXPECT_EQ(o.out,
            "\n  h[18]= (1)abc (1)acb (1)bca\n  h[40]= (1)x\n\n"
            "\n  h[18]= (1)acb (1)bca (1)abc\n  h[40]= (1)x\n\n");
}

TEST(StringTable, CountsShareAndRelease)
{
  // Interning a text twice gives the same cell with count 2. The first release leaves it in the
  // table with count 1, and the second empties the table, whose dump is then just two newlines.
  Outcome o = run_lists([] {
    lt_cell* first = lt_genhsh("abc");
    lt_cell* second = lt_genhsh("abc");
    std::printf("%d %d|", first == second, first->u.s.count);
    lt_delhsh(first);
    std::printf("%d", first->u.s.count);
    lt_prthsh();
    lt_delhsh(first);
    lt_prthsh();
  });
  EXPECT_EQ(o.out, "1 2|1\n  h[18]= (1)abc\n\n\n\n");
}

TEST(StringTable, ReleasedTextsComeBackAsNewAtoms)
{
  // Many texts made, released and made again, with an lt_init between:
  // each comes back with count 1 at the end of its chain, a released one is
  // never shown, and the table is as if each were new.
  Outcome o = run_lists([] {
    for (int round = 0; round < 3; round++) {
      for (int i = 0; i < 70000; i++) {
        std::string t = "n" + std::to_string(i);
        lt_delhsh(lt_genhsh(t.c_str()));
      }
      lt_cell* b = lt_genhsh("bca");
      lt_cell* a = lt_genhsh("abc");
      // bca stood in front of abc. Released and made again, it must line up behind, as a new text
      // would.
      lt_delhsh(b);
      lt_cell* again = lt_genhsh("bca");
      std::printf("%d %d", again->u.s.count, a->u.s.count);
      lt_prthsh();
      lt_delhsh(a);
      lt_delhsh(again);
      // Comes after the second round, so the third one starts from a table set up anew.
      if (round == 1)
        lt_init();
    }
  });
  EXPECT_EQ(o.out,
            "1 1\n  h[18]= (1)abc (1)bca\n\n"
            "1 1\n  h[18]= (1)abc (1)bca\n\n"
            "1 1\n  h[18]= (1)abc (1)bca\n\n");
}

TEST(StringTable, CountAtTheTopNeverWraps)
{
  // At INT32_MAX the count sticks in both directions. If only the interning stopped there and the
  // release still subtracted, the count would end as INT32_MAX - 1 and the test would print 0.
  Outcome o = run_lists([] {
    lt_cell* atom = lt_genhsh("abc");
    atom->u.s.count = INT32_MAX;
    lt_genhsh("abc");
    lt_delhsh(atom);
    std::printf("%d", atom->u.s.count == INT32_MAX);
  });
  EXPECT_EQ(o.out, "1");
}

TEST(StringTable, DumpStopsAtAnImplausibleCount)
{
  // The dump writes the offending count and text, then ends the program with status 1 and no
  // report, so x in the later bucket 40 never appears. A text interned 101 times is thus enough to
  // stop a dump.
  for (int32_t count : {101, 0, -5}) {
    Outcome o = run_lists([count] {
      lt_genhsh("a")->u.s.count = count;
      lt_genhsh("x");
      lt_prthsh();
    });
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "\n  h[ 9]= (" + std::to_string(count) + ")a");
    EXPECT_EQ(o.err, "");
  }
}

TEST(Init, AgainDropsTheTableButKeepsLists)
{
  // After lt_init the old cell is still readable and keeps its count, but the table no longer
  // knows it: the same text gets a new cell. lt_equal therefore has to find the two equal although
  // their addresses differ.
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    lt_makes("abc", v);
    lt_cell* old = lt_getvar(v);
    lt_cell* nil_before = lt_nil;
    lt_init();
    lt_cell* fresh = lt_genhsh("abc");
    std::printf("%d %d %d %d|", fresh != old, fresh->u.s.count, old->u.s.count,
                lt_nil == nil_before);
    std::printf("%s %d|", printed(old).c_str(), lt_equal(old, fresh));
    lt_delhsh(old);  // not the table's: nothing happens
    lt_delhsh(old);
    std::printf("%d %d", old->u.s.count, fresh->u.s.count);
    lt_prthsh();
    lt_init();
    lt_prthsh();
  });
  EXPECT_EQ(o.out, "1 1 1 1|abc 1|1 1\n  h[18]= (1)abc\n\n\n\n");
}

TEST(Init, ManyDistinctNamesInternAndRelease)
{
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    lt_var item;
    lt_newvar(&item);
    for (int i = 0; i < 200000; i++) {
      lt_var rest;
      lt_newvar(&rest);
      lt_move(v, rest);
      lt_makes(("n" + std::to_string(i)).c_str(), item);
      lt_cons(item, rest, v);
      lt_delvar(&rest);
    }
    // The list holds one count and this call adds the second. Once both are given back for every
    // name, the final dump must be empty. Freeing the list also has to cope with a tail 200000
    // cells long.
    lt_cell* again = lt_genhsh("n123");
    std::printf("%d|", again->u.s.count);
    lt_delhsh(again);
    lt_delvar(&v);
    lt_delvar(&item);
    lt_prthsh();
  });
  EXPECT_EQ(o.out, "2|\n\n");
}

TEST(Variables, NewHoldsNilAndDeleteClearsPointer)
{
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    std::printf("%d %d|", lt_varnil(v), lt_isnil(lt_getvar(v)));
    lt_maken(v);  // nil: nothing freed
    lt_makei(5, v);
    std::printf("%d|", lt_varnil(v));
    // Takes the variable's address because it also sets the pointer itself to null.
    lt_delvar(&v);
    std::printf("%d", v == nullptr);
  });
  EXPECT_EQ(o.out, "1 1|0|1");
}

TEST(Variables, MakenReleasesEachPositionOfAnAtom)
{
  Outcome o = run_lists([] {
    // This extra count keeps the atom alive, so its count can still be read after lt_maken. The
    // list adds three positions, making 4, and clearing it brings the count back to 1.
    lt_cell* keep = lt_genhsh("a");
    lt_var v;
    lt_newvar(&v);
    FILE* fp = open_bytes("(a (a) . a)");
    lt_read(fp, v);
    std::printf("%d|", keep->u.s.count);
    lt_maken(v);
    std::printf("%d %d", keep->u.s.count, lt_varnil(v));
  });
  EXPECT_EQ(o.out, "4|1 1");
}

TEST(Variables, MakenStopsAtAnUnknownTag)
{
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    lt_makei(1, v);
    // Damages the cell on purpose. The report shows the tag as a character and in hexadecimal, q
    // being 0x71, and goes to standard output before the program ends with status 1.
    lt_getvar(v)->tag = 'q';
    lt_maken(v);
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "error at lt_maken tag=q(71)\n");
}

TEST(Stack, PushPopAndEmpty)
{
  Outcome o = run_lists([] {
    lt_stack* s = lt_genstk();
    lt_cell* one = lt_newint(1);
    lt_cell* two = lt_newreal(2.0);
    std::printf("%d|", lt_emptystk(s));
    lt_pushstk(s, one);
    lt_pushstk(s, two);
    // Nil is an ordinary element: popping it gives lt_nil, whereas popping an empty stack gives a
    // null pointer and a report, and the program goes on.
    lt_pushstk(s, lt_nil);
    lt_prtstk(s);
    std::printf("%d|", lt_popstk(s) == lt_nil);
    std::printf("%d|", lt_popstk(s) == two);
    std::printf("%d|", lt_popstk(s) == one);
    std::printf("%d|", lt_emptystk(s));
    lt_prtstk(s);
    std::printf("%d|", lt_popstk(s) == nullptr);
    lt_pushstk(s, one);  // freed with one node still on it
    lt_freestk(s);
    lt_freestk(lt_genstk());
  });
  EXPECT_EQ(o.out, "1|stack=n r i \n1|1|1|1|stack=\n1|");
  EXPECT_EQ(o.err, "\n**error**  lt_popstk(stack) : can not pop up because stack is null.\n");
}

// Leaves the process little more address space than it uses now.
void limit_memory()
{
  // Call this only in a child, since the hard limit is lowered too and an ordinary process cannot
  // raise it again. VmSize is given in units of 1024 bytes: with 10000 in use the limit becomes
  // (10000 + 512) * 1024 = 10764288 bytes.
  std::ifstream status("/proc/self/status");
  std::string word;
  size_t kb = 0;
  while (status >> word) {
    if (word == "VmSize:") {
      status >> kb;
      break;
    }
  }
  rlimit limit;
  limit.rlim_cur = limit.rlim_max = (kb + 512) * 1024;
  setrlimit(RLIMIT_AS, &limit);
}

#if defined(__SANITIZE_ADDRESS__)
// GTEST_SKIP returns from the function it stands in, so this belongs in the test body, ahead of
// run_lists, and not in the lambda that the child runs.
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "the sanitizer's allocator does not fail softly"
#else
#define SKIP_UNDER_ASAN()
#endif

// The library's handler of memory running out is in force only inside the
// library: a program that called lt_init, even again as the circuit reader
// does, still gets std::bad_alloc and gives its own report.
TEST(Memory, ProgramsKeepTheirOwnReports)
{
  SKIP_UNDER_ASAN();
  Outcome o = run_lists([] {
    lt_init();
    // Far more than can be allocated, so the request fails at once without using up memory;
    // volatile hides the value from the optimizer.
    volatile size_t huge = size_t{1} << 60;
    try {
      ::operator delete(::operator new(huge));
      std::printf("allocated");
    } catch (const std::bad_alloc&) {
      std::printf("own report");
      std::exit(1);
    }
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "own report");
  EXPECT_EQ(o.err, "");
}

// Has to end the program: operator new calls its handler again and again for as long as the
// handler returns.
void own_report()
{
  std::printf("own report");
  std::exit(1);
}

// A program's own handler stays in force through lt_init and calls that
// allocate inside the library.
TEST(Memory, ProgramsKeepTheirOwnHandler)
{
  Outcome o = run_lists([] {
    std::set_new_handler(own_report);
    lt_init();
    lt_var v;
    lt_newvar(&v);
    lt_makes("abc", v);
    for (int i = 0; i < 5000; i++)  // the table's index grows
      lt_genhsh(("n" + std::to_string(i)).c_str());
    // Calls whatever handler is installed now, without needing memory to run out. Only own_report
    // gives the expected text.
    std::get_new_handler()();
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "own report");
  EXPECT_EQ(o.err, "");
}

// Interning runs out either in an atom or in the table's private index; both
// end with one of the library's reports and status 1, never an exception.
TEST(Memory, ManyNamesRunningOut)
{
  SKIP_UNDER_ASAN();
  Outcome o = run_lists([] {
    std::printf("start\n");
    limit_memory();
    // A fixed buffer, so that the loop itself allocates nothing and memory can run out only inside
    // lt_genhsh.
    char name[32];
    for (uint32_t i = 0;; i++) {
      std::snprintf(name, sizeof name, "name%u", i);
      lt_genhsh(name);
    }
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "start\n");
  bool cell = o.err == "\n**error**  lt_malloc(size) : memory is null.\n";
  // Compares only the beginning, because the number of the name at which memory ends is not fixed.
  bool atom = o.err.rfind("lt_genhsh(s) : メモリ－が足りません。\ns=name", 0) == 0;
  EXPECT_TRUE(cell || atom) << o.err;
}

TEST(Memory, CellsRunningOut)
{
  SKIP_UNDER_ASAN();
  Outcome o = run_lists([] {
    std::printf("start\n");
    limit_memory();
    // The cells are never freed; only the library's exit ends the loop.
    for (;;)
      lt_newcons(lt_nil, lt_nil);
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "start\n");
  EXPECT_EQ(o.err, "\n**error**  lt_malloc(size) : memory is null.\n");
}

TEST(Memory, StringTableRunningOut)
{
  SKIP_UNDER_ASAN();
  Outcome o = run_lists([] {
    // Made before the limit is set. Its 4 MiB are eight times the 512 KiB of headroom, so it is
    // the copy for the atom that fails, and the report repeats the whole text.
    std::string name(4 << 20, 'n');
    std::printf("start\n");
    limit_memory();
    lt_genhsh(name.c_str());
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "start\n");
  EXPECT_EQ(o.err, "lt_genhsh(s) : メモリ－が足りません。\ns=" + std::string(4 << 20, 'n') + "\n");
}

}  // namespace
