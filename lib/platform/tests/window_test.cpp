#include <gtest/gtest.h>

#include <SDL.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform.h"
#include "text.h"
#include "textplane.h"

namespace {

TEST(Window, OpensDrawsTakesAScriptedClickAndCloses) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("QOR_SCREEN", "window", 1);
  setenv("QOR_SCALE", "1", 1);
  unsetenv("QOR_MOUSE_DRIVER");
  std::string script = ::testing::TempDir() + "window-script.txt";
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
  for (;;) {
    pf_regs m{3, 0, 0, 0};
    pf_int33(m, nullptr);
  }
}

TEST(WindowDeathTest, ClosingTheWindowEndsWithStatusOneAndWritesNoFile) {
  std::string dump = ::testing::TempDir() + "closed.txt";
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
