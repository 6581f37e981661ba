#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "backend.h"
#include "platform.h"
#include "text.h"
#include "textplane.h"

namespace {

TEST(WindowSize, ScaleSettingsTakenAndRefused) {
  struct row {
    const char* value;
    int32_t scale;  // 0: the default
    bool refused;
  } rows[] = {{nullptr, 0, false}, {"", 0, false}, {"1", 1, false}, {"8", 8, false},
              {"0", 0, true},      {"9", 0, true}, {"x", 0, true},  {"2.5", 0, true},
              {" 2", 0, true},     {"02", 0, true}, {"-1", 0, true}, {"10", 0, true}};
  for (const row& r : rows) {
    bool refused = !r.refused;
    EXPECT_EQ(pf_scale_setting(r.value, &refused), r.scale) << (r.value ? r.value : "(unset)");
    EXPECT_EQ(refused, r.refused) << (r.value ? r.value : "(unset)");
  }
}

TEST(WindowSize, DefaultScaleIsTwoWhereTheWholeWindowFits) {
  struct row {
    int32_t w, h, frame_w, frame_h, scale;
  } rows[] = {{1920, 1080, 0, 0, 2},   {1280, 800, 0, 0, 2},   {1280, 799, 0, 0, 1},
              {1279, 800, 0, 0, 1},    {1366, 768, 0, 0, 1},   {1366, 740, 2, 30, 1},
              {1290, 1024, 2, 30, 2},  {1300, 820, 22, 0, 1},  {1300, 830, 0, 31, 1},  {1300, 831, 0, 31, 2},
              {320, 200, 0, 0, 1}};
  for (const row& r : rows)
    EXPECT_EQ(pf_fit_scale(r.w, r.h, r.frame_w, r.frame_h), r.scale) << r.w << "x" << r.h;
}

// The screen in a window of any size: its shape kept, centred, and every
// window pixel mapped back to the dot that the scaled copy shows there.
TEST(WindowSize, ScreenFitsTheWindowAndPixelsMapBackToDots) {
  struct row {
    int32_t w, h;
    pf_view view;
  } rows[] = {{640, 400, {0, 0, 640, 400}},     {1280, 800, {0, 0, 1280, 800}},
              {1000, 500, {100, 0, 800, 500}},  {700, 900, {0, 231, 700, 437}},
              {1366, 768, {69, 0, 1228, 768}},  {641, 401, {0, 0, 641, 400}}};
  for (const row& r : rows) {
    pf_view v = pf_fit_view(r.w, r.h);
    EXPECT_EQ(v.x, r.view.x) << r.w << "x" << r.h;
    EXPECT_EQ(v.y, r.view.y) << r.w << "x" << r.h;
    EXPECT_EQ(v.w, r.view.w) << r.w << "x" << r.h;
    EXPECT_EQ(v.h, r.view.h) << r.w << "x" << r.h;
    // Across the window the dots run 0 to the last, none skipped, none
    // backwards; the bars give the nearest edge.
    int32_t last = -1;
    for (int32_t x = 0; x < r.w; ++x) {
      int32_t d = pf_dot_at(v, x, v.y).x;
      ASSERT_TRUE(d == last || d == last + 1 || (last == -1 && d == 0)) << r.w << " at " << x;
      last = d;
    }
    EXPECT_EQ(last, PF_WIDTH - 1);
    last = -1;
    for (int32_t y = 0; y < r.h; ++y) {
      int32_t d = pf_dot_at(v, v.x, y).y;
      ASSERT_TRUE(d == last || d == last + 1 || (last == -1 && d == 0)) << r.h << " at " << y;
      last = d;
    }
    EXPECT_EQ(last, PF_HEIGHT - 1);
    // The middle of a dot's stretch of pixels is that dot.
    for (int32_t dot : {0, 1, 300, 639}) {
      int32_t x = v.x + static_cast<int32_t>((2 * int64_t{dot} + 1) * v.w / (2 * PF_WIDTH));
      EXPECT_EQ(pf_dot_at(v, x, v.y).x, dot) << r.w << "x" << r.h;
    }
  }
  // At a whole scale a dot is the pixel divided by it.
  pf_view twice = pf_fit_view(1280, 800);
  for (int32_t x : {0, 1, 2, 3, 601, 1279}) EXPECT_EQ(pf_dot_at(twice, x, 0).x, x / 2);
  pf_view wide = pf_fit_view(1000, 500);
  EXPECT_EQ(pf_dot_at(wide, 475, 250).x, 300);
  EXPECT_EQ(pf_dot_at(wide, 475, 250).y, 200);
  EXPECT_EQ(pf_dot_at(wide, 0, -5).x, 0);
  EXPECT_EQ(pf_dot_at(wide, 0, -5).y, 0);
  EXPECT_EQ(pf_dot_at(wide, 999, 600).x, 639);
  EXPECT_EQ(pf_dot_at(wide, 999, 600).y, 399);
  // A window shrunk to nothing shows and maps nothing.
  pf_view none = pf_fit_view(0, 300);
  EXPECT_EQ(none.w, 0);
  EXPECT_EQ(pf_dot_at(none, 10, 10).x, 0);
}

TEST(Window, OpensDrawsTakesAScriptedClickAndCloses) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  setenv("QOR_SCALE", "1", 1);
  unsetenv("QOR_MOUSE_DRIVER");
  std::string script = ::testing::TempDir() + "window-script.txt";
  // The dot (20, 20), expected to be 7, lies inside the rectangle drawn below from 10 to 30 in
  // colour 7.
  std::ofstream(script) << "click 100 50 L\nexpect 20 20 7\n";
  setenv("QOR_MOUSE_SCRIPT", script.c_str(), 1);
  pf_reset();

  ASSERT_EQ(pf_gmode(0x51), 1);
  pf_color(7);
  pf_rect(10, 10, 30, 30, 3);
  pf_regs r{0, 0, 0, 0};
  pf_int33(r, nullptr);
  ASSERT_EQ(r.ax, -1);
  const unsigned char shape[64] = {0x80, 0x00, 0xC0};
  pf_regs s{9, 0, 0, 0};
  pf_int33(s, shape);
  pf_regs show{1, 0, 0, 0};
  pf_int33(show, nullptr);
  int16_t buttons[3];
  // Three reads see the one click as up, down, up, all at the same place.
  for (int16_t& b : buttons) {
    pf_regs m{3, 0, 0, 0};
    pf_int33(m, nullptr);
    EXPECT_EQ(m.cx, 100);
    EXPECT_EQ(m.dx, 50);
    b = m.bx;
  }
  EXPECT_EQ(buttons[0], 0);
  EXPECT_EQ(buttons[1], 1);
  EXPECT_EQ(buttons[2], 0);
  pf_reset();  // closes the window
  unsetenv("QOR_MOUSE_SCRIPT");
  unsetenv("QOR_SCREEN");
}

TEST(Window, WithoutScriptTheWindowIsTheMouse) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  unsetenv("QOR_MOUSE_SCRIPT");
  pf_reset();
  pf_regs r{0, 0, 0, 0};
  pf_int33(r, nullptr);
  EXPECT_EQ(r.ax, -1);
  pf_regs m{3, 0, 0, 0};
  pf_int33(m, nullptr);
  EXPECT_EQ(m.bx, 0);
  pf_reset();
  unsetenv("QOR_SCREEN");
}

// Opens the window, then the user closes it while the program reads the mouse.
void close_while_reading(const std::string& dump) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  setenv("QOR_SCREEN_DUMP", dump.c_str(), 1);
  unsetenv("QOR_MOUSE_SCRIPT");
  pf_reset();
  pf_gmode(0x51);
  pf_regs r{0, 0, 0, 0};
  pf_int33(r, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Nothing here leaves the loop; the process ends inside pf_int33 once the quit event is handled.
  for (;;) {
    pf_regs m{3, 0, 0, 0};
    pf_int33(m, nullptr);
  }
}

TEST(WindowDeathTest, ClosingTheWindowEndsWithStatusOneAndWritesNoFile) {
  std::string dump = ::testing::TempDir() + "closed.txt";
  // A file left by an earlier run would make the last check fail.
  std::remove(dump.c_str());
  EXPECT_EXIT(close_while_reading(dump), ::testing::ExitedWithCode(1), "");
  EXPECT_FALSE(std::ifstream(dump).good());
}

void push_text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  SDL_PushEvent(&e);
}

// The window opened with a terminal as the standard input.
class TypedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    saved_ = dup(0);
    dup2(slave_, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("QOR_SCREEN", "window", 1);
    unsetenv("QOR_MOUSE_SCRIPT");
    pf_reset();
    ASSERT_EQ(pf_gmode(0x51), 1);
  }
  void TearDown() override {
    pf_reset();
    dup2(saved_, 0);
    close(saved_), close(slave_), close(master_);
    unsetenv("QOR_SCREEN");
  }
  int master_ = -1, slave_ = -1, saved_ = -1;
};

TEST_F(TypedWindow, AnswersComeFromTheWindowsKeysEchoedAndCut) {
  const char prompt[] = "\x1b[>1h\x1b[25;1H名前＝";
  tp_feed(prompt, sizeof prompt - 1);
  push_text("a");
  push_text("\xe6\xbc\xa2");  // a two-byte character, then taken back
  push_key(SDLK_BACKSPACE);
  push_text("bc");
  push_text("\xe6\xbc\xa2");  // would not fit in 4 bytes whole
  push_text("de");
  push_key(SDLK_RETURN);
  char buf[8];
  EXPECT_EQ(tx_line(stdin, buf, 4), 4);
  EXPECT_STREQ(buf, "abcd");
  // Echoed at the cursor; Enter went to the start of the next line, which
  // scrolled the last one up.
  EXPECT_EQ(tp_line(24), "名前＝abcd");
  EXPECT_EQ(tp_state().column, 1);
}

TEST_F(TypedWindow, ClosingTheWindowWhileTypingEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        push_text("a");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        char buf[8];
        tx_line(stdin, buf, 4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

// A line typed into the terminal while the window had the keys is gone from
// the terminal once the program has ended, however it ended.
void typed_then_closed(int master) {
  if (write(master, "echo LEFT\n", 10) != 10) std::exit(9);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  char buf[8];
  tx_line(stdin, buf, 4);
  std::exit(0);
}

void typed_then_ended(int master) {
  if (write(master, "echo LEFT\n", 10) != 10) std::exit(9);
  std::exit(0);
}

TEST_F(TypedWindow, WhatWasTypedIntoTheTerminalIsThrownAwayAtTheEnd) {
  struct row {
    const char* how;
    void (*run)(int);
    int status;
  } rows[] = {{"the window closed at a prompt", typed_then_closed, 1},
              {"an ordinary exit", typed_then_ended, 0}};
  for (const row& r : rows) {
    EXPECT_EXIT(r.run(master_), ::testing::ExitedWithCode(r.status), "") << r.how;
    pollfd p{slave_, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 100), 0) << r.how << ": the typed line is still there";
    tcflush(slave_, TCIFLUSH);
  }
}

// Read what the terminal has received so far.
std::string received(int master) {
  std::string got;
  char buf[256];
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 50) > 0 && (p.revents & POLLIN);) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// With a terminal as the standard output, the text screen's bytes go to the
// window alone while it is open; then they reach the terminal again.
TEST(Window, TheTextScreenStaysOffATerminalWhileTheWindowShowsIt) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw;
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  std::fflush(stdout);
  int saved = dup(1);
  dup2(slave, 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  unsetenv("QOR_MOUSE_SCRIPT");
  pf_reset();
  ASSERT_EQ(pf_gmode(0x51), 1);
  std::printf("\x1b[2J\x1b[25;01H名前＝");
  std::fflush(stdout);
  EXPECT_EQ(received(master), "");
  EXPECT_EQ(tp_line(25), "名前＝");
  pf_reset();  // closes the window
  std::printf("after\n");
  std::fflush(stdout);
  EXPECT_EQ(received(master), "after\n");
  dup2(saved, 1);
  close(saved), close(slave), close(master);
  unsetenv("QOR_SCREEN");
}

// With a pipe as the standard input the answers come from it, and its end
// is the end of input at once.
TEST(Window, PipedAnswersAndTheirEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "abc\n", 4), 4);
  close(fds[1]);
  int saved = dup(0);
  dup2(fds[0], 0);
  close(fds[0]);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  pf_reset();
  ASSERT_EQ(pf_gmode(0x51), 1);
  char buf[8];
  EXPECT_EQ(tx_line(stdin, buf, 4), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(tx_line(stdin, buf, 4), -1);
  pf_reset();
  dup2(saved, 0);
  close(saved);
  clearerr(stdin);
  unsetenv("QOR_SCREEN");
}

void close_at_prompt() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  int fds[2];
  if (pipe(fds) != 0) std::exit(9);
  dup2(fds[0], 0);  // a pipe that stays open and empty
  pf_reset();
  pf_gmode(0x51);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  char buf[8];
  tx_line(stdin, buf, 4);
  std::exit(0);
}

TEST(WindowDeathTest, ClosingTheWindowWhileAPromptWaitsEndsWithStatusOne) {
  EXPECT_EXIT(close_at_prompt(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
