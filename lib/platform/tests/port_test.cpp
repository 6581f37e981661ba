/*
 * Drives the printer port through its I/O ports and compares the bytes that land in the file named
 * by QOR_PRINTER. Each test sets or clears that variable first and then calls pf_reset, before any
 * byte is strobed. A print is a run of strobed bytes closed by pf_prnend, whose result and fault
 * record tell whether the file took it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"

namespace {

// The data byte must be on 0x40 first; the two writes to 0x46 then take bit 0 low (0x0E) and high
// again (0x0F), which sends it once.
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
  std::ofstream(path) << "old";
  setenv("QOR_PRINTER", path.c_str(), 1);
  pf_reset();
  EXPECT_EQ(pf_inp(0x42) & 4, 4);
  strobe(0x1B);
  strobe(0xFF);
  strobe(0x0A);
  pf_outp(0x40, 'x');  // no strobe, nothing sent
  pf_outp(0x46, 0x0F);
  pf_reset();
  // Three old bytes plus three strobed ones make six; a sent 'x' would be a seventh.
  EXPECT_EQ(contents(path), std::string("old\x1B\xFF\x0A", 6));
  unsetenv("QOR_PRINTER");
}

TEST(PrinterPort, WithoutPrinterFileNothingIsKept) {
  unsetenv("QOR_PRINTER");
  pf_reset();
  strobe('a');
  EXPECT_EQ(pf_inp(0x42) & 4, 4);
}

// Sends one print and ends it; the result of its end.
int32_t print(const std::string& bytes, pf_prnfault* fault) {
  // Unsigned, so that bytes from 0x80 up do not turn negative when widened to int32_t.
  for (unsigned char c : bytes) strobe(c);
  return pf_prnend(fault);
}

TEST(PrinterPort, APrintIsInTheFileWhenItEnds) {
  std::string path = ::testing::TempDir() + "ended.bin";
  std::remove(path.c_str());
  setenv("QOR_PRINTER", path.c_str(), 1);
  pf_reset();
  // More than one block of the port's buffer, and a byte past it.
  std::string first(200000, 'a');
  first += '\x0C';
  EXPECT_EQ(print(first, nullptr), 0);
  EXPECT_EQ(contents(path), first);
  EXPECT_EQ(print("\x1B@", nullptr), 0);
  EXPECT_EQ(contents(path), first + "\x1B@");
  unsetenv("QOR_PRINTER");
}

TEST(PrinterPort, APrinterThatDoesNotOpenDropsThePrintAndTheNextTriesAgain) {
  struct target {
    const char* name;
    int (*make)(const char*);
    int error;
  };
  // A fifo nobody reads gives ENXIO only to a non-blocking open for writing; a blocking open would
  // hang here.
  const target targets[] = {
      {"folder", [](const char* p) { return mkdir(p, 0755); }, EISDIR},
      {"fifo without a reader", [](const char* p) { return mkfifo(p, 0644); }, ENXIO},
  };
  for (const target& t : targets) {
    SCOPED_TRACE(t.name);
    std::string path = ::testing::TempDir() + "unopened";
    ASSERT_EQ(t.make(path.c_str()), 0);
    setenv("QOR_PRINTER", path.c_str(), 1);
    pf_reset();
    pf_prnfault f{};
    EXPECT_EQ(print("abc", &f), -1);
    EXPECT_EQ(f.opening, 1);
    EXPECT_EQ(f.error, t.error);
    EXPECT_EQ(std::string(f.path), path);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // No pf_reset comes between, so this print itself must retry the open; finding only "de" shows
    // that "abc" was not kept for later.
    EXPECT_EQ(print("de", &f), 0);
    EXPECT_EQ(contents(path), "de");
    std::remove(path.c_str());
  }
  unsetenv("QOR_PRINTER");
}

TEST(PrinterPort, APrintThatFillsTheDiskIsCutOffAgain) {
  std::string dir = ::testing::TempDir() + "full";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
    // Removes the folder before skipping, since a leftover would fail the mkdir assertion on the
    // next run.
    rmdir(dir.c_str());
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "): no full disk to print to";
  }
  std::string path = dir + "/printer.bin";
  std::ofstream(path) << "old";
  setenv("QOR_PRINTER", path.c_str(), 1);
  pf_reset();
  pf_prnfault f{};
  // 300000 bytes cannot fit in 64k (65536), so the write fails partway, after the open succeeded.
  EXPECT_EQ(print(std::string(300000, 'x'), &f), -1);
  EXPECT_EQ(f.opening, 0);
  EXPECT_EQ(f.error, ENOSPC);
  EXPECT_EQ(contents(path), "old");
  EXPECT_EQ(print("ok", &f), 0);
  EXPECT_EQ(contents(path), "oldok");
  unsetenv("QOR_PRINTER");
  // Comes before umount, which fails with EBUSY while a file on the mount is open.
  pf_reset();
  umount(dir.c_str());
  rmdir(dir.c_str());
}

}  // namespace
