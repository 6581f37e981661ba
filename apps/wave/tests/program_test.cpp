// The program's own report when memory runs out while a trace is read, and
// what a save that fails shows and leaves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files.h"
#include "graphics.h"
#include "program.h"
#include "testkit.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "the sanitizer's allocator does not fail softly"
#else
#define SKIP_UNDER_ASAN()
#endif

// Allows the process little more than it holds now.
void limit_memory(size_t extra_kb)
{
  std::ifstream status("/proc/self/status");
  std::string word;
  size_t kb = 0;
  while (status >> word)
    if (word == "VmSize:" && status >> kb)
      break;
  rlimit limit;
  limit.rlim_cur = limit.rlim_max = (kb + extra_kb) * 1024;
  setrlimit(RLIMIT_AS, &limit);
}

TEST(Program, MemoryRunningOutWhileReadingIsReported)
{
  SKIP_UNDER_ASAN();
  std::string dir = testing::TempDir();
  std::string trace = dir + "big.trc", mouse = dir + "mouse";
  {
    std::ofstream out(trace);
    for (int i = 0; i < 1000000; i++)
      out << "TOP.p" << i % 100 << ' ' << i / 40 << ' ' << (i / 100) % 2 << '\n';
  }
  spit(mouse, "click 520 8 L\n");
  child_result r = run_child([&] {
    setenv("QOR_SCREEN", "headless", 1);
    setenv("QOR_MOUSE_SCRIPT", mouse.c_str(), 1);
    setenv("FONT", (std::string(std::getenv("QOR_FONT_DIR")) + "/*.hex").c_str(), 1);
    // The fonts are in memory before the limit; reading them again needs no more.
    g_init();
    limit_memory(32 * 1024);
    char name[] = "qorwave", mode[] = "o";
    char* argv[] = {name, mode, trace.data(), nullptr};
    std::exit(wv_main(3, argv));
  });
  EXPECT_EQ(r.status, 1);
  const std::string report = "メモリが足りません．(qorwave)\n";
  ASSERT_GE(r.out.size(), report.size());
  EXPECT_EQ(r.out.substr(r.out.size() - report.size()), report);
  // The screen was restored before the report.
  EXPECT_NE(r.out.find("\x1b[>1l"), std::string::npos);
}

}  // namespace

namespace {

// A save that fails shows the message and the reason on the text screen and
// lets the editing go on; the old file stays whole.
TEST(WaveSave, AFailedSaveIsShownAndTheEditingGoesOn)
{
  std::string folder = testing::TempDir() + "p.pat";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  child_result r = run_child([&] { std::printf(outpat(folder.c_str()) ? "|saved" : "|goes on"); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[2J\x1b[24;01H入力パターンファイルに書き込めません．\nIs a directory|goes on");
}

// The end button on a full disk keeps the session: the next clicks and the
// typed value are taken, and once space is freed the end button saves.
TEST(WaveSession, AFullDiskKeepsTheSession)
{
  child_result r = full_disk_session("apps/wave/tests/full-disk p.pat qorwave i p.pat");
  if (r.status == 77)
    GTEST_SKIP() << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
