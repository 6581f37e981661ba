#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform.h"
#include "testkit.h"
#include "textplane.h"

namespace {

std::string font_dir() {
  const char* d = std::getenv("QOR_FONT_DIR");
  return d ? d : QOR_TEST_FONT_DIR;
}

void feed(const std::string& s) { tp_feed(s.data(), s.size()); }

class Plane : public ::testing::Test {
 protected:
  void SetUp() override {
    pf_reset();
    feed("\x1b[>1h\x1b[>5h");
  }
};

// The schematic editor's name prompt: cursor on, a hint at column 23, the
// prompt at column 1 (one digit), all on line 25.
const std::string name_prompt =
    "\x1b[>5l\x1b[25;23H（素子名を消す場合は，? を入力してください．）\x1b[25;1H素子名＝";

TEST_F(Plane, LineTwentyFiveAfterANamePrompt) {
  feed("\x1b[2J" + name_prompt);
  std::string line = tp_line(25);
  EXPECT_EQ(line.substr(0, 8), "素子名＝");
  EXPECT_EQ(line.substr(8, 14), std::string(14, ' '));
  EXPECT_EQ(line.substr(22), "（素子名を消す場合は，? を入力してください．）");
  tp_status st = tp_state();
  EXPECT_EQ(st.column, 9);  // behind four two-byte characters
  EXPECT_EQ(st.line, 25);
  EXPECT_TRUE(st.cursor);
  for (int32_t l = 1; l < 25; ++l) EXPECT_EQ(tp_line(l), "") << l;
}

TEST_F(Plane, TwoByteCharactersTakeTwoCells) {
  struct row {
    const char* name;
    std::string bytes;
    std::string line1, line2;
    int32_t column, line;
  };
  const row rows[] = {
      {"pair", "ab漢c", "ab漢c", "", 6, 1},
      // Column 80 cannot take a two-byte character: it goes to the next line.
      {"wrap", "\x1b[1;80H漢", "", "漢", 3, 2},
      {"one-byte at 80 stays", "\x1b[1;80Hz", std::string(79, ' ') + "z", "", 80, 1},
      // Overwriting either half of a two-byte character blanks the other.
      {"left half", "漢字\x1b[1;3Hx", "漢x", "", 4, 1},
      {"right half", "漢字\x1b[1;2Hx", " x字", "", 3, 1},
      {"half-width kana", "ｱｲ", "ｱｲ", "", 3, 1},
      {"LF goes to the next line start", "ab\ncd", "ab", "cd", 3, 2},
      {"CR and right", "abcd\r\x0c\x0cX", "abXd", "", 4, 1},
  };
  for (const row& r : rows) {
    feed("\x1b[2J" + r.bytes);
    EXPECT_EQ(tp_line(1), r.line1) << r.name;
    EXPECT_EQ(tp_line(2), r.line2) << r.name;
    EXPECT_EQ(tp_state().column, r.column) << r.name;
    EXPECT_EQ(tp_state().line, r.line) << r.name;
  }
}

TEST_F(Plane, TheLastLineScrollsAndSequencesMaySpanWrites) {
  feed("\x1b[2J\x1b[25;1Hlast\nnext");
  EXPECT_EQ(tp_line(24), "last");
  EXPECT_EQ(tp_line(25), "next");
  // With the key row shown, line 24 is the last that scrolls.
  feed("\x1b[>1l\x1b[2J\x1b[24;1Hup\nkeys");
  EXPECT_EQ(tp_line(23), "up");
  EXPECT_EQ(tp_line(24), "keys");
  // An escape sequence and a two-byte character cut between two writes.
  feed("\x1b[2J\x1b[");
  feed("03;0");
  feed("5H\x8a");
  feed("\xbf");
  EXPECT_EQ(tp_line(3), "    \x8a\xbf");
  // The position request shows nothing and moves nothing.
  feed("\x1b[6n");
  EXPECT_EQ(tp_line(3), "    \x8a\xbf");
  EXPECT_EQ(tp_state().column, 7);
}

// A readout written again with the same text is no change for the window to
// draw; another text, or only another cursor place, is.
TEST_F(Plane, OnlyWhatShowsCountsAsAChange) {
  feed("\x1b[01;72Ht=12  ");
  uint64_t g = tp_generation();
  feed("\x1b[01;72Ht=12  ");
  EXPECT_EQ(tp_generation(), g);
  feed("\x1b[01;72Ht=13  ");
  EXPECT_NE(tp_generation(), g);
  g = tp_generation();
  feed("\x1b[02;01H");
  EXPECT_NE(tp_generation(), g);
}

// Reads the PNG back as colour values, one a dot.
std::vector<int> png_values(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) ||
      image.width != PF_WIDTH || image.height != PF_HEIGHT)
    return {};
  std::vector<int> v;
  for (size_t i = 0; i < rgb.size(); i += 3)
    v.push_back((rgb[i] ? 4 : 0) | (rgb[i + 1] ? 2 : 0) | (rgb[i + 2] ? 1 : 0));
  return v;
}

TEST_F(Plane, PngDumpShowsThePromptOverTheGraphicsTxtDumpDoesNot) {
  ASSERT_EQ(pf_fontreg((font_dir() + "/*.hex").c_str()), 2);
  pf_palette(1, 1);
  pf_color(1);
  pf_rect(0, 380, 639, 399, 3);  // blue under line 25
  feed("\x1b[2J\x1b[33m" + name_prompt);
  std::string png = ::testing::TempDir() + "prompt.png";
  std::string txt = ::testing::TempDir() + "prompt.txt";
  ASSERT_EQ(pf_dump(png.c_str()), 1);
  ASSERT_EQ(pf_dump(txt.c_str()), 1);
  std::vector<int> v = png_values(png);
  ASSERT_EQ(v.size(), size_t(PF_WIDTH * PF_HEIGHT));
  int yellow = 0, other = 0;
  for (int32_t y = 384; y < 400; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      int c = v[y * PF_WIDTH + x];
      yellow += c == 6;
      other += c != 6 && c != 1;
    }
  EXPECT_GT(yellow, 40);  // the glyphs of "素子名＝" and the cursor
  EXPECT_EQ(other, 0);
  EXPECT_EQ(v[390 * PF_WIDTH + 600], 1);  // graphics where no text lies
  EXPECT_EQ(v[0], 0);
  // The text dump keeps to the graphics.
  std::string t = slurp(txt);
  EXPECT_EQ(t.substr(384 * 641, 640), std::string(640, '1'));
}

TEST(PlaneStream, TheStandardOutputPassesUnchangedAndFeedsThePlane) {
  child_result r = run_child([] {
    tp_reset();
    tp_attach();
    std::printf("\x1b[>1h\x1b[5;3Hhello");
    std::fputs("\x1b[25;01H素子名＝", stdout);
    std::fflush(stdout);
    bool ok = tp_line(5) == "  hello" && tp_line(25) == "素子名＝";
    std::fprintf(stderr, ok ? "fed" : "not fed");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[>1h\x1b[5;3Hhello\x1b[25;01H素子名＝");
  EXPECT_EQ(r.err, "fed");
}

}  // namespace
