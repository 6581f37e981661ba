/*
 * Pins down what the list reader makes of text at three levels: single tokens from lt_token, whole
 * expressions from lt_read, and flat lists from lt_readflat. The helpers do their reading in a
 * child process through run_lists and hand back the printed bytes or the exit status, which the
 * tests compare with exact expectations. The look-ahead character is library state that these
 * calls share, so the order of reads, stream switches and lt_init calls matters. For the quick
 * reader, a seeded generator makes long texts that are read both ways and must print the same.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "internal.h"
#include "lists.h"
#include "run.h"
#include "text.h"

namespace {

// Every token of the text as "code:text", blank-separated, up to end of file.
std::string tokens(const std::string& text)
{
  return run_lists([&] {
           FILE* fp = open_bytes(text);
           // One byte more than the longest token, for the terminating zero that the %s below
           // relies on.
           char buf[LT_TOKEN_MAX + 1];
           // No case holds as many as twenty tokens; the bound ends the loop even if the
           // end-of-file token never comes.
           for (int i = 0; i < 20; i++) {
             int code = lt_token(fp, buf);
             std::printf("%s%c:%s", i == 0 ? "" : " ", code, buf);
             if (code == LT_TOK_EOF)
               break;
           }
         }).out;
}

TEST(Tokens, CodesAndTexts)
{
  // A malformed number ends with the character that spoils it, and the next token starts right
  // behind: 1.5.3 gives e:1.5. and then i:3. A bare minus or a minus before a letter is a name,
  // while -0 is an error.
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"", "f:EOF"},
      {" \t\n", "f:EOF"},
      {"()", "n:nil f:EOF"},
      {"( \n\t)", "n:nil f:EOF"},
      {"(a)", "(:( s:a ):) f:EOF"},
      {"nil NIL Nil nIL", "n:nil n:nil s:Nil s:nIL f:EOF"},
      {"1 2.5 0x1F", "i:1 r:2.5 a:0x1F f:EOF"},
      {"1. 0. -0.5 0x -12", "r:1. r:0. r:-0.5 a:0x i:-12 f:EOF"},
      {"-0 x", "e:-0 s:x f:EOF"},
      {"-0)", "e:-0 ):) f:EOF"},  // its delimiter is not read past
      {"01 0a .5", "e:01 e:0a e:.5 f:EOF"},
      {"1.5.3", "e:1.5. i:3 f:EOF"},
      {"12ab", "e:12a s:b f:EOF"},  // the rest of the run is not skipped
      {"0x1g", "e:0x1g f:EOF"},
      {"1(", "i:1 (:( f:EOF"},
      {"\"ab\"cd", "s:ab s:cd f:EOF"},
      {"\"a (b)\nc\"", "s:a (b)\nc f:EOF"},
      {"\"\"", "s: f:EOF"},
      {"\"abc", "e:abc f:EOF"},
      {"+5 a.b x-1 q\"r", "s:+5 s:a.b s:x-1 s:q\"r f:EOF"},
      {"- -abc -.5", "s:- s:-abc s:-.5 f:EOF"},
      {"(a -)", "(:( s:a s:- ):) f:EOF"},
      {". .)", "d:. d:. ):) f:EOF"},
      {"a\fb a\rb", "s:a\fb s:a\rb f:EOF"},  // only space, tab, newline are blanks
      {"a\r\nb\r\n", "s:a s:b f:EOF"},
      {"a\x1a b", "s:a f:EOF"},
      {"ファイル", "s:ファイル f:EOF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tokens(c.text), c.tokens) << c.text;
}

TEST(Tokens, AHundredCharactersAtMost)
{
  // A run of 101 becomes one error token of its first 100 characters, and the rest is skipped up
  // to the next blank, or up to the closing quote in a quoted text. A minus sign counts towards
  // the hundred: the sign and 101 letters come back as the sign and 99 letters.
  std::string a100(100, 'a'), a101(101, 'a'), d100(100, '1'), d101(101, '1');
  struct Case {
    std::string text;
    std::string tokens;
  } cases[] = {
      {a100 + " b", "s:" + a100 + " s:b f:EOF"},
      {a101 + "zz b", "e:" + a100 + " s:b f:EOF"},
      {"\"" + a100 + "\"b", "s:" + a100 + " s:b f:EOF"},
      {"\"" + a101 + " x\"b", "e:" + a100 + " s:b f:EOF"},
      {"\"" + a101, "e:" + a100 + " f:EOF"},
      {d100 + " b", "i:" + d100 + " s:b f:EOF"},
      {d101 + "x.y b", "e:" + d100 + " s:b f:EOF"},
      {"-" + a101 + " b", "e:-" + a100.substr(1) + " s:b f:EOF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tokens(c.text), c.tokens) << c.text;
}

// Each expression read from the text, printed in brackets, until nil.
Outcome reads(const std::string& text, int max = 10)
{
  return run_lists([&] {
    FILE* fp = open_bytes(text);
    lt_var v;
    lt_newvar(&v);
    // The bound matters for the error tests, which pass 1 to see the report of a single call.
    for (int i = 0; i < max; i++) {
      lt_read(fp, v);
      // Nil ends the loop whether it comes from the end of the file, from a refused first token or
      // from a nil written in the text, so a case must not expect output behind any of these.
      if (lt_varnil(v))
        break;
      std::printf("[");
      lt_printvar(stdout, v);
      std::printf("]");
    }
    lt_delvar(&v);
  });
}

// The errors inside an expression that reading max expressions reports.
int counted(const std::string& text, int max = 1)
{
  // The count travels back as the child's exit status, which carries only eight bits; that is
  // enough for the few errors a case can make. Unlike reads, this does not stop at nil but makes
  // all max calls.
  return run_lists([&] {
           FILE* fp = open_bytes(text);
           lt_var v;
           lt_newvar(&v);
           // lt_rderrors is a running total, so only the difference belongs to these reads.
           unsigned long before = lt_rderrors();
           for (int i = 0; i < max; i++)
             lt_read(fp, v);
           std::exit(static_cast<int>(lt_rderrors() - before));
         }).status;
}

TEST(Read, Values)
{
  // Decimal integers wrap to 16 signed bits: 40000 - 65536 = -25536, and 65535 becomes -1. A
  // hundred ones give 29127, since 9 * 29127 = 4 * 65536 - 1, just as nine times the long number
  // is one less than a multiple of 65536. Hexadecimal atoms have 32 bits, so -0x10 prints as
  // 0xfffffff0.
  struct Case {
    std::string text;
    std::string out;
  } cases[] = {
      {"(1 2.5 0x1F nil)", "[(1 2.5 0x1f nil)]"},
      {"(a () b)", "[(a nil b)]"},
      {"(a . (b c))", "[(a b c)]"},
      {"((a . 1) (b) \"x y\")", "[((a . 1)(b)\"x y\")]"},
      {"40000 -40000 65535 -32768", "[-25536][25536][-1][-32768]"},
      {std::string(100, '1'), "[29127]"},
      {"0xFFFFFFFFF 0x 0xDeadBeef -0x10", "[0xffffffff][0x0][0xdeadbeef][0xfffffff0]"},
      {"1. 0. -0.5 2.25", "[1][0][-0.5][2.25]"},
      {"a\"b\"", "[a\"b\"]"},
      {"\"ab\"cd", "[ab][cd]"},
      {"a(b)c", "[a][(b)][c]"},
  };
  // No case holds ten expressions, so each one runs on to the end of its text and leaves exactly
  // one end-of-file report.
  for (const Case& c : cases) {
    Outcome o = reads(c.text);
    EXPECT_EQ(o.out, c.out) << c.text;
    EXPECT_EQ(o.err, "\n**error**  lt_read(file,l) : eof detected.\n") << c.text;
  }
}

TEST(Read, ErrorsAndPartialLists)
{
  const std::string label = "\n**error**  lt_read(file,l) : ";
  // The out column starts with what lt_read prints itself, the part of the list built so far
  // behind "list=" and the refused atom. The brackets follow only when that part stays in the
  // variable; after a bad first token the variable is nil and reads prints none.
  struct Case {
    std::string text;
    std::string out;
    std::string err;  // the first report
  } cases[] = {
      {")", "list= ) \n", "first character is left parenthesis."},
      {".", "list= . \n", "first character is dot."},
      {"-0", "list=-0\n", "invalid atom detected."},
      {"01", "list=01\n", "invalid atom detected."},
      {"", "", "eof detected."},
      {"(a . b c)", "list=(a . b)\n[(a . b)]", "left parenthesis of dotted pair does not exist."},
      {"(a . b", "list=(a . b)\n[(a . b)]", "left parenthesis of dotted pair does not exist."},
      {"( . a)", "list=(nil)\n[(nil)]", "next of parenthesis is dot."},
      {"(a . )", "list=(a)\n[(a)]", "next of dot is right parenthesis."},
      {"(a . . b)", "list=(a)\n[(a)]", "next of dot is dot."},
      {"(a .b)", "list=(a)\ninvalid atom=.b\n[(a)]", "invalid atom detected."},
      {"(a 01 b)", "list=(a)\ninvalid atom=01\n[(a)]", "invalid atom detected."},
      {"(a . 01)", "list=(a)\ninvalid atom=01\n[(a)]", "invalid atom detected."},
      {"(a (b", "list=(a (b))\n[(a (b))]", "eof detected."},
      {"((a) (b . ", "list=((a)(b))\n[((a)(b))]", "eof detected."},
      {"(", "list=(nil)\n[(nil)]", "eof detected."},
  };
  for (const Case& c : cases) {
    // One call only: a second one would go on behind the error and add a report of its own.
    Outcome o = reads(c.text, 1);
    EXPECT_EQ(o.out, c.out) << c.text;
    EXPECT_EQ(o.err, label + c.err + "\n") << c.text;
    // every report but the end of an empty file is an error inside an expression
    EXPECT_EQ(counted(c.text), c.text.empty() ? 0 : 1) << c.text;
  }
  // Five expressions and ten calls: the last five meet the end of the file between expressions,
  // which must not count as errors.
  EXPECT_EQ(counted("(a (b . c)) 1 x \"y\" () ", 10), 0);
}

TEST(Read, ErrorsGoOnFromTheNextCharacter)
{
  // after "read )" the offending 'c' is gone and ')' begins the next call
  Outcome o = reads("(a . b c) (d)\n", 4);
  // The refused ')' leaves the variable nil, so reads stops after two of its four calls and (d) is
  // never printed.
  EXPECT_EQ(o.out, "list=(a . b)\n[(a . b)]list= ) \n");
  EXPECT_EQ(o.err,
            "\n**error**  lt_read(file,l) : left parenthesis of dotted pair does not exist.\n"
            "\n**error**  lt_read(file,l) : first character is left parenthesis.\n");
}

TEST(Read, ReportsBeforeDetailsInOneCapture)
{
  // Both streams share one capture here, so the order of bytes is what counts: text printed before
  // the call comes first, then the report, then the details.
  Outcome o = run_lists([] {
    std::printf("start ");
    lt_var v;
    lt_newvar(&v);
    lt_read(open_bytes("(a 01)"), v);
  }, true);
  EXPECT_EQ(o.out,
            "start \n**error**  lt_read(file,l) : invalid atom detected.\n"
            "list=(a)\ninvalid atom=01\n");
}

TEST(Read, TrailingBlanksGiveEndOfFileOnTheNextCall)
{
  // The first call stops at the closing parenthesis and reports nothing. The blanks are skipped by
  // the second call, which then finds the end and leaves nil in place of (x).
  Outcome o = run_lists([] {
    FILE* fp = open_bytes("(x)\n  \n");
    lt_var v;
    lt_newvar(&v);
    lt_read(fp, v);
    std::printf("%s|", printed(lt_getvar(v)).c_str());
    lt_read(fp, v);
    std::printf("%d", lt_varnil(v));
  });
  EXPECT_EQ(o.out, "(x)|1");
  EXPECT_EQ(o.err, "\n**error**  lt_read(file,l) : eof detected.\n");
}

TEST(Read, LookAheadBelongsToOneStream)
{
  // mkstemp writes the real names into these arrays. It runs in the child, whose copies alone
  // receive them, so the child also has to unlink the files.
  char first[] = "/tmp/lists_first.XXXXXX";
  char second[] = "/tmp/lists_second.XXXXXX";
  Outcome o = run_lists([&] {
    int fd = mkstemp(first);
    (void)!write(fd, "a(b)", 4);
    close(fd);
    fd = mkstemp(second);
    (void)!write(fd, "c", 1);
    close(fd);
    lt_var v;
    lt_newvar(&v);
    FILE* f1 = tx_open(first, "r");
    FILE* f2 = tx_open(second, "r");
    // The reader learns that the name a is over only by taking the '(' behind it, which it must
    // keep for the next call.
    lt_read(f1, v);  // a, with '(' held back
    std::printf("%s ", printed(lt_getvar(v)).c_str());
    lt_read(f2, v);
    std::printf("%s ", printed(lt_getvar(v)).c_str());
    lt_read(f1, v);  // the '(' held for f1 was lost at the switch
    std::printf("%s|", printed(lt_getvar(v)).c_str());
    tx_close(f1);
    tx_close(f2);

    // read one file to its end; a new stream, at whatever address, starts fresh
    f1 = tx_open(second, "r");
    // The first read gives c and the second meets the end of the file. Were that end remembered
    // for the address of f1, a new stream opened at the same address would give nil instead of a.
    lt_read(f1, v);
    lt_read(f1, v);
    tx_close(f1);
    f2 = tx_open(first, "r");
    lt_read(f2, v);
    std::printf("%s ", printed(lt_getvar(v)).c_str());
    lt_init();  // drops the held '('
    lt_read(f2, v);
    std::printf("%s", printed(lt_getvar(v)).c_str());
    tx_close(f2);
    unlink(first);
    unlink(second);
  });
  EXPECT_EQ(o.out, "a c b|a b");
}

TEST(Read, CarriageReturnsAndCtrlZ)
{
  // The CR of a CR LF pair vanishes, while the lone one stays inside the name c\rd. The byte 0x1A
  // ends the text for good: (e) is not read even after lt_init, and both later calls report the
  // end of the file.
  Outcome o = run_lists([] {
    FILE* fp = open_bytes("(a\r\nb\r\n (c\rd))\r\n\x1a(e)\n");
    lt_var v;
    lt_newvar(&v);
    lt_read(fp, v);
    std::printf("%s|", printed(lt_getvar(v)).c_str());
    lt_read(fp, v);
    lt_init();  // a fresh look-ahead still meets the end
    lt_read(fp, v);
    std::printf("%d", lt_varnil(v));
  });
  EXPECT_EQ(o.out, "(a b (c\rd))|1");
  EXPECT_EQ(o.err, "\n**error**  lt_read(file,l) : eof detected.\n"
                   "\n**error**  lt_read(file,l) : eof detected.\n");
}

TEST(Read, ReadingFreesWhatTheVariableHeld)
{
  // The dump shows every atom still in the table, so "old" would appear beside "new" if reading
  // merely overwrote the variable.
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    lt_makes("old", v);
    lt_read(open_bytes("new"), v);
    lt_prthsh();
  });
  EXPECT_EQ(o.out, "\n  h[10]= (1)new\n\n");
}

}  // namespace

namespace {

// A long list file of every kind of expression, flat lists of names mostly,
// with CR LF line ends and lone CRs among them: long enough that lists
// straddle the stream's buffer.
std::string mixed_lists(unsigned seed, bool ctrl_z)
{
  // The standard fixes the output of mt19937 for a given seed, and the choices below use plain
  // remainders, so a failing seed gives the same text again.
  std::mt19937 rng(seed);
  const char* names[] = {"g1", "\"g 2\"", "_dffr", "\"\"", "nil", "NIL", "()", "( \n)", "a\"b",
                         "\"x(y)\"", "\x81\x40z", "\"a\r\nb\"", "q\rr"};
  // Expressions with numbers, dots, nesting or errors. The last two are left open on purpose and
  // swallow what comes after them.
  const char* others[] = {"(a 1)", "(a (b c))", "(a . b)", "(a . (b))", "(a .b)", "( . a)",
                          "(0x1F 2.5 -3)", "()", "nil", "name", "\"str\"", ")", ".", "-0",
                          "(a 01)", "(-a b)", "(a -)", "(a\r\n b)", "(a b", "(a \"b"};
  std::string text;
  while (text.size() < 30000) {
    if (rng() % 5 == 0) {
      text += others[rng() % (sizeof others / sizeof *others)];
    } else {
      text += "(";
      int n = 1 + static_cast<int>(rng() % 6);
      for (int i = 0; i < n; i++) {
        if (i > 0 || rng() % 3 == 0)
          text += rng() % 4 == 0 ? "\n  " : " ";
        text += names[rng() % (sizeof names / sizeof *names)];
      }
      // The run is glued to the last item without a blank. Behind a plain name such as g1 it makes
      // a token of more than 100 characters, an error; behind a quoted text it is a token of its
      // own, allowed with 100 characters and refused with 101.
      if (rng() % 9 == 0)
        text += std::string(rng() % 2 ? 101 : 100, 'w');
      text += rng() % 3 == 0 ? " )" : ")";
    }
    const char* gaps[] = {" ", "\n", "\r\n", "", "\t"};
    // The empty gap lets the next expression start directly behind this one.
    text += gaps[rng() % 5];
  }
  text += "(end)\n";
  if (ctrl_z)
    text += "\x1a(after)\n";
  return text;
}

// What reading the text gives, expression by expression, either way, with a
// token read between some of them; the quick way ends with the number of
// lists it read quickly.
Outcome read_each(const std::string& text, bool flat)
{
  // Both ways must call lt_init and lt_token at the same values of i, or their outputs could not
  // be compared.
  return run_lists(
      [&] {
        FILE* fp = open_bytes(text);
        lt_var v;
        lt_newvar(&v);
        lt_flatitem items[8];
        int quick = 0;
        for (int i = 0; i < 20000; i++) {
          if (i % 97 == 50)
            lt_init();  // a fresh look-ahead now and then
          // Stays -1 for the plain way, and lt_readflat returns -1 when it has read the expression
          // as lt_read would; in both cases the result is in v.
          int n = -1;
          if (flat)
            n = lt_readflat(fp, v, items, 8);
          else
            lt_read(fp, v);
          if (n >= 0) {
            quick++;
            // A quick list lives in items alone. Output left over in v would show as a difference
            // from the plain way.
            if (!lt_varnil(v))
              std::printf("not nil: ");
            // The list lt_read would have made of the items.
            lt_cell* list = lt_nil;
            // Built from the last item backwards, because each new cell goes in front of the list
            // made so far.
            for (int k = n - 1; k >= 0; k--)
              list = lt_newcons(items[k].nil ? lt_nil : lt_newstr(items[k].text), list);
            std::printf("%s\n", printed(list).c_str());
            lt_freelist(list);
          } else {
            std::printf("%s\n", printed(lt_getvar(v)).c_str());
          }
          // The token comes from wherever the last read stopped, so a look-ahead left in a
          // different state by the quick way shows up here.
          if (i % 5 == 4) {
            char buf[LT_TOKEN_MAX + 1];
            int c = lt_token(fp, buf);
            std::printf("token %c %s\n", c, buf);
            if (c == LT_TOK_EOF)
              break;
          }
          // Quick lists leave v nil too, so n < 0 is needed to keep one of them from passing for
          // the end of the file.
          if (feof(fp) && lt_varnil(v) && n < 0)
            break;
        }
        lt_delvar(&v);
        if (flat)
          std::printf("quick %d\n", quick);
      },
      true);
}

TEST(Read, FlatListsReadQuicklyAsListsAreRead)
{
  for (unsigned seed = 1; seed <= 3; seed++) {
    std::string text = mixed_lists(seed, seed == 3);
    Outcome quick = read_each(text, true);
    Outcome plain = read_each(text, false);
    size_t last = quick.out.rfind("quick ");
    ASSERT_NE(last, std::string::npos);
    // Skips the six characters of "quick " to reach the number. Without this minimum the test
    // would also pass if lt_readflat handed every list on to the slow way.
    EXPECT_GT(std::atoi(quick.out.c_str() + last + 6), 200) << seed;
    quick.out.erase(last);
    // Guards against both ways stopping early with the same short output.
    ASSERT_GT(plain.out.size(), 20000u);
    EXPECT_EQ(quick.status, plain.status);
    EXPECT_TRUE(quick.out == plain.out) << seed;
  }
}

TEST(Read, FlatListsKeepTheirFirstItems)
{
  Outcome o = run_lists([] {
    FILE* fp = open_bytes("(0)\n(a \"b c\" () d e)\n(x)\n");
    lt_var v;
    lt_newvar(&v);
    // Room for three items, while the second list has five: the call returns the full length 5 but
    // fills in only a, b c and the nil of (), so the result can exceed the array's size.
    lt_flatitem items[3];
    int n = lt_readflat(fp, v, items, 3);  // a number: read as a list
    std::printf("%d %s\n", n, printed(lt_getvar(v)).c_str());
    n = lt_readflat(fp, v, items, 3);
    std::printf("%d %s|%s|%d\n", n, items[0].text, items[1].text, items[2].nil);
    n = lt_readflat(fp, v, items, 3);
    std::printf("%d %s %d\n", n, items[0].text, items[0].nil);
    n = lt_readflat(fp, v, items, 3);  // end of file, as lt_read reports it
    std::printf("%d %d\n", n, lt_varnil(v));
  });
  EXPECT_EQ(o.out, "-1 (0)\n5 a|b c|1\n1 x 0\n-1 1\n");
  EXPECT_EQ(o.err, "\n**error**  lt_read(file,l) : eof detected.\n");
}

}  // namespace
