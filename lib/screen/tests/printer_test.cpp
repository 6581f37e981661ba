/*
 * Checks the bytes that graphics calls send to the printer, by pointing QOR_PRINTER at a temporary
 * file on a headless screen. The fixture sets the environment before it resets and starts the
 * wrapper. A test then draws or prints, and printed() closes the file and returns its bytes, which
 * are compared literally or decoded back to dots. Failures run in a child process, whose status
 * and output are checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "graphics.h"
#include "platform.h"
#include "printer.h"
#include "testkit.h"

namespace {

std::string font_pattern() {
  const char* d = std::getenv("QOR_FONT_DIR");
  return std::string(d ? d : QOR_TEST_FONT_DIR) + "/*.hex";
}

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "printer.out";
    std::remove(path_.c_str());
    setenv("QOR_SCREEN", "headless", 1);
    setenv("QOR_PRINTER", path_.c_str(), 1);
    setenv("FONT", font_pattern().c_str(), 1);
    pf_reset();
    g_init();
  }
  void TearDown() override { unsetenv("QOR_PRINTER"); }
  // What the printer received so far.
  std::string printed() {
    pf_reset();  // closes the printer file
    return slurp(path_);
  }
  std::string path_;
};

// Header 4 bytes, band head 6, data 6, line end 2 and trailer 6 make 24. At two printer dots per
// screen dot, one dot fills bits 0 and 1 of two columns, each sent as three bytes. The explicit
// length keeps the string from ending at the first NUL.
TEST_F(Printer, OneDotHardCopyIsTwentyFourBytes) {
  g_pset(5, 5, 7);
  g_area(5, 5, 5, 5);
  g_hcopy2(1, 7);
  EXPECT_EQ(printed(), std::string("\x1b" "B\r\n"
                                   "\x1bJ" "0002" "\x03\0\0\x03\0\0" "\r\n"
                                   "\x1b" "A\r\n\r\n",
                                   24));
}

// Decodes a hard copy back to screen dots; rows is the band height.
std::vector<std::string> decode(const std::string& s, int32_t rows, int32_t scale) {
  std::vector<std::string> dots;
  size_t i = 4;
  EXPECT_EQ(s.substr(0, 4), "\x1b" "B\r\n");
  while (s.compare(i, 2, "\x1bJ") == 0) {
    int32_t columns = std::stoi(s.substr(i + 2, 4));
    i += 6;
    std::vector<std::string> band(rows, std::string(columns / scale, '.'));
    for (int32_t c = 0; c < columns; ++c, i += 3) {
      uint32_t bits = uint8_t(s[i]) | uint8_t(s[i + 1]) << 8 | uint8_t(s[i + 2]) << 16;
      for (int32_t r = 0; r < rows; ++r) {
        // Bit 0 of the first byte is the top dot; with scale 2, row 3 is bits 6 and 7, taken with
        // mask 3.
        uint32_t dot = (bits >> (r * scale)) & ((1u << scale) - 1);
        EXPECT_TRUE(dot == 0 || dot == (1u << scale) - 1);
        if (c % scale == 0 && dot) band[r][c / scale] = '#';
      }
      // The higher dots of the third byte stay clear.
      EXPECT_EQ(bits >> (rows * scale), 0u);
    }
    EXPECT_EQ(s.substr(i, 2), "\r\n");
    i += 2;
    dots.insert(dots.end(), band.begin(), band.end());
  }
  EXPECT_EQ(s.substr(i), "\x1b" "A\r\n\r\n");
  return dots;
}

TEST_F(Printer, HardCopiesDecodeBackToTheScreensDots) {
  for (int32_t scale : {2, 1}) {
    SCOPED_TRACE(scale);
    std::remove(path_.c_str());
    g_init();
    g_line(3, 0, 25, 24, 7);
    g_box(0, 0, 29, 24, 3);
    g_circle(15, 12, 6, 5);
    g_pset(20, 3, 2);  // not printed with mask 1
    std::string screen = pf_screentext();
    g_area(0, 0, 29, 24);
    if (scale == 2) g_hcopy2(1, 1);
    else g_hcopy1(1, 1);
    std::vector<std::string> dots = decode(printed(), scale == 2 ? 10 : 20, scale);
    // Only whole bands go out: 25 rows take three of 10 or two of 20, and the rows past 24 must be
    // blank.
    ASSERT_EQ(dots.size(), scale == 2 ? 30u : 40u);
    for (int32_t y = 0; y < int32_t(dots.size()); ++y)
      for (int32_t x = 0; x < 30; ++x) {
        // A row takes 641 characters in the screen text, so dot (20,3) is at 3 * 641 + 20 = 1943;
        // its colour 2 has bit 0 clear.
        bool want = y <= 24 && ((screen[y * 641 + x] - '0') & 1);
        ASSERT_EQ(dots[y][x] == '#', want) << x << "," << y;
      }
    EXPECT_EQ(dots[3][20], '.');
    EXPECT_EQ(dots[0][0], '#');
  }
}

TEST_F(Printer, WholeScreenIsFortyBandsOf1280Columns) {
  g_hcopy2(1, 7);
  std::string s = printed();
  // A band is a 6-byte head, 1280 columns of three bytes and a 2-byte line end: 3848 bytes, so
  // 153930 in all.
  ASSERT_EQ(s.size(), 4u + 40 * (6 + 3840 + 2) + 6);
  for (size_t band = 0; band < 40; ++band)
    EXPECT_EQ(s.substr(4 + band * 3848, 6), "\x1bJ" "1280");
}

// The character's three UTF-8 bytes leave as two Shift JIS bytes, 89 f1, while the lone 0xff
// passes unchanged.
TEST_F(Printer, BytesGoOutUnsigned) {
  g_putsprn("回\xff");
  g_putcprn(0);
  g_putcprn(255);
  EXPECT_EQ(printed(), std::string("\x89\xf1\xff\0\xff", 5));
}

TEST_F(Printer, APrinterThatDoesNotOpenIsReportedAndTheProgramGoesOn) {
  // The reason shows on the text screen's bottom line, which a long path
  // may not push off it.
  std::string folder = ::testing::TempDir() + "printer.dir";
  std::string deep = ::testing::TempDir() + std::string(90, 'd');
  const std::string bottom = "\x1b[25;01H\x1b[01M";
  struct want {
    std::string path, screen;
  };
  // The words before the path take 24 characters with the dots and those after it 16, so the last
  // 39 of a long path bring the line to 79; standard error still gets the path whole.
  const want cases[] = {
      {folder, "printer: cannot open " + folder + ": Is a directory"},
      {deep, "printer: cannot open ..." + deep.substr(deep.size() - 39) + ": Is a directory"},
  };
  for (const want& w : cases) {
    SCOPED_TRACE(w.path);
    ASSERT_EQ(mkdir(w.path.c_str(), 0755), 0);
    setenv("QOR_PRINTER", w.path.c_str(), 1);
    pf_reset();
    child_result r = run_child([] {
      g_area(0, 0, 9, 9);
      g_hcopy2(1, 7);
      std::printf("going on");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "printer: cannot open " + w.path + ": Is a directory\n");
    EXPECT_EQ(r.out, bottom + w.screen + "going on");
    EXPECT_LE(w.screen.size(), 79u);  // the long path gives exactly 79
    rmdir(w.path.c_str());
  }
}

TEST(PrinterByte, ValueOutsideAByteIsFatal) {
  for (int16_t v : {256, -1}) {
    child_result r = run_child([v] { g_putcprn(v); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "error at g_putcprn\n引数の値が間違っている．\nd = " + std::to_string(v) + "\n");
  }
}

// The all-zero column prints nothing. The third byte comes first in hex and in dots, high bit
// first, so 0x0F gives four blanks and four stars.
TEST(PrinterColumn, DumpShowsTheColumnTopDown) {
  ::testing::internal::CaptureStdout();
  g_dumpcol(0, 0, 0);
  g_dumpcol(0x01, 0x80, 0x0F);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " f80 1      ****"
            "*       "
            "       *\n");
}

}  // namespace
