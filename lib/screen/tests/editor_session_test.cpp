// The editors as a user meets them, run from the build: the printer file
// holds a print whole while the editor still runs, a printer on a full disk
// costs the print alone, never the session, and the fonts are found.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "testkit.h"

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

void copy_file(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}

struct session {
  std::string dir;            // the work folder, with the mouse script "mouse"
  std::string program;        // in the build's bin folder
  std::vector<std::string> args;
  std::string printer;        // QOR_PRINTER
  std::string marker;         // standard output that shows the editor waits for a typed answer
  const char* font = nullptr;  // FONT; null for the build's fonts, "" to leave it unset
  int seconds = 60;            // then the editor is killed
  std::string answer;          // written to the standard input before the marker
};

session make(const std::string& dir, const std::string& program, const std::vector<std::string>& args,
             const std::string& printer, const std::string& marker) {
  session s;
  s.dir = dir;
  s.program = program;
  s.args = args;
  s.printer = printer;
  s.marker = marker;
  return s;
}

struct outcome {
  int status = -1;
  bool waited = false;     // the marker came
  std::string at_marker;   // the printer file when it came
  std::string out;         // the standard output
  std::string err;         // the standard error stream
};

// Runs the editor headless on its script, the standard input a pipe held
// open; once its standard output shows the marker, the printer file is read,
// then the input is closed (no answer) and the editor runs to its end.
outcome run(const session& s) {
  outcome o;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return o;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (chdir(s.dir.c_str()) != 0) _exit(99);
    int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    setenv("QOR_SCREEN", "headless", 1);
    setenv("QOR_MOUSE_SCRIPT", "mouse", 1);
    setenv("QOR_PRINTER", s.printer.c_str(), 1);
    if (!s.font) setenv("FONT", (env("QOR_FONT_DIR") + "/*.hex").c_str(), 1);
    else if (*s.font) setenv("FONT", s.font, 1);
    else unsetenv("FONT");
    std::string path = env("QOR_BIN") + "/" + s.program;
    std::vector<char*> argv{const_cast<char*>(s.program.c_str())};
    for (const std::string& a : s.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(98);
  }
  close(in[0]);
  close(out[1]);
  int input = in[1];
  if (!s.answer.empty()) {
    ssize_t put = ::write(input, s.answer.data(), s.answer.size());
    (void)put;
  }
  const time_t deadline = time(nullptr) + s.seconds;
  char buf[4096];
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) {
      if (time(nullptr) > deadline) {
        kill(pid, SIGKILL);
        break;
      }
      continue;
    }
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    o.out.append(buf, static_cast<size_t>(n));
    if (input >= 0 && !s.marker.empty() && o.out.find(s.marker) != std::string::npos) {
      o.waited = true;
      o.at_marker = slurp(s.dir + "/" + s.printer);
      close(input);
      input = -1;
    }
  }
  if (input >= 0) close(input);
  close(out[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  o.err = slurp(s.dir + "/stderr");
  return o;
}

std::string fresh_dir(const std::string& name) {
  std::string dir = ::testing::TempDir() + name;
  mkdir(dir.c_str(), 0755);
  return dir;
}

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The source tree, as the test environment names it once the program runs.
std::string source(const std::string& rel) { return env("QOR_SOURCE") + "/" + rel; }

TEST(PrintSession, ThePrinterFileHoldsEachPrintWholeWhileTheEditorRuns) {
  struct editor {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> fixtures;  // from the source tree into the work folder
    const char* mouse;
    const char* marker;
    size_t size;       // the whole print
    std::string tail;  // its last bytes
  };
  const std::string hcopy_end("\x1b" "A\r\n\r\n");
  const editor editors[] = {
      // " A4印 ", then the name command on g1.
      {"qorsheet", {"sym.lib", "demo.drw"}, {source("apps/sheet/tests/fixtures/sym.lib"), source("apps/sheet/tests/fixtures/demo.drw")},
       "click 610 359 L\nclick 560 343 L\nclick 105 65 L\nclick 560 375 L\n", "\x1b[25;23H", 244593,
       std::string("\x0c\x1bL000\x1b" "A")},
      // The symbol print, then a terminal to be named.
      {"qorglyph", {"new.sym"}, {}, "click 620 340 L\nclick 560 120 L\nclick 400 191 L\nclick 620 370 L\n",
       "端子名＝", 153930, hcopy_end},
      // The screen print, then a row name cell.
      {"qorwave", {"i", "p.pat"}, {source("apps/wave/tests/cases/chart_and_screen_prints/in/p.pat")},
       "click 475 8 R\nclick 60 76 L\nclick 520 8 L\n", "端子名＝", 153930, hcopy_end},
  };
  for (const editor& e : editors) {
    SCOPED_TRACE(e.program);
    session s = make(fresh_dir(std::string("held-") + e.program), e.program, e.args, "printer.out", e.marker);
    for (const std::string& f : e.fixtures) copy_file(f, s.dir + f.substr(f.find_last_of('/')));
    write(s.dir + "/mouse", e.mouse);
    outcome o = run(s);
    EXPECT_EQ(o.status, 0);
    ASSERT_TRUE(o.waited) << o.out;
    EXPECT_EQ(o.at_marker.size(), e.size);
    ASSERT_GE(o.at_marker.size(), e.tail.size());
    EXPECT_EQ(o.at_marker.substr(o.at_marker.size() - e.tail.size()), e.tail);
    EXPECT_EQ(o.at_marker, slurp(s.dir + "/printer.out"));
  }
}

TEST(PrintSession, APrinterOnAFullDiskDropsThePrintAndTheEditingGoesOn) {
  std::string dir = fresh_dir("full-disk");
  std::string disk = dir + "/disk";
  mkdir(disk.c_str(), 0755);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "): no full disk to print to";
  // Unmounted however the test ends.
  struct unmount_at_end {
    std::string dir;
    ~unmount_at_end() { umount(dir.c_str()); }
  } unmount{disk};
  write(disk + "/printer.out", "old");
  copy_file(source("apps/sheet/tests/fixtures/sym.lib"), dir + "/sym.lib");
  copy_file(source("apps/sheet/tests/fixtures/demo.drw"), dir + "/demo.drw");
  // " A4印 " fills the disk; the name command still works afterwards (g1 is
  // named U7 at its prompt) and the end button saves.
  write(dir + "/mouse", "click 610 359 L\nclick 560 343 L\nclick 105 65 L\nclick 560 375 L\n");
  session s = make(dir, "qorsheet", {"sym.lib", "demo.drw"}, "disk/printer.out", "\x1b[25;23H");
  s.answer = "U7\n";
  outcome o = run(s);
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.waited);
  const std::string reason = "printer: cannot write disk/printer.out: No space left on device";
  EXPECT_EQ(o.err, reason + "\n");
  EXPECT_NE(o.out.find("\x1b[25;01H\x1b[01M" + reason), std::string::npos);
  EXPECT_EQ(slurp(disk + "/printer.out"), "old");
  EXPECT_NE(slurp(dir + "/demo.drw").find("U7"), std::string::npos);
}

// The end button alone, in each editor.
struct start {
  const char* program;
  std::vector<std::string> args;
  const char* end;  // the mouse script
};
const start starts[] = {
    {"qorsheet", {"sym.lib", "new.drw"}, "click 560 375 L\n"},
    {"qorglyph", {"new.sym"}, "click 620 370 L\n"},
    {"qorwave", {"i", "new.pat"}, "click 520 8 L\n"},
};

session start_session(const start& e, const std::string& name, const char* font) {
  session s = make(fresh_dir(name + e.program), e.program, e.args, "printer.out", "");
  copy_file(source("apps/sheet/tests/fixtures/sym.lib"), s.dir + "/sym.lib");
  write(s.dir + "/mouse", e.end);
  s.font = font;
  s.seconds = 20;
  return s;
}

TEST(FontSession, EachEditorStartsFromTheBuildWithFontUnset) {
  for (const start& e : starts) {
    SCOPED_TRACE(e.program);
    outcome o = run(start_session(e, "unset-", ""));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
  }
}

TEST(FontSession, AFontThatIsAFifoIsSkippedUnread) {
  // A FIFO that nobody writes: reading it would wait for ever.
  std::string fifo = ::testing::TempDir() + "fifo.hex";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Beside the build's fonts, under a pattern that matches it first.
  std::string beside = fresh_dir("fonts-and-fifo");
  ASSERT_EQ(mkfifo((beside + "/a.hex").c_str(), 0644), 0);
  for (const char* face : {"system.hex", "preview.hex"})
    ASSERT_EQ(symlink((env("QOR_FONT_DIR") + "/" + face).c_str(), (beside + "/" + face).c_str()), 0);
  const std::string pattern = beside + "/*.hex";
  const std::string no_font =
      "error g_init\n"
      "フォントがありません。環境変数 font でフォントを正しくセットして下さい。\n"
      "例 set font=a:\\sys\\*.fon\n";
  for (const start& e : starts) {
    SCOPED_TRACE(e.program);
    outcome alone = run(start_session(e, "fifo-", fifo.c_str()));
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err, no_font);
    outcome next = run(start_session(e, "fifo-next-", pattern.c_str()));
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "");
  }
}

}  // namespace
