/*
 * Checks text drawing against the font files themselves: glyph rows are read from the .hex files
 * and compared dot by dot with the framebuffer. Each test starts from a reset with both test fonts
 * registered but none selected, so a test that draws has to select its font first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform.h"

namespace {

std::string font_dir() {
  const char* d = std::getenv("QOR_FONT_DIR");
  return d ? d : QOR_TEST_FONT_DIR;
}

// The rows of a glyph as the .hex file has them, 16 bits a row, MSB leftmost.
std::vector<uint32_t> glyph_rows(const std::string& file, uint32_t cp) {
  // Finds the line that starts with the code point in at least four hex digits and cuts its data
  // into 16 rows. The result is empty when the file has no such glyph, so callers check the size
  // before indexing.
  std::ifstream in(font_dir() + "/" + file);
  char key[16];
  std::snprintf(key, sizeof key, "%04X:", cp);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string d = line.substr(line.find(':') + 1);
    // Hex digits per row: 32 digits of data give 2 (8 dots), 64 give 4 (16 dots).
    size_t per = d.size() / 16;
    std::vector<uint32_t> rows;
    for (size_t r = 0; r < 16; ++r) {
      uint32_t v = std::stoul(d.substr(r * per, per), nullptr, 16);
      // Narrow rows move to the high byte, so column c is the bit 0x8000 >> c for both widths.
      rows.push_back(per == 2 ? v << 8 : v);
    }
    return rows;
  }
  return {};
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    pf_reset();
    // A fatal failure here keeps the test body from running without its fonts.
    ASSERT_EQ(pf_fontreg((font_dir() + "/*.hex").c_str()), 2);
  }
};

TEST_F(Fonts, RegistrationAndSelectionByFaceName) {
  // A pattern without matches leaves the faces registered earlier in place, as the selections
  // below show.
  EXPECT_EQ(pf_fontreg("/nonexistent/*.hex"), 0);
  EXPECT_EQ(pf_fontsel("t'system'h16w16b"), 1);
  EXPECT_EQ(pf_fontsel("t'preview'h7w7b"), 1);
  EXPECT_EQ(pf_fontsel("t'system'w8b"), 1);
  EXPECT_EQ(pf_fontsel("t'gothic'h16w16b"), 0);
}

TEST_F(Fonts, PreviewFontCoversPrintableAsciiInSevenBySeven) {
  for (uint32_t c = 0x20; c < 0x7F; ++c) {
    auto rows = glyph_rows("preview.hex", c);
    ASSERT_EQ(rows.size(), 16u) << c;
    for (size_t r = 0; r < 16; ++r) {
      // 0xFE00 keeps the top seven of 16 bits; from row 7 on, no bit may be set.
      uint32_t limit = r < 7 ? 0xFE00u : 0u;  // seven columns, seven rows
      EXPECT_EQ(rows[r] & ~limit, 0u) << "glyph " << c << " row " << r;
    }
    if (c != ' ') {
      EXPECT_NE(rows[0] | rows[1] | rows[2] | rows[3] | rows[4] | rows[5] | rows[6], 0u);
    }
  }
}

TEST_F(Fonts, TextHangsFromItsStartAlongEachOfTheFourVectors) {
  auto rows = glyph_rows("preview.hex", 'F');
  ASSERT_FALSE(rows.empty());
  struct dir {
    int32_t dx, dy;
    // screen dot of glyph column c, row r, from the start (100, 100)
    int32_t xc, xr, yc, yr;
  };
  // For the vector (0, -1), columns run down the screen and rows run to the left, so column 2 of
  // row 1 lands on (99, 102).
  const dir dirs[] = {{1, 0, 1, 0, 0, 1}, {0, -1, 0, -1, 1, 0}, {0, 1, 0, 1, -1, 0},
                      {-1, 0, -1, 0, 0, -1}};
  for (const dir& d : dirs) {
    SCOPED_TRACE(::testing::Message() << "vector " << d.dx << "," << d.dy);
    pf_clear(0);
    pf_fontsel("t'preview'h7w7b");
    pf_tvector(d.dx, d.dy);
    pf_color(6);
    pf_move(100, 100);
    pf_text("F");
    int32_t set = 0;
    for (int32_t r = 0; r < 7; ++r)
      for (int32_t c = 0; c < 8; ++c) {
        bool on = rows[r] & (0x8000u >> c);
        set += on;
        // The eighth column lies beyond the seven-dot glyph and has to stay background.
        EXPECT_EQ(pf_point(100 + c * d.xc + r * d.xr, 100 + c * d.yc + r * d.yr), on ? 6 : 0)
            << "column " << c << " row " << r;
      }
    int32_t total = 0;
    for (int32_t y = 0; y < PF_HEIGHT; ++y)
      for (int32_t x = 0; x < PF_WIDTH; ++x) total += pf_point(x, y) != 0;
    // Equal totals show that no dot was set outside the cell checked above.
    EXPECT_EQ(total, set);
  }
}

TEST_F(Fonts, ShiftJisLabelsDrawTheirGlyphs) {
  // 素子名, then a one-byte letter 8 dots wide.
  const uint32_t cps[] = {0x7D20, 0x5B50, 0x540D};
  pf_fontsel("t'system'h16w16b");
  pf_color(7);
  pf_move(10, 20);
  pf_text("素子名A");
  for (int i = 0; i < 3; ++i) {
    auto rows = glyph_rows("system.hex", cps[i]);
    ASSERT_EQ(rows.size(), 16u);
    for (int32_t r = 0; r < 16; ++r)
      for (int32_t c = 0; c < 16; ++c)
        ASSERT_EQ(pf_point(10 + 16 * i + c, 20 + r), (rows[r] & (0x8000u >> c)) ? 7 : 0)
            << "character " << i << " column " << c << " row " << r;
  }
  auto a = glyph_rows("system.hex", 'A');
  // The letter starts after three characters of 16 dots: 10 + 48 = 58. It ends at 65, so column 66
  // must be blank.
  for (int32_t r = 0; r < 16; ++r)
    for (int32_t c = 0; c < 8; ++c)
      ASSERT_EQ(pf_point(58 + c, 20 + r), (a[r] & (0x8000u >> c)) ? 7 : 0);
  EXPECT_EQ(pf_point(66, 28), 0);
}

TEST_F(Fonts, TextDrawnTwiceInXorLeavesNoTrace) {
  pf_fontsel("t'system'w8b");
  pf_wmode(4);
  pf_color(3);
  for (int i = 0; i < 2; ++i) {
    // Both passes need the same start, so the position is set again each time.
    pf_move(5, 5);
    pf_text("回路 Wire");
  }
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 200; ++x) ASSERT_EQ(pf_point(x, y), 0);
}

TEST_F(Fonts, WithoutSelectionOrGlyphNothingIsDrawn) {
  // No font has been selected since the reset in SetUp.
  pf_move(0, 0);
  pf_text("A");
  pf_fontsel("t'preview'h7w7b");
  pf_text("素");  // the preview font has no kanji
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(pf_point(x, y), 0);
}

}  // namespace
