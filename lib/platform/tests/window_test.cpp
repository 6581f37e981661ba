/*
 * Drives the window backend through the platform calls, with SDL's dummy video driver so that no
 * display is needed. Each case sets its environment variables and calls pf_reset before it draws
 * or reads the mouse through pf_int33. The cases follow a scripted click, read the pointer without
 * a script, and close the window during a read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform.h"

namespace {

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

}  // namespace
