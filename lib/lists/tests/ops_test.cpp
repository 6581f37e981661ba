/*
 * Exercises the operations on lists and atoms: walking, splicing, building, copying, comparing,
 * and getting and making atom values. Most tests read lists from text into variables with var_of,
 * run one operation in run_lists and compare the printed result with a table. Where reports
 * matter, run_lists gets true, so that they appear in the same capture as the results. Several
 * tests end with lt_delvar and lt_prthsh: a string atom still in the table then betrays a
 * reference that was lost or counted twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "lists.h"
#include "run.h"

namespace {

// A variable holding the list read from the text.
lt_var var_of(const std::string& text)
{
  lt_var v;
  lt_newvar(&v);
  // lt_read replaces what the variable holds, so the variable must exist first; lt_newvar starts
  // it as nil.
  lt_read(open_bytes(text), v);
  return v;
}

std::string shown(lt_var v)
{
  return printed(lt_getvar(v));
}

const std::string ERR = "\n**error**  ";

TEST(Walk, CarAndCdr)
{
  Outcome o = run_lists([] {
    lt_cell* five = lt_newint(5);
    // lt_init points both halves of the nil cell at the cell itself, so a walk past the end of a
    // list stays on nil and reports nothing.
    std::printf("%d %d|", lt_car(lt_nil) == lt_nil, lt_cdr(lt_nil) == lt_nil);
    // The argument is evaluated before printf writes, so the report comes out ahead of the "1|"
    // that confirms the nil result.
    std::printf("%d|", lt_car(five) == lt_nil);
    std::printf("%d|", lt_cdr(five) == lt_nil);
  }, true);
  EXPECT_EQ(o.out, "1 1|" + ERR + "lt_car(p) : list of position p is atom.\np=5\n1|" + ERR +
                       "lt_cdr(p) : list of position p is atom.\np=5\n1|");
}

TEST(Walk, CxrPaths)
{
  // The path is followed from left to right, in either case: "da" on (a b c) goes to (b c) and
  // then to b. A step from an atom or an unknown letter gives a report and nil, and the report
  // shows the list the walk began with, not the cell it had reached.
  struct Case {
    const char* list;
    const char* path;
    std::string out;  // the cell reached, after any report
  } cases[] = {
      {"(a b c)", "", "(a b c)"},
      {"(a b c)", "a", "a"},
      {"(a b c)", "da", "b"},
      {"(a b c)", "DdA", "c"},
      {"(a b c)", "dd", "(c)"},
      {"(a b c)", "dddd", "nil"},
      {"(a b c)", "dddda", "nil"},
      {"((a b) c)", "ad", "(b)"},
      {"((a b) c)", "ada", "b"},
      {"(a . 5)", "d", "5"},
      {"(a b c)", "ada", ERR + "lt_cxr(s,p) : atom detected.\ns=ada\np=(a b c)\nnil"},
      {"(a . 5)", "dd", ERR + "lt_cxr(s,p) : atom detected.\ns=dd\np=(a . 5)\nnil"},
      {"(a b c)", "x", ERR + "lt_cxr(s,p) : characters in string s are not 'a' nor 'd'.\ns=x\np=(a b c)\nnil"},
      {"(a b c)", "ax", ERR + "lt_cxr(s,p) : characters in string s are not 'a' nor 'd'.\ns=ax\np=(a b c)\nnil"},
      {"abc", "", "abc"},
      {"abc", "a", ERR + "lt_cxr(s,p) : atom detected.\ns=a\np=abc\nnil"},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] {
      lt_var v = var_of(c.list);
      lt_print(stdout, lt_cxr(c.path, lt_getvar(v)));
    }, true);
    EXPECT_EQ(o.out, c.out) << c.list << " " << c.path;
  }
}

TEST(Change, AppendInsertDeleteSeparate)
{
  // append and insert move the list of l into p and leave l nil; when they refuse, both stay as
  // they were. delete drops the element behind the position, so (a b c) becomes (a c), and a list
  // with nothing behind its first element is unchanged. separate cuts behind the first element and
  // replaces what l held.
  struct Case {
    const char* op;
    const char* p;
    const char* l;
    std::string out;  // reports, then "p|l"
  } cases[] = {
      {"append", "(a b)", "(c d)", "(a b c d)|nil"},
      {"append", "(a)", "nil", "(a)|nil"},
      {"append", "(a . b)", "(c d)",
       ERR + "lt_append(p,l) : tail of list of position p is not nil.\np=(a . b)\nl=(c d)\n(a . b)|(c d)"},
      {"append", "nil", "(c)",
       ERR + "lt_append(p,l) : tail of list of position p is not nil.\np=nil\nl=(c)\nnil|(c)"},
      {"append", "5", "(c)",
       ERR + "lt_append(p,l) : tail of list of position p is not nil.\np=5\nl=(c)\n5|(c)"},
      {"insert", "(a b c)", "(x y)", "(a x y b c)|nil"},
      {"insert", "(a)", "(x)", "(a x)|nil"},
      {"insert", "(a b)", "nil", "(a b)|nil"},
      {"insert", "5", "(x)", ERR + "lt_insert(p,l) : list of position p is atom or nil.\nlist=5\n5|(x)"},
      {"insert", "nil", "(x)", ERR + "lt_insert(p,l) : list of position p is atom or nil.\nlist=nil\nnil|(x)"},
      {"delete", "(a b c)", "nil", "(a c)|nil"},
      {"delete", "(a (b c) d)", "nil", "(a d)|nil"},
      {"delete", "(a)", "nil", "(a)|nil"},
      {"delete", "(a . b)", "nil", "(a . b)|nil"},
      {"delete", "nil", "nil", "nil|nil"},
      {"delete", "5", "nil", ERR + "lt_delete(p) : list of position p is atom.\nlist=5\n5|nil"},
      {"separate", "(a b c)", "(old)", "(a)|(b c)"},
      {"separate", "(a)", "(old)", "(a)|nil"},
      {"separate", "nil", "(old)",
       ERR + "lt_separate(p,l) : list of position p is atom or nil.\nlist=nil\nnil|(old)"},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] {
      lt_var p = var_of(c.p);
      lt_var l = var_of(c.l);
      std::string op = c.op;
      if (op == "append")
        lt_append(lt_getvar(p), l);
      else if (op == "insert")
        lt_insert(lt_getvar(p), l);
      else if (op == "delete")
        lt_delete(lt_getvar(p));
      else
        lt_separate(lt_getvar(p), l);
      std::printf("%s|%s", shown(p).c_str(), shown(l).c_str());
      lt_delvar(&p);
      lt_delvar(&l);
      lt_prthsh();  // every atom released: only "old" of a report may stay
    }, true);
    // The last "|" stands before the text of l, so the search for the blank line starts there and
    // cannot stop inside a report. For "(a b c d)|nil" followed by two newlines, the part before
    // them is compared.
    std::string left = o.out.substr(0, o.out.rfind("|") + 1);
    EXPECT_EQ(o.out.substr(0, o.out.find("\n\n", left.size())), c.out) << c.op << " " << c.p;
    // With no bucket in use lt_prthsh prints just its two newlines.
    EXPECT_EQ(o.out.substr(o.out.size() - 2), "\n\n");
    // Each used bucket would print a line beginning with "  h[", so finding none means that the
    // references were released exactly.
    EXPECT_EQ(o.out.find("  h["), std::string::npos) << c.op << " " << c.p;
  }
}

TEST(Change, SeparateIntoTheVariableHoldingTheList)
{
  Outcome o = run_lists([] {
    lt_var l = var_of("(a b c)");
    // The list to be replaced contains the tail being cut off. Were it freed before the cut, (b c)
    // would go with it; done in the right order, only the cell and atom of a are released.
    lt_separate(lt_getvar(l), l);
    std::printf("%s", shown(l).c_str());
  });
  EXPECT_EQ(o.out, "(b c)");
}

TEST(Build, ConsWithEveryAliasing)
{
  // a and d give up their lists and become nil, unless one of them is also the output. When both
  // are the same variable the list is needed twice, so the result holds two (x) lists and the
  // count of x is 2.
  struct Case {
    const char* vars;  // which of a, d, out are one variable
    std::string out;   // out | a | d | count of x
  } cases[] = {
      {"distinct", "((x)y)|nil|nil|1"},
      {"out=a=d", "((x)x)|((x)x)|((x)x)|2"},
      {"a=d", "((x)x)|nil|nil|2"},
      {"out=a", "((x)y)|((x)y)|nil|1"},
      {"out=d", "((x)y)|nil|((x)y)|1"},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] {
      std::string how = c.vars;
      lt_var x = var_of("(x)");
      lt_var y = var_of("(y)");
      lt_var z = var_of("(z)");
      lt_var a = x, d = y, out = z;
      if (how == "out=a=d")
        a = d = out = x;
      else if (how == "a=d")
        d = x;
      else if (how == "out=a")
        out = x;
      else if (how == "out=d")
        out = y;
      lt_cons(a, d, out);
      lt_cell* r = lt_getvar(out);
      // Both halves must not be the same cells: lt_freelist follows car and cdr alike and would
      // give a shared cell back twice.
      if (lt_car(r) == lt_cdr(r))
        std::printf("shared ");
      // lt_genhsh adds a reference of its own, which the subtraction takes off again. That
      // reference is not given back, so x remains in the table with count 1 at the end. Its bucket
      // is 40, as 120 * 97 = 11640.
      std::printf("%s|%s|%s|%d", shown(out).c_str(), shown(a).c_str(), shown(d).c_str(),
                  lt_genhsh("x")->u.s.count - 1);
      lt_delvar(&x);
      lt_delvar(&y);
      lt_delvar(&z);
      lt_prthsh();
    });
    EXPECT_EQ(o.out, c.out + "\n  h[40]= (1)x\n\n") << c.vars;
    EXPECT_EQ(o.err, "");
  }
}

TEST(Build, MoveCopyAndCopyvar)
{
  Outcome o = run_lists([] {
    lt_var src = var_of("(a)");
    lt_var dst = var_of("(b)");
    lt_move(src, dst);
    std::printf("%s %s|", shown(src).c_str(), shown(dst).c_str());
    // Moving a variable into itself leaves it nil and releases its list. The count of 3 printed
    // below confirms the release: a is then held by v, by the lookup and by the copy, no longer by
    // dst.
    lt_move(dst, dst);
    std::printf("%s|", shown(dst).c_str());

    lt_var v = var_of("(a (b) . 3)");
    lt_cell* a = lt_genhsh("a");
    lt_var copy;
    lt_newvar(&copy);
    lt_copy(lt_getvar(v), copy);
    std::printf("%s %d %d %d|", shown(copy).c_str(), lt_equal(lt_getvar(v), lt_getvar(copy)),
                lt_getvar(v) != lt_getvar(copy), a->u.s.count);
    // Copies have cells of their own but share string atoms, so freeing the copy takes the count
    // of a from 3 to 2 and leaves v intact.
    lt_maken(copy);
    std::printf("%d|", a->u.s.count);

    // "da" leads to (b) inside the list of v. The copy has to be complete before the old list is
    // freed, or it would be read from freed cells.
    lt_copy(lt_cxr("da", lt_getvar(v)), v);  // the source lies in the destination's list
    std::printf("%s|", shown(v).c_str());
    lt_copyvar(v, v);
    std::printf("%s|", shown(v).c_str());
    lt_copy(lt_newint(7), copy);
    std::printf("%s", shown(copy).c_str());
  });
  EXPECT_EQ(o.out, "nil (a)|nil|(a (b) . 3 ) 1 1 3|2|(b)|(b)|7");
  EXPECT_EQ(o.err, "");
}

TEST(Compare, Equal)
{
  // Atoms are equal only when kind and value agree: 1 and 1. differ as integer and real, 0x10 and
  // 16 as address and integer, while 2.5 and 2.50 are one value. (1 . 2) ends in the atom 2, but
  // (1 2) has a further cell there.
  struct Case {
    const char* p;
    const char* q;
    int equal;
  } cases[] = {
      {"(a (b 1) . 0x2)", "(a (b 1) . 0x2)", 1},
      {"1", "1.", 0},
      {"(a)", "(a b)", 0},
      {"(a b)", "(a)", 0},
      {"\"x y\"", "\"x y\"", 1},
      {"nil", "()", 1},
      {"0x10", "16", 0},
      {"(1 . 2)", "(1 2)", 0},
      {"2.5", "2.50", 1},
      {"(a ((b)) c)", "(a ((c)) c)", 0},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] {
      lt_var p = var_of(c.p);
      lt_var q = var_of(c.q);
      std::printf("%d", lt_equal(lt_getvar(p), lt_getvar(q)));
    });
    EXPECT_EQ(o.out, std::to_string(c.equal)) << c.p << " " << c.q;
  }
}

TEST(Atoms, GettersAndMakers)
{
  Outcome o = run_lists([] {
    lt_var v;
    lt_newvar(&v);
    lt_makei(-7, v);
    std::printf("%d|", lt_geti(lt_getvar(v)));
    lt_maker(2.5, v);
    std::printf("%g|", lt_getr(lt_getvar(v)));
    lt_makea(0xabcdu, v);
    std::printf("%x|", lt_geta(lt_getvar(v)));
    lt_makes("abc", v);
    std::printf("%s|", lt_gets(lt_getvar(v)));
    // lt_gets returns the text inside the atom's own block. If the old atom were released before
    // the new reference is taken, its count would fall from 1 to 0 and the text would be freed
    // while still needed.
    lt_makes(lt_gets(lt_getvar(v)), v);  // its own text, held only by itself
    std::printf("%s|", lt_gets(lt_getvar(v)));
    // lt_getr and lt_geta report a wrong kind, return 0 and let the program go on; lt_geti and
    // lt_gets end it, as the next test shows.
    std::printf("%g|", lt_getr(lt_getvar(v)));
    lt_makei(1, v);
    std::printf("%u|", lt_geta(lt_getvar(v)));
  }, true);
  EXPECT_EQ(o.out, "-7|2.5|abcd|abc|abc|" + ERR + "lt_getr(p) : list of position p is not real atom.\nlist=abc\n0|" +
                       ERR + "lt_geta(p) : list of position p is not address atom.\nlist=1\n0|");
}

TEST(Atoms, WrongKindEndsTheProgram)
{
  struct Case {
    const char* text;
    bool integer;
    std::string out;
  } cases[] = {
      {"abc", true, ERR + "lt_geti(p) : list of position p is not integer atom.\nlist=abc\n"},
      {"(1)", true, ERR + "lt_geti(p) : list of position p is not integer atom.\nlist=(1)\n"},
      {"12", false, ERR + "lt_gets(p) : list of position p is not string atom.\nlist=12\n"},
      {"nil", false, ERR + "lt_gets(p) : list of position p is not string atom.\nlist=nil\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run_lists([&] {
      lt_var v = var_of(c.text);
      if (c.integer)
        lt_geti(lt_getvar(v));
      else
        lt_gets(lt_getvar(v));
      // Reached only if the getter returned; the words would then show up in the output and fail
      // the comparison.
      std::printf("went on");
    }, true);
    EXPECT_EQ(o.status, 1) << c.text;
    EXPECT_EQ(o.out, c.out) << c.text;
  }
}

TEST(Deep, AMillionLevelsWithoutRecursion)
{
  // Deep enough that a function calling itself once per level would be likely to exhaust the call
  // stack. lt_freelist, for one, keeps its pending cells on an lt_stack instead.
  const int depth = 1000000;
  // nested goes deep through car. dotted is deep as text only, since a tail in parentheses
  // continues the same list: with a depth of 2, "(a . (a . (a)))" prints as (a a a). That is why
  // its copy is compared with flat, which has the same depth + 1 atoms.
  std::string nested = std::string(depth, '(') + "x" + std::string(depth, ')');
  std::string dotted = "(a";
  for (int i = 0; i < depth; i++)
    dotted += " . (a";
  dotted += std::string(depth + 1, ')');
  std::string flat = "(" ;
  for (int i = 0; i < depth; i++)
    flat += "a ";
  flat += "a)";
  for (const std::string* text : {&nested, &dotted}) {
    Outcome o = run_lists([&] {
      lt_var v = var_of(*text);
      lt_var copy;
      lt_newvar(&copy);
      lt_copyvar(v, copy);
      std::printf("%d %d ", lt_equal(lt_getvar(v), lt_getvar(copy)),
                  printed(lt_getvar(copy)) == (text == &nested ? nested : flat));
      // Using v for both halves forces another deep copy, and the old list in copy is replaced, so
      // the empty table printed at the end covers these large lists too.
      lt_cons(v, v, copy);
      lt_delvar(&v);
      lt_delvar(&copy);
      lt_prthsh();
    });
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "1 1 \n\n");
    EXPECT_EQ(o.err, "");
  }
}

}  // namespace
