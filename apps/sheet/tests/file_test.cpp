// The editor's files: the drawing written byte for byte, both forms and their
// end letters read, the round trip's order, names from paths, the library
// load, and the ways a drawing file is refused.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "pick.h"
#include "sheetfile.h"
#include "testkit.h"

namespace {

const char* const and2 = "(_and2 () () ((a 0 10 p) (b 0 30 p) (y 40 20 p)))";

// Screen restore, "inpdrw 1" on the standard output.
const std::string restore = "\x1b[2J\x1b[>5l\x1b[>1l";
const std::string inpdrw1 =
    "\x89\xf1\x98\x48\x90\x7d\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x96\xbc\x91\x4f\x82\xaa"
    "\x82\xdc\x82\xbf\x82\xaa\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x44\n";
const std::string drawing_is = "\x89\xf1\x98\x48\x90\x7d\x83\x74\x83\x40\x83\x43\x83\x8b\x81\x81";

// Loads a drawing given as text, the library kept.
void load(const std::string& text, const std::string& name = "in.drw")
{
  delall();
  std::string path = scratch(name);
  spit(path, text);
  inpdrw(path.c_str());
}

std::string reloaded(const std::string& text)
{
  load(text);
  return saved();
}

std::vector<std::string> files_in(const std::string& dir)
{
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
        names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

TEST_F(Sheet, WriterBytes)
{
  put_symbol(0, and2);
  sh.drwnam = "half";
  ele* u1 = newele(100, 200, sh.lib[0], 0, 'p');
  u1->instance = "U1";
  newlin(140, 220, 180, 220);
  EXPECT_EQ(saved(),
            "(half)\n"
            "( 100  200 U1       _and2    0 p (( 100  210 a p )( 100  230 b p )( 140  220 y p )))\n"
            "()\n"
            "( 140  220  180  220 t c ? )\n"
            "()\n"
            "()\n");

  // Names the reader could not take back bare are quoted; so is a polarity
  // letter that would read as a number, and one that cannot stand at all is '?'.
  delall();
  sh.drwnam = "4bit";
  ele* e = makele(1, 2, "nil", "74ls00", 9, '1', lt_nil);
  addele(e);
  ter* t = makter(3, 4, "(a", '"', lt_nil);
  addter(t);
  lnkter(e, t);
  ele* f = makele(1000, 20, "a-long-instance", "_in", 0, 'n', lt_nil);
  addele(f);
  lin* w = maklin(5, 6, 7, 8, "", lt_nil);
  addlin(w);
  addlin(maklin(9, 9, 9, 9, ".x", lt_nil));
  EXPECT_EQ(saved(),
            "(\"4bit\")\n"
            "(   1    2 \"nil\" \"74ls00\" 9 \"1\" ((   3    4 \"(a\" ? )))\n"
            "(1000   20 a-long-instance _in      0 n ())\n"
            "()\n"
            "(   9    9    9    9 c c \".x\" )\n"
            "(   5    6    7    8 c c \"\" )\n"
            "()\n"
            "()\n");
}

TEST_F(Sheet, BothFormsAndTheirEndLetters)
{
  put_symbol(0, and2);
  const std::string flat =
      "(half)\r\n"
      "( 100  200 U1 _and2 0 p (( 100  210 a p )( 140  220 y p (k 1))) (attr \"x y\"))\r\n"
      "()\r\n"
      "( 140  220  180  220 t c out (w 2))\r\n"
      "( 300  300  300  300 c c ? )\r\n"
      "( 180  220  180  300 c c ? )\r\n"
      "( 100  210   50  210 x t ? )\r\n"
      "( 500  500  100  210 c t ? )\r\n"
      "( 600  600  700  700 t t ? )\r\n"
      "()\r\n"
      "()\r\n";
  const std::string onelist =
      "(half ((100 200 U1 _and2 0 p ((100 210 a p) (140 220 y p (k 1))) (attr \"x y\")))"
      " ((140 220 180 220 t c out (w 2)) (300 300 300 300 c c ?) (180 220 180 300 c c ?)"
      " (100 210 50 210 x t ?) (500 500 100 210 c t ?) (600 600 700 700 t t ?)) ignored)\n";
  std::string from_flat = reloaded(flat);
  EXPECT_EQ(from_flat, reloaded(onelist));

  load(flat);
  EXPECT_EQ(sh.drwnam, "in");
  ele* u1 = fndele(100, 200);
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->sym, sh.lib[0]);
  lin* out = fndlin(140, 220, 180, 220);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->ter1, fndter(140, 220));
  EXPECT_EQ(fndter(140, 220)->wire, out);
  EXPECT_EQ(out->con2, fndcon(180, 220));
  EXPECT_EQ(fndcon(180, 220)->count, 2);  // shared with the next wire's "c" end
  EXPECT_EQ(fndcon(300, 300)->count, 2);  // both ends of one wire
  lin* odd = fndlin(100, 210, 50, 210);
  EXPECT_EQ(odd->ter1, nullptr);  // an unknown letter binds neither end
  EXPECT_EQ(odd->con1, nullptr);
  EXPECT_EQ(odd->con2, nullptr);
  EXPECT_EQ(fndter(100, 210)->wire, fndlin(500, 500, 100, 210));
  lin* nothing = fndlin(600, 600, 700, 700);
  EXPECT_EQ(nothing->ter1, nullptr);  // "t" where no terminal is
  EXPECT_EQ(nothing->con1, nullptr);

  // Written back: unbound ends say "c"; attributes follow their records.
  EXPECT_NE(from_flat.find("( 100  200 U1       _and2    0 p (( 140  220 y p (k 1))( 100  210 a p ))"
                           "(attr \"x y\"))\n"),
            std::string::npos);
  EXPECT_NE(from_flat.find("( 140  220  180  220 t c out (w 2))\n"), std::string::npos);
  EXPECT_NE(from_flat.find("( 100  210   50  210 c c ? )\n"), std::string::npos);
  EXPECT_NE(from_flat.find("( 600  600  700  700 c c ? )\n"), std::string::npos);
}

TEST_F(Sheet, AFileEndingEarlyKeepsWhatCameBefore)
{
  put_symbol(0, and2);
  std::string path = scratch("short.drw");
  spit(path, "(short)\n( 100  200 U1 _and2 0 p (( 100  210 a p )))\n");
  child_result r = run_child([&] {
    inpdrw(path.c_str());
    outdrw("stdout");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "(short)\n( 100  200 U1       _and2    0 p (( 100  210 a p )))\n()\n()\n()\n");
  EXPECT_NE(r.err.find("eof detected."), std::string::npos);
}

TEST_F(Sheet, RoundTripReversesEachCellAndASecondRestoresIt)
{
  put_symbol(0, and2);
  sh.drwnam = "order";
  const char* names[] = {"A", "B", "C"};
  for (int k = 0; k < 3; k++) {
    ele* e = newele(static_cast<int16_t>(10 + 40 * k), 20, sh.lib[0], 0, 'p');
    e->instance = names[k];
  }
  newlin(300, 10, 310, 10);
  newlin(300, 30, 310, 30);
  newlin(900, 30, 910, 30);  // another cell
  const std::string first = saved();
  EXPECT_EQ(first,
            "(order)\n"
            "(  90   20 C        _and2    0 p ((  90   30 a p )(  90   50 b p )( 130   40 y p )))\n"
            "(  50   20 B        _and2    0 p ((  50   30 a p )(  50   50 b p )(  90   40 y p )))\n"
            "(  10   20 A        _and2    0 p ((  10   30 a p )(  10   50 b p )(  50   40 y p )))\n"
            "()\n"
            "( 300   30  310   30 c c ? )\n"
            "( 300   10  310   10 c c ? )\n"
            "( 900   30  910   30 c c ? )\n"
            "()\n()\n");
  const std::string second = reloaded(first);
  EXPECT_EQ(second,
            "(in)\n"
            "(  10   20 A        _and2    0 p ((  50   40 y p )(  10   50 b p )(  10   30 a p )))\n"
            "(  50   20 B        _and2    0 p ((  90   40 y p )(  50   50 b p )(  50   30 a p )))\n"
            "(  90   20 C        _and2    0 p (( 130   40 y p )(  90   50 b p )(  90   30 a p )))\n"
            "()\n"
            "( 300   10  310   10 c c ? )\n"
            "( 300   30  310   30 c c ? )\n"
            "( 900   30  910   30 c c ? )\n"
            "()\n()\n");
  std::string third = reloaded(second);
  EXPECT_EQ(third.substr(third.find('\n')), first.substr(first.find('\n')));
}

TEST(SheetNames, FromPaths)
{
  struct {
    const char* path;
    const char* name;
  } rows[] = {
      {"c:\\work\\adder.drw", "adder"},
      {"..\\lib\\adder.drw", "adder"},
      {"adder", "adder"},
      {"a:adder.drw", "a:adder"},
      {"./half.drw", "half"},
      {"/tmp/tmp.a1/half.drw", "half"},
      {"proj.v1/adder.drw", "adder"},
      {"dir.v2/adder.drw", "adder"},
      {"..x.drw", ""},
      {"..", ""},
      {"../x.drw", "x"},
      {"dir/", ""},
      {"a_drawing_name_of_more_than_twenty_bytes.drw", "a_drawing_name_of_more_than_twenty_bytes"},
      {"\x83\x5c\x83\x5c.drw", "\x83\x5c\x83\x5c"},  // trail bytes 0x5c are no separators
      {"d/\x83\x5c/x\x83\x5c.y", "x\x83\x5c"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(pthnam(r.path), r.name) << r.path;
  lt_init();
  lt_cell* atom = lt_newstr("fromatom");
  atmnam(atom);
  EXPECT_EQ(sh.drwnam, "fromatom");
}

std::string library(int count)
{
  std::string text;
  for (int k = 0; k < count; k++)
    text += "(s" + std::to_string(k) + " () () ((p 0 0 p)))\n";
  return text + "()\n";
}

TEST_F(Sheet, LibraryOfThreeTwoHundredTenAndTwoHundredEleven)
{
  std::string path = scratch("lib3.lib");
  spit(path, library(3));
  inplib(path.c_str());
  EXPECT_EQ(sh.nlib, 3);
  for (int k = 0; k < SH_SLOTS; k++) {
    EXPECT_EQ(sh.pal[k].sym, k < 3 ? sh.lib[k] : nullptr) << k;
    EXPECT_EQ(sh.pal[k].age, k);
  }
  EXPECT_STREQ(sh.lib[2]->name, "s2");
  sh_free();

  spit(path, library(210));
  inplib(path.c_str());
  EXPECT_EQ(sh.nlib, 210);
  EXPECT_STREQ(sh.lib[209]->name, "s209");
  EXPECT_EQ(fndsym("s209"), sh.lib[209]);
  sh_free();

  spit(path, library(211));
  child_result r = run_child([&] { inplib(path.c_str()); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "\x83\x56\x83\x93\x83\x7b\x83\x8b\x82\xcc\x90\x94\x82\xaa\x91\xbd\x82\xb7\x82\xac"
            "\x82\xdc\x82\xb7\x81\x44 210 \x88\xc8\x89\xba\x82\xc9\x82\xb5\x82\xc4\x82\xad"
            "\x82\xbe\x82\xb3\x82\xa2\x81\x44\n");

  // A missing library and a folder in its place are refused alike.
  std::string folder = scratch("folder.lib");
  mkdir(folder.c_str(), 0755);
  for (const std::string& bad : {scratch("none.lib"), folder}) {
    child_result missing = run_child([&] { inplib(bad.c_str()); });
    EXPECT_EQ(missing.status, 1) << bad;
    EXPECT_EQ(missing.out, restore + "\x83\x56\x83\x93\x83\x7b\x83\x8b\x83\x74\x83\x40\x83\x43\x83"
                                     "\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x44\n")
        << bad;
    EXPECT_EQ(missing.err, "") << bad;
  }
}

TEST_F(Sheet, AMissingDrawingIsCreated)
{
  struct {
    const char* file;
    const char* bytes;
  } rows[] = {{"new.drw", "(new)()()()\n"}, {"4bit.drw", "(\"4bit\")()()()\n"}};
  for (const auto& r : rows) {
    std::string path = scratch(r.file);
    inpdrw(path.c_str());
    EXPECT_EQ(slurp(path), r.bytes);
    grid_count n = count_grid();
    EXPECT_EQ(n.eles + n.lins, 0);
  }
  EXPECT_EQ(sh.drwnam, "4bit");
}

// The drawing file is refused: status 1, the messages, the file as it was.
void expect_refused(const std::string& path, const std::string& before)
{
  child_result r = run_child([&] { inpdrw(path.c_str()); });
  EXPECT_EQ(r.status, 1) << path;
  EXPECT_EQ(r.out, restore + inpdrw1) << path;
  EXPECT_EQ(r.err, drawing_is + path + "\n") << path;
  EXPECT_EQ(slurp(path), before) << path;
}

TEST_F(Sheet, AnUnreadableDrawingIsNeverReplaced)
{
  std::string folder = scratch("folder.drw");
  mkdir(folder.c_str(), 0755);
  expect_refused(folder, "");
  struct stat st;
  EXPECT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  if (geteuid() != 0) {  // permissions bind everyone but root
    std::string locked = scratch("locked.drw");
    spit(locked, "(locked)\n()\n()\n()\n");
    chmod(locked.c_str(), 0);
    child_result r = run_child([&] { inpdrw(locked.c_str()); });
    EXPECT_EQ(r.status, 1);
    chmod(locked.c_str(), 0644);
    EXPECT_EQ(slurp(locked), "(locked)\n()\n()\n()\n");
  }
}

TEST_F(Sheet, EmptyNamesAndPolaritiesAreRefused)
{
  put_symbol(0, and2);
  const char* rows[] = {
      "(e)\n( 100  200 \"\" _and2 0 p (( 100  210 a p )))\n()\n()\n()\n",
      "(e)\n( 100  200 U1 \"\" 0 p (( 100  210 a p )))\n()\n()\n()\n",
      "(e)\n( 100  200 U1 _and2 0 \"\" (( 100  210 a p )))\n()\n()\n()\n",
      "(e)\n( 100  200 U1 _and2 0 p (( 100  210 \"\" p )))\n()\n()\n()\n",
      "(e)\n( 100  200 U1 _and2 0 p (( 100  210 a \"\" )))\n()\n()\n()\n",
      "(e ((100 200 U1 _and2 0 p ((100 210 a \"\")))) ())\n",
  };
  std::string path = scratch("empty.drw");
  for (const char* text : rows) {
    spit(path, text);
    expect_refused(path, text);
  }
}

// The message and the reason of a failed save on the text screen.
std::string save_failed(const std::string& reason)
{
  return "\x1b[2J\x1b[24;01H" + inpdrw1 + reason;
}

TEST_F(Sheet, AFailedSaveLeavesTheOldFileWhole)
{
  put_symbol(0, and2);
  std::string dir = scratch("save/");
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "big.drw";
  const std::string old = "(big)\n()\n()\n()\n";
  spit(path, old);
  chmod(path.c_str(), 0640);
  inpdrw(path.c_str());
  for (int k = 0; k < 200; k++)
    newele(static_cast<int16_t>(10 * k), 100, sh.lib[0], 0, 'p');

  child_result r = run_child([&] {
    // Every write past the first bytes fails.
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = {512, 512};
    setrlimit(RLIMIT_FSIZE, &small);
    std::printf(outdrw(path.c_str()) ? "|saved" : "|goes on");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, save_failed("File too large") + "|goes on");
  EXPECT_EQ(r.err, drawing_is + path + "\n");
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"big.drw"});

  // A save that succeeds replaces the file and keeps its mode.
  EXPECT_TRUE(outdrw(path.c_str()));
  EXPECT_EQ(slurp(path).substr(0, 6), "(big)\n");
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"big.drw"});
  struct stat st;
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A folder in the way of the file: reported, nothing left behind.
  std::string blocked = dir + "sub.drw";
  mkdir(blocked.c_str(), 0755);
  child_result b = run_child([&] { std::printf(outdrw(blocked.c_str()) ? "|saved" : "|goes on"); });
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.out, save_failed("Is a directory") + "|goes on");
  EXPECT_EQ(files_in(dir).size(), 2u);
}

// Only a drawing and a library that read whole are taken: a list reader's
// error inside an expression ends the program with the file's message, the
// screen restored, the file as it was. An end of file between expressions
// and an empty file are read as before.
TEST_F(Sheet, OnlyFilesReadWholeAreTaken)
{
  put_symbol(0, and2);
  const std::string element = "( 100  200 U1 _and2 0 p (( 100  210 a p )))\n";
  const std::string wire = "( 100  210   50  210 t c ? )\n";
  const char* broken[] = {
      ")\n",                      // a stray ')' before the first wire
      "( 1 2 3 4 c c ?\n",        // a wire cut short
      "( 1 . 2 3)\n",             // a refused dotted form
      "(\x01\xfe (\xff .) \x02)\n", // binary data
  };
  std::string path = scratch("whole.drw");
  for (const char* bad : broken) {
    const std::string text = "(whole)\n" + element + "()\n" + wire + bad + wire + "()\n()\n";
    spit(path, text);
    child_result r = run_child([&] { inpdrw(path.c_str()); });
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_TRUE(r.out.ends_with(restore + inpdrw1)) << bad << r.out;
    EXPECT_EQ(r.err.substr(r.err.find(drawing_is)), drawing_is + path + "\n") << bad;
    EXPECT_EQ(slurp(path), text) << bad;
  }
  // The header itself broken, and the one-list form cut short.
  for (const std::string& text : {std::string("(whole ))\n()\n()\n()\n"), "(whole (" + element + ") (" + wire}) {
    spit(path, text);
    child_result r = run_child([&] { inpdrw(path.c_str()); });
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(slurp(path), text) << text;
  }

  // Without its closing "()" the drawing still loads, and so does an empty file.
  load("(whole)\n" + element + "()\n" + wire);
  EXPECT_EQ(count_grid().lins, 1);
  load("");
  EXPECT_EQ(count_grid().eles, 0);

  // The library: a cut definition or a stray ')' is refused with "inplib 1";
  // a library without its closing "()" loads.
  const std::string lib1 = restore + "\x83\x56\x83\x93\x83\x7b\x83\x8b\x83\x74\x83\x40\x83\x43\x83"
                                     "\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x44\n";
  std::string lib = scratch("whole.lib");
  for (const std::string& text : {std::string(and2) + "\n(_or2 () () ((a 0 10 p)\n",
                                 std::string(and2) + "\n)\n(_or2 () () ())\n()\n"}) {
    spit(lib, text);
    child_result r = run_child([&] { inplib(lib.c_str()); });
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_TRUE(r.out.ends_with(lib1)) << text << r.out;
    EXPECT_EQ(slurp(lib), text) << text;
  }
  sh_free();
  sh_init();
  spit(lib, std::string(and2) + "\n(_or2 () () ())\n");
  inplib(lib.c_str());
  EXPECT_EQ(sh.nlib, 2);
}

TEST_F(Sheet, ASecondWireOnATerminalMeetsItAtAJunction)
{
  put_symbol(0, and2);
  load("(two)\n( 100  200 U1 _and2 0 p (( 100  210 a p )))\n()\n"
       "( 100  210   50  210 t c ? )\n"
       "( 100  210  100  300 t c ? )\n"
       "()\n()\n");
  ter* a = fndter(100, 210);
  lin* first = fndlin(100, 210, 50, 210);
  lin* second = fndlin(100, 210, 100, 300);
  EXPECT_EQ(a->wire, first);
  EXPECT_EQ(first->ter1, a);
  EXPECT_EQ(second->ter1, nullptr);
  ASSERT_NE(second->con1, nullptr);
  EXPECT_EQ(second->con1->x, 100);
  EXPECT_EQ(second->con1->y, 210);
  std::string out = saved();
  EXPECT_NE(out.find("( 100  210  100  300 c c ? )"), std::string::npos);
  EXPECT_NE(out.find("( 100  210   50  210 t c ? )"), std::string::npos);

  // Deleting the element leaves no wire on a freed terminal.
  delele(fndele(100, 200));
  EXPECT_EQ(first->ter1, nullptr);
  EXPECT_NE(first->con1, nullptr);
  dellin(second);
  dellin(first);
  grid_count n = count_grid();
  EXPECT_EQ(n.lins + n.cons, 0);
}

TEST_F(Sheet, MissingSymbolsAndOddCoordinatesSurvive)
{
  const std::string text =
      "(odd)\n"
      "(-500 3000 U9 nosuch 9 p ((-500 3010 q p)))\n"
      "()\n"
      "(-500 3010 32767 -32768 t c ? )\n"
      "()\n()\n";
  load(text);
  ele* e = fndele(-500, 3000);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->sym, nullptr);
  EXPECT_EQ(e->orient, 9);
  EXPECT_EQ(sh.grid[0][11].eles, e);
  int64_t d;
  EXPECT_EQ(nrsele(0, 1523, d), e);  // from the cell it was clamped into
  EXPECT_EQ(d, 500 * 500 + 1477 * 1477);
  EXPECT_EQ(nrster(-500, 3010, d), e->ters);
  EXPECT_EQ(saved(),
            "(in)\n"
            "(-500 3000 U9       nosuch   9 p ((-500 3010 q p )))\n"
            "()\n"
            "(-500 3010 32767 -32768 t c ? )\n"
            "()\n()\n");
  delele(e);
  delall();
  grid_count n = count_grid();
  EXPECT_EQ(n.eles + n.lins + n.cons + n.ters, 0);
}

}  // namespace

namespace {

// The end button on a full disk keeps the session: the next clicks and the
// typed name are taken, and once space is freed the end button saves.
TEST(SheetSession, AFullDiskKeepsTheSession)
{
  child_result r = full_disk_session("apps/sheet/tests/full-disk demo.drw qorsheet sym.lib demo.drw");
  if (r.status == 77)
    GTEST_SKIP() << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
