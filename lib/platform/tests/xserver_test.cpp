// The editors in a real window: each test starts its own X server (Xvfb),
// runs a program in it with a terminal as its standard input (and output,
// where the test says so), and works it with xdotool as a user would,
// reading the window back with xwd. Where no X
// server can be started the tests are skipped, saying so.
//
// Adding an editor is one row of the table at the end: the program and its
// arguments, the example files it opens, a click that changes the screen, the
// clicks that bring up a name prompt, the name typed there, the clicks that
// end the program and the file that must hold the name. Coordinates are
// screen dots (the window runs at scale 1). A row whose program this tree
// does not build is skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testkit.h"

namespace {

namespace fs = std::filesystem;

struct point {
  int x, y;
};

struct editor_row {
  const char* name;     // the test's name
  const char* program;  // relative to the build folder
  std::vector<std::string> args;
  std::vector<std::string> files;  // copied from the source tree into the work folder
  point change;                    // a click that changes the screen ...
  int seen[4];                     // ... inside this box (x1, y1, x2, y2)
  std::vector<point> to_prompt;    // clicks that bring up a name prompt on line 25
  const char* typed;               // the name typed into the window, then Enter
  std::vector<point> to_end;       // clicks that end the program, saving
  const char* saved;               // the file that must then hold the typed name
};

void PrintTo(const editor_row& row, std::ostream* os) { *os << row.name; }

std::string env_or(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Runs a shell command; its standard output.
std::string shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

bool have(const char* tool) { return !shell(std::string("command -v ") + tool + " 2>/dev/null").empty(); }

void pause_ms(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

double seconds_now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// An X server of this test's own, on the display it chose.
class xserver {
 public:
  // Empty when started, else why not.
  std::string start(const std::string& screen = "1280x1024x24") {
    if (!have("Xvfb")) return "Xvfb is not installed (scripts/deps.sh installs it)";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with a test that dies
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start";
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    return "";
  }

  ~xserver() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Processor time of a process in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// The share of one core a process used over ms milliseconds.
double cpu_share(pid_t pid, int ms) {
  long before = cpu_ticks(pid);
  double t0 = seconds_now();
  pause_ms(ms);
  long after = cpu_ticks(pid);
  double secs = seconds_now() - t0;
  return (after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / secs;
}

// A window's dots as 0xRRGGBB, read back with xwd.
struct shot {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

uint32_t big32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint8_t(s[at + 3]);
}

int shift_of(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

shot screenshot(const std::string& window) {
  shot s;
  std::string x = shell("xwd -silent -id " + window + " 2>/dev/null");
  if (x.size() < 100) return s;
  uint32_t header = big32(x, 0), format = big32(x, 8), order = big32(x, 28);
  uint32_t bpp = big32(x, 44), line = big32(x, 48);
  uint32_t masks[3] = {big32(x, 64), big32(x, 68), big32(x, 72)};
  uint32_t colours = big32(x, 76);
  s.width = static_cast<int>(big32(x, 16)), s.height = static_cast<int>(big32(x, 20));
  size_t data = header + colours * 12;
  if (format != 2 || bpp != 32 || data + size_t(line) * s.height > x.size()) return shot();
  for (int y = 0; y < s.height; ++y)
    for (int i = 0; i < s.width; ++i) {
      size_t p = data + size_t(y) * line + size_t(i) * 4;
      uint32_t v = order ? big32(x, p)
                         : uint32_t(uint8_t(x[p])) | uint32_t(uint8_t(x[p + 1])) << 8 |
                               uint32_t(uint8_t(x[p + 2])) << 16 | uint32_t(uint8_t(x[p + 3])) << 24;
      uint32_t rgb = 0;
      for (int k = 0; k < 3; ++k) rgb = rgb << 8 | (((v & masks[k]) >> shift_of(masks[k])) & 0xFF);
      s.rgb.push_back(rgb);
    }
  return s;
}

int differing(const shot& a, const shot& b, const int box[4]) {
  if (a.rgb.empty() || a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = box[1]; y <= box[3] && y < a.height; ++y)
    for (int x = box[0]; x <= box[2] && x < a.width; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

std::string utf8_of(const std::string& sjis) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return sjis;
  std::vector<char> buf(sjis.size() * 3 + 1);
  char* in = const_cast<char*>(sjis.data());
  char* op = buf.data();
  size_t il = sjis.size(), ol = buf.size();
  if (iconv(cd, &in, &il, &op, &ol) != static_cast<size_t>(-1)) out.assign(buf.data(), op);
  iconv_close(cd);
  return out;
}

// How a session's program meets its terminal.
enum class terminal {
  input,   // the standard input; the standard output and error go to files
  all,     // the standard input, output and error
  shell,   // all three, for a shell that runs the program, then reads on
  piped,   // none: the standard input is a pipe that answer() writes to
};

// One program run in the X server with a terminal as its standard input.
class session {
 public:
  // Environment set for the program after the tests' own (null: unset).
  std::vector<std::pair<std::string, const char*>> env;

  std::string start(const editor_row& row, const std::string& work, terminal how = terminal::input) {
    bool piped = how == terminal::piped;
    std::string build = env_or("QOR_BIN", "bin") + "/..";
    std::string program = build + "/" + row.program;
    if (access(program.c_str(), X_OK) != 0) return program + " is not built";
    std::string source = env_or("QOR_SOURCE", ".");
    fs::create_directories(work);
    for (const std::string& f : row.files)
      fs::copy_file(source + "/" + f, work + "/" + fs::path(f).filename().string(),
                    fs::copy_options::overwrite_existing);
    std::string fonts = env_or("QOR_FONT_DIR", "fonts") + "/*.hex";
    title_ = fs::path(program).filename().string();
    if (!row.args.empty()) title_ += " - " + row.args.back();
    int in[2] = {-1, -1};
    piped_ = piped;
    if (piped) {
      if (pipe(in) != 0) return "no pipe";
      pid_ = fork();
      if (pid_ == 0) dup2(in[0], 0), close(in[0]), close(in[1]);
      if (pid_ > 0) close(in[0]), master_ = in[1];
    } else {
      pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    }
    if (pid_ < 0) return "no terminal for the program (forkpty failed)";
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (chdir(work.c_str()) != 0) _exit(126);
      if (how != terminal::shell) {
        int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
      }
      if (how == terminal::input || how == terminal::piped) {
        int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
      }
      setenv("QOR_SCREEN", "window", 1);
      setenv("QOR_SCALE", "1", 1);
      setenv("FONT", fonts.c_str(), 1);
      for (const char* v : {"QOR_MOUSE_SCRIPT", "QOR_SCREEN_DUMP", "SDL_VIDEODRIVER"}) unsetenv(v);
      for (const auto& [name, value] : env) {
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
      }
      std::vector<char*> argv;
      // The shell runs the program, says so, then reads its commands from
      // the terminal.
      std::string script = "\"$0\" \"$@\"; echo ENDED_$((40+2)); exec /bin/sh";
      if (how == terminal::shell)
        for (const char* a : {"/bin/sh", "-c", script.c_str()}) argv.push_back(const_cast<char*>(a));
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const std::string& a : row.args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // The window, found by its title.
    for (int i = 0; i < 300 && window_.empty(); ++i) {
      if (exited()) return "the program ended before its window opened";
      std::string ids = shell("xdotool search --name '^" + title_ + "$' 2>/dev/null");
      window_ = ids.substr(0, ids.find('\n'));
      if (window_.empty()) pause_ms(100);
    }
    if (window_.empty()) return "no window titled \"" + title_ + "\"";
    program_ = pid_;
    if (how == terminal::shell) program_ = std::atoi(shell("xdotool getwindowpid " + window_).c_str());
    if (program_ <= 0) return "no process for the window";
    settle();
    return "";
  }

  // Waits until the program has stopped working (drawing, loading).
  void settle() {
    for (int i = 0; i < 100; ++i) {
      drain();
      if (cpu_share(program_, 200) < 0.05) break;
    }
    drain();
  }

  // What reached the terminal so far: read as it comes, so that a program
  // writing there never waits for its reader.
  const std::string& terminal_output() {
    drain();
    return seen_;
  }

  // Waits up to ms milliseconds for text to reach the terminal.
  bool shows(const std::string& text, int ms) {
    for (int i = 0; i * 50 < ms; ++i) {
      if (terminal_output().find(text) != std::string::npos) return true;
      pause_ms(50);
    }
    return false;
  }

  void click(point p) {
    shell("xdotool mousemove --window " + window_ + " " + std::to_string(p.x) + " " +
          std::to_string(p.y) + " click 1");
    pause_ms(100);
    settle();
  }

  // Types Shift-JIS text (as the sources' literals are) and the named keys
  // after it.
  void type(const std::string& sjis, const std::string& keys = "Return") {
    // A character outside the keyboard's map is typed through a keycode that
    // xdotool remaps for it and restores after the delay: a loaded client that
    // reads the map late would see the old one, so such text goes slowly.
    bool wide = false;
    for (unsigned char c : sjis) wide = wide || c >= 0x80;
    if (!sjis.empty())
      shell("xdotool type --delay " + std::string(wide ? "200" : "30") + " '" + utf8_of(sjis) + "'");
    shell("xdotool key --delay 30 " + keys);
    pause_ms(100);
    settle();
  }

  // Writes to the standard input (typed into the terminal where it is one).
  void answer(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE() << "no answer";
    pause_ms(100);
    settle();
  }

  shot picture() const { return screenshot(window_); }

  // The dots of the box that differ from ref, once some do (or after ten
  // seconds): the program has answered what came before.
  int changed(const shot& ref, const int box[4]) const {
    int n = 0;
    for (int i = 0; i < 100 && n <= 0; ++i) {
      if (i) pause_ms(100);
      n = differing(ref, picture(), box);
    }
    return n;
  }
  const std::string& window() const { return window_; }
  // The program's process (under terminal::shell, not the shell's).
  pid_t pid() const { return program_; }

  // The exit status, or -1 while the program still runs after ms milliseconds.
  int wait(int ms) {
    for (int i = 0; i * 50 < ms; ++i) {
      drain();
      if (exited()) return status_;
      pause_ms(50);
    }
    return -1;
  }

  ~session() {
    if (pid_ > 0 && !exited()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

 private:
  void drain() {
    if (master_ < 0 || piped_) return;
    char buf[4096];
    for (pollfd p{master_, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      seen_.append(buf, static_cast<size_t>(n));
    }
  }

  bool exited() {
    if (status_ >= 0) return true;
    int w;
    if (waitpid(pid_, &w, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return true;
  }

  pid_t pid_ = -1;
  pid_t program_ = -1;
  int master_ = -1;
  bool piped_ = false;
  int status_ = -1;
  std::string title_, window_, seen_;
};

class XServer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why = x_.start();
    if (!why.empty()) GTEST_SKIP() << "no X server could be started: " << why;
    for (const char* tool : {"xdotool", "xwd"})
      ASSERT_TRUE(have(tool)) << tool << " is not installed (scripts/deps.sh installs it)";
  }
  xserver x_;
};

class Editor : public XServer, public ::testing::WithParamInterface<editor_row> {};

TEST_P(Editor, ClickTypeAndSaveInTheWindowIdlingMeanwhile) {
  const editor_row& row = GetParam();
  std::string work = ::testing::TempDir() + row.name;
  session s;
  std::string program = env_or("QOR_BIN", "bin") + "/../" + row.program;
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << program << " is not built in this tree";
  // The terminal is the standard output too: the text screen shows in the
  // window only.
  std::string why = s.start(row, work, terminal::all);
  ASSERT_EQ(why, "");

  double idle = cpu_share(s.pid(), 5000);
  std::printf("%s idle in its command loop: %.2f %% of a core\n", row.name, idle * 100);
  EXPECT_LT(idle, 0.05);

  shot before = s.picture();
  ASSERT_FALSE(before.rgb.empty()) << "xwd gave no picture";
  s.click(row.change);
  EXPECT_GT(s.changed(before, row.seen), 0) << "the click did not show";

  for (point p : row.to_prompt) s.click(p);
  // Keys typed before the prompt is up would not reach it.
  const int line25[4] = {0, 384, 639, 399};
  ASSERT_GT(s.changed(before, line25), 0) << "no prompt on line 25 of the window";
  double waiting = cpu_share(s.pid(), 2000);
  std::printf("%s idle at its prompt: %.2f %% of a core\n", row.name, waiting * 100);
  EXPECT_LT(waiting, 0.05);
  s.type(row.typed);

  for (point p : row.to_end) s.click(p);
  EXPECT_EQ(s.wait(20000), 0) << slurp(work + "/stderr.txt");
  std::string saved = slurp(work + "/" + row.saved);
  EXPECT_NE(saved.find(row.typed), std::string::npos) << row.saved << ":\n" << saved;
  EXPECT_EQ(s.terminal_output(), "") << "the text screen's bytes reached the terminal";
}

// Instant clicks, as xdotool or a touchpad tap gives them, all arrive; then a
// typed answer edited with Backspace.
TEST_F(XServer, TwentyInstantClicksAllArriveAndBackspaceEdits) {
  editor_row demo{"series", "tests/window_demo", {"series.txt"}, {}, {}, {}, {}, "", {}, ""};
  session s;
  ASSERT_EQ(s.start(demo, ::testing::TempDir() + "series"), "");
  for (int i = 0; i < 20; ++i) {
    shell("xdotool mousemove --window " + s.window() + " " + std::to_string(30 + i * 20) +
          " 200 click 1");
    pause_ms(60);
  }
  s.settle();
  // Backspace takes back a two-byte character and a one-byte one.
  shot before = s.picture();
  s.click({590, 20});
  const int line25[4] = {0, 384, 639, 399};
  ASSERT_GT(s.changed(before, line25), 0) << "no prompt on line 25 of the window";
  s.type("xy漢", "BackSpace BackSpace");
  s.type("z");
  s.click({590, 380});
  EXPECT_EQ(s.wait(20000), 0);
  EXPECT_EQ(slurp(::testing::TempDir() + "series/series.txt"), "xz\n20\n");
}

// With the standard input a pipe, the answer comes from it, and the window
// stays drawn and idle while the program waits.
TEST_F(XServer, APipedAnswerIsReadFromTheStandardInput) {
  editor_row demo{"piped", "tests/window_demo", {"piped.txt"}, {}, {}, {}, {}, "", {}, ""};
  session s;
  ASSERT_EQ(s.start(demo, ::testing::TempDir() + "piped", terminal::piped), "");
  shot before = s.picture();
  s.click({590, 20});
  const int line25[4] = {0, 384, 639, 399};
  EXPECT_GT(s.changed(before, line25), 0) << "no prompt on line 25 of the window";
  EXPECT_LT(cpu_share(s.pid(), 2000), 0.05);
  s.type("typed");  // the window's keys are not the standard input here
  s.answer("piped\n");
  s.click({590, 380});
  EXPECT_EQ(s.wait(20000), 0);
  EXPECT_EQ(slurp(::testing::TempDir() + "piped/piped.txt"), "piped\n0\n");
  // To a file the text screen's bytes still go.
  std::string out = slurp(::testing::TempDir() + "piped/stdout.txt");
  EXPECT_NE(out.find("\x1b[25;01H名前＝"), std::string::npos) << out;
}

// A line typed into the terminal while the window waits for a name is not
// left for the shell that started the program: the shell, reading on from
// the terminal after the program, runs only what is typed after it.
TEST_F(XServer, ALineTypedIntoTheTerminalIsNotRunByTheShellAfterwards) {
  editor_row demo{"shell", "tests/window_demo", {"shell.txt"}, {}, {}, {}, {}, "", {}, ""};
  session s;
  ASSERT_EQ(s.start(demo, ::testing::TempDir() + "shell", terminal::shell), "");
  shot before = s.picture();
  s.click({590, 20});
  const int line25[4] = {0, 384, 639, 399};
  ASSERT_GT(s.changed(before, line25), 0) << "no prompt on line 25 of the window";
  s.answer("echo TYPED_IN_TERMINAL_$((6*7))\n");
  s.type("named");
  s.click({590, 380});
  ASSERT_TRUE(s.shows("ENDED_42", 20000)) << s.terminal_output();
  EXPECT_EQ(slurp(::testing::TempDir() + "shell/shell.txt"), "named\n0\n");
  s.answer("echo ALIVE_$((2+3))\n");
  ASSERT_TRUE(s.shows("ALIVE_5", 10000)) << s.terminal_output();
  s.answer("exit\n");
  EXPECT_EQ(s.wait(10000), 0);
  const std::string& seen = s.terminal_output();
  EXPECT_EQ(seen.find("TYPED_IN_TERMINAL_42"), std::string::npos) << seen;
  // Nothing of the text screen (its escape sequences) showed there either.
  EXPECT_EQ(seen.find('\x1b'), std::string::npos) << seen;
}

// Resized to another shape, the window shows the whole screen with bars
// beside it, and a click lands on the dot under the pointer.
TEST_F(XServer, AResizedWindowKeepsItsShapeAndItsClicksExact) {
  editor_row demo{"resized", "tests/window_demo", {"resized.txt"}, {}, {}, {}, {}, "", {}, ""};
  session s;
  std::string work = ::testing::TempDir() + "resized";
  ASSERT_EQ(s.start(demo, work), "");
  // 1000 x 500: the screen is 800 x 500 in the middle, dots 1.25 pixels.
  // At the screen's corner, so that the whole window can be read back.
  shell("xdotool windowmove " + s.window() + " 0 0 windowsize " + s.window() + " 1000 500");
  shot shown;
  for (int i = 0; i < 100 && shown.width != 1000; ++i) {
    pause_ms(100);
    shown = s.picture();
  }
  ASSERT_EQ(shown.width, 1000);
  ASSERT_EQ(shown.height, 500);
  s.settle();
  shown = s.picture();
  // The demo's frame, dot column 0 and row 0, lies inside the bars.
  EXPECT_EQ(shown.at(99, 250), 0u);
  EXPECT_NE(shown.at(100, 250), 0u);
  EXPECT_NE(shown.at(475, 0), 0u);
  EXPECT_EQ(shown.at(900, 250), 0u);
  EXPECT_EQ(shown.at(999, 10), 0u);
  s.click({475, 250});  // dot (300, 200)
  // The click's box, 7 x 7 dots, centred on that dot: each dot read at the
  // middle of its pixels.
  shot boxed = s.picture();
  auto pixel = [](int dot, int offset, int extent, int dots) {
    return offset + (2 * dot + 1) * extent / (2 * dots);
  };
  for (int y = 195; y <= 205; ++y)
    for (int x = 295; x <= 305; ++x) {
      bool inside = x >= 297 && x <= 303 && y >= 197 && y <= 203;
      EXPECT_EQ(boxed.at(pixel(x, 100, 800, 640), pixel(y, 0, 500, 400)) != 0, inside)
          << "dot " << x << "," << y;
    }
  s.click({838, 475});  // dot (590, 380): the end button
  ASSERT_EQ(s.wait(20000), 0) << slurp(work + "/stderr.txt");
  EXPECT_EQ(slurp(work + "/resized.txt"), "?\n1\n");
}

// Reads the window's place and size: x, y, width, height.
std::vector<int> geometry(const std::string& window) {
  std::string g = shell("xdotool getwindowgeometry " + window);
  int x = -1, y = -1, w = -1, h = -1;
  size_t at = g.find("Position: ");
  if (at != std::string::npos) std::sscanf(g.c_str() + at, "Position: %d,%d", &x, &y);
  at = g.find("Geometry: ");
  if (at != std::string::npos) std::sscanf(g.c_str() + at, "Geometry: %dx%d", &w, &h);
  return {x, y, w, h};
}

// The default window on screens of either size, and a scale refused.
TEST(XServerScreen, TheDefaultWindowFitsTheScreen) {
  struct row {
    const char* screen;
    int width, height;    // of the screen
    const char* scale;    // QOR_SCALE, null for unset
    int window_w, window_h;
    bool refused;
  } rows[] = {{"1366x768x24", 1366, 768, nullptr, 640, 400, false},
              {"1280x1024x24", 1280, 1024, nullptr, 1280, 800, false},
              {"1280x1024x24", 1280, 1024, "x", 1280, 800, true},
              {"1280x1024x24", 1280, 1024, "0", 1280, 800, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.screen) + " QOR_SCALE=" + (r.scale ? r.scale : "(unset)"));
    xserver x;
    std::string why = x.start(r.screen);
    if (!why.empty()) GTEST_SKIP() << "no X server could be started: " << why;
    for (const char* tool : {"xdotool", "xwd"})
      ASSERT_TRUE(have(tool)) << tool << " is not installed (scripts/deps.sh installs it)";
    editor_row demo{"fits", "tests/window_demo", {"fits.txt"}, {}, {}, {}, {}, "", {}, ""};
    session s;
    s.env = {{"QOR_SCALE", r.scale}};
    std::string work = ::testing::TempDir() + "fits";
    ASSERT_EQ(s.start(demo, work), "");
    std::vector<int> g = geometry(s.window());
    EXPECT_EQ(g[2], r.window_w);
    EXPECT_EQ(g[3], r.window_h);
    EXPECT_TRUE(g[0] >= 0 && g[1] >= 0 && g[0] + g[2] <= r.width && g[1] + g[3] <= r.height)
        << "at " << g[0] << "," << g[1];
    s.click({590 * g[2] / 640 + 1, 380 * g[3] / 400 + 1});  // the end button
    EXPECT_EQ(s.wait(20000), 0);
    std::string err = slurp(work + "/stderr.txt");
    if (r.refused)
      EXPECT_EQ(err, std::string("QOR_SCALE=") + r.scale +
                         " is not a whole number from 1 to 8: the default scale is used\n");
    else
      EXPECT_EQ(err, "");
  }
}

const editor_row editors[] = {
    {"window_demo", "tests/window_demo", {"demo.txt"}, {}, {300, 200}, {290, 190, 310, 210},
     {{590, 20}}, "ab名前", {{590, 380}}, "demo.txt"},
    // The rectangle tool lights up; a terminal of kind 2 at (-20, 0) asks its name.
    {"qorglyph", "bin/qorglyph", {"_and2.sym"}, {"examples/symbols/_and2.sym"}, {610, 310},
     {540, 290, 639, 330}, {{560, 230}, {329, 191}}, "zq", {{620, 370}}, "_and2.sym"},
    // An edge on row 0 at time 100; a click on row 0's name asks a new one.
    {"qorwave", "bin/qorwave", {"i", "full.pat"}, {"examples/full.pat"}, {230, 52},
     {130, 44, 536, 60}, {{60, 52}}, "sig", {{520, 8}}, "full.pat"},
    // Scrolling moves the drawing (and back); input a, clicked in the name
    // command, is named anew.
    {"qorsheet", "bin/qorsheet", {"qor.lib", "gates.drw"}, {"examples/qor.lib", "examples/gates.drw"},
     {576, 10}, {0, 0, 536, 380}, {{550, 10}, {560, 343}, {100, 95}}, "in9", {{560, 375}},
     "gates.drw"},
};

INSTANTIATE_TEST_SUITE_P(Window, Editor, ::testing::ValuesIn(editors),
                         [](const ::testing::TestParamInfo<editor_row>& i) { return std::string(i.param.name); });

}  // namespace
