/*
 * Checks how lists and names are written, and that written text can be read again. The first tests
 * build cells directly and compare the exact spacing and number formats. The next ones look at
 * lt_isbare and lt_needquote, then write names and read them back with lt_read. The last test
 * passes a whole text through reader and printer and expects it unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "lists.h"
#include "run.h"

namespace {

lt_cell* s(const char* text) { return lt_newstr(text); }
lt_cell* list(std::initializer_list<lt_cell*> items, lt_cell* tail = nullptr)
{
  // A null tail stands for none given, which makes a proper list ending in nil; any other cell
  // becomes the dotted end.
  lt_cell* p = tail != nullptr ? tail : lt_nil;
  // Cells are made from the last item to the first, as each one needs its cdr ready. With no items
  // the tail itself is returned.
  for (auto it = items.end(); it != items.begin();) {
    --it;
    p = lt_newcons(*it, p);
  }
  return p;
}

TEST(Print, SpacingOfNestedAndDottedLists)
{
  Outcome o = run_lists([] {
    lt_cell* cases[] = {
        lt_nil,
        list({lt_nil}),
        list({lt_nil}, lt_newint(5)),
        list({lt_newint(1), lt_newreal(2.5), lt_newaddr(31)}),
        list({lt_newint(7)}, lt_newaddr(255)),
        list({s("a"), list({s("b")}), s("c")}),
        list({list({s("a")}), list({s("b")})}),
        list({list({s("b")})}, lt_newint(5)),
        list({s("a"), list({s("b")})}),
        list({list({list({list({s("x")})}), s("y")})}),
        list({lt_newint(-3), lt_newreal(2.0), lt_newreal(1000000.0), lt_newreal(-0.125)}),
        lt_newaddr(0),
        lt_newint(-2147483647 - 1),
        lt_newaddr(0xffffffffu),
    };
    for (lt_cell* p : cases) {
      lt_print(stdout, p);
      std::printf("\n");
    }
  });
  // An atom is followed by a blank before the next element, a sublist is not: (a (b)c). A dotted
  // atom behind a sublist gets a blank after it too, as in ((b) . 5 ), but not behind an atom: (7
  // . 0xff). The real 2.0 is printed as 2, which would read back as an integer.
  EXPECT_EQ(o.out,
            "nil\n"
            "(nil)\n"
            "(nil . 5)\n"
            "(1 2.5 0x1f)\n"
            "(7 . 0xff)\n"
            "(a (b)c)\n"
            "((a)(b))\n"
            "((b) . 5 )\n"
            "(a (b))\n"
            "((((x))y))\n"
            "(-3 2 1e+06 -0.125)\n"
            "0x0\n"
            "-2147483648\n"
            "0xffffffff\n");
}

TEST(Print, UnknownTagAndVariable)
{
  Outcome o = run_lists([] {
    // Printing tolerates a tag it does not know, whereas lt_freelist ends the program on one, so
    // this cell stays on the stack and out of any variable.
    lt_cell odd;
    odd.tag = 'q';
    lt_print(stdout, &odd);
    lt_var v;
    lt_newvar(&v);
    lt_makes("z", v);
    lt_printvar(stdout, v);
  });
  EXPECT_EQ(o.out, "unknownz");
}

TEST(Names, BareTestAndQuoting)
{
  // Texts that are not bare need quotes, but so do some bare ones: nil and NIL would read back as
  // the empty list, and a parenthesis would split the name. Nil is spared because only the two
  // other spellings mean nil.
  struct Case {
    std::string text;
    int bare;
    int quote;
  } cases[] = {
      {"abc", 1, 0},
      {"ファイル", 1, 0},
      {"\x83\x74", 1, 0},  // a lead byte from 0x80 up is no digit
      {"a-1+x", 1, 0},
      {"-x", 0, 1},
      {"1abc", 0, 1},
      {"+", 0, 1},
      {"a b", 0, 1},
      {"a\tb", 0, 1},
      {"a\nb", 0, 1},
      {"", 1, 1},
      {"nil", 1, 1},
      {"NIL", 1, 1},
      {"Nil", 1, 0},
      {"a(b", 1, 1},
      {"a)", 1, 1},
      {".x", 1, 1},
      {".", 1, 1},
      {"a.b", 1, 0},
      {"q\"r", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lt_isbare(c.text.c_str()), c.bare) << c.text;
    EXPECT_EQ(lt_needquote(c.text.c_str()), c.quote) << c.text;
  }
}

TEST(Names, WrittenSoThatTheyReadBack)
{
  const char* texts[] = {"abc", "-x", "1abc", "+", "a b", "", "nil", "NIL", "a(b)", ".x", "-", "ファイル 1"};
  for (const char* text : texts) {
    Outcome o = run_lists([text] {
      lt_var v;
      lt_newvar(&v);
      lt_var w;
      lt_newvar(&w);
      lt_makes(text, v);
      lt_makes("end", w);
      // The name becomes the car of a dotted pair, so reading it back also tests that it ends
      // properly before the " . end" behind it.
      lt_cons(v, w, v);
      std::string out = printed(lt_getvar(v));
      lt_prtname(stdout, text);
      std::printf("|%s|", out.c_str());
      lt_read(open_bytes(out), w);
      std::printf("%d", lt_equal(lt_getvar(v), lt_getvar(w)));
    });
    std::string quoted = lt_needquote(text) ? "\"" + std::string(text) + "\"" : text;
    EXPECT_EQ(o.out, quoted + "|(" + quoted + " . end)|1") << text;
    EXPECT_EQ(o.err, "") << text;
  }
}

TEST(RoundTrip, VariedFileReadsAndPrintsTheSame)
{
  // The text is already in the printer's own spacing, for example "((b) . 5 )", so it must come
  // back byte for byte. -32768 is the smallest integer the reader keeps as it is. The closing nil
  // ends the loop below before end of file, hence no report is expected.
  const std::string text =
      "(symbol \"AND 2\" (0 0 40 30)0x1f)\n"
      "(nil (a (b (c)d)e) . 5 )\n"
      "((x . 1)(y . -2)(z . 0.5))\n"
      "(\"\" \"nil\" \"-5\" ファイル (nil a))\n"
      "-32768\n"
      "name\n"
      "((((deep))))\n"
      "((b) . 5 )\n"
      "(1.25 0x0 0xdeadbeef)\n"
      "nil\n";
  // CR LF line ends and anything behind a Ctrl-Z change nothing
  std::string crlf;
  for (char c : text) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  for (const std::string& input : {text, crlf + "\x1a(never read)\n", text + "\x1a"}) {
    Outcome o = run_lists([&] {
      FILE* fp = open_bytes(input);
      lt_var v;
      lt_newvar(&v);
      for (;;) {
        lt_read(fp, v);
        lt_printvar(stdout, v);
        std::printf("\n");
        // Tested after printing, since the final nil is itself a line of the expected text.
        if (lt_varnil(v))
          break;
      }
      lt_delvar(&v);
      lt_prthsh();
    });
    EXPECT_EQ(o.out, text + "\n\n") << input;
    EXPECT_EQ(o.err, "");
  }
}

}  // namespace
