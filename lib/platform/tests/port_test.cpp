/*
 * Sends bytes through the port sequence of latch, strobe low, strobe high and reads the printer
 * file back. The file is opened at the first strobe after a reset, so the environment is set
 * before each reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform.h"

namespace {

void strobe(int32_t byte) {
  pf_outp(0x40, byte);
  pf_outp(0x46, 0x0E);
  pf_outp(0x46, 0x0F);
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PrinterPort, EachStrobeAppendsTheDataByte) {
  std::string path = ::testing::TempDir() + "printer.bin";
  // Existing text shows that bytes are appended.
  std::ofstream(path) << "old";
  setenv("QOR_PRINTER", path.c_str(), 1);
  pf_reset();
  EXPECT_EQ(pf_inp(0x42) & 4, 4);
  strobe(0x1B);
  strobe(0xFF);
  strobe(0x0A);
  pf_outp(0x40, 'x');  // no strobe, nothing sent
  // Strobe high without a preceding low sends nothing.
  pf_outp(0x46, 0x0F);
  // Closes the file, so buffered bytes reach it before the comparison.
  pf_reset();
  EXPECT_EQ(contents(path), std::string("old\x1B\xFF\x0A", 6));
  unsetenv("QOR_PRINTER");
}

TEST(PrinterPort, WithoutPrinterFileNothingIsKept) {
  unsetenv("QOR_PRINTER");
  pf_reset();
  strobe('a');
  EXPECT_EQ(pf_inp(0x42) & 4, 4);
}

TEST(PrinterPortDeathTest, UnwritablePrinterFileIsFatal) {
  setenv("QOR_PRINTER", "/nonexistent-dir/printer.bin", 1);
  pf_reset();
  EXPECT_EXIT(strobe('a'), ::testing::ExitedWithCode(1), "printer: cannot open");
  unsetenv("QOR_PRINTER");
}

}  // namespace
