// qorrun writing its trace or "dbg" onto a full disk: a small tmpfs stands in
// for it where the test may mount one (else the tests skip, saying so). The
// run names the file and the system's reason and ends with status 1.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testkit.h"

namespace fs = std::filesystem;

namespace {

const fs::path cases = fs::path(__FILE__).parent_path() / "cases";

std::string sim_bin()
{
  const char* bin = std::getenv("QOR_BIN");
  return std::string(bin ? bin : QOR_SIM_BIN) + "/qorrun";
}

class FullDisk : public ::testing::Test {
protected:
  void SetUp() override
  {
    root = fs::temp_directory_path() / ("qorrun-full." + std::to_string(getpid()));
    disk = root / "disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno)
                   << "): the full-disk runs are skipped";
    mounted = true;
    // Every block taken.
    FILE* fp = std::fopen((disk / "filler").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), fp) == block.size() && std::fflush(fp) == 0) {
    }
    std::fclose(fp);
  }

  void TearDown() override
  {
    if (mounted)
      umount(disk.c_str());
    fs::remove_all(root);
  }

  // Runs qorrun in the folder with the answers as its standard input.
  int run(const fs::path& where, const std::string& args, const std::string& answers)
  {
    spit((root / "answers").string(), answers);
    std::string cmd = "cd '" + where.string() + "' && '" + sim_bin() + "' " + args + " < '" + (root / "answers").string() +
                      "' > '" + (root / "stdout").string() + "' 2> '" + (root / "stderr").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root, disk;
  bool mounted = false;
};

// A trace far longer than the buffers: the failure shows while the run goes
// on, and the run stops there.
TEST_F(FullDisk, TraceThatCannotBeWrittenIsNamedWithTheReason)
{
  const fs::path in = cases / "trace_write_fails" / "in";
  for (const char* f : {"dly", "cir", "com"})
    fs::copy_file(in / f, root / f);
  std::string pattern = "a i 30000";
  for (int t = 0; t < 30000; t++)
    pattern += " " + std::to_string(t * 10) + (t % 2 ? " 0" : " 1");
  spit((root / "pat").string(), pattern + "\ne\n");

  std::string trace = (disk / "out").string();
  EXPECT_EQ(run(root, "dly cir com pat " + trace, ""), 1);
  EXPECT_EQ(slurp((root / "stderr").string()), trace + " に書き込めません．(No space left on device)\n");
  EXPECT_EQ(slurp((root / "stdout").string()).find("実行時間"), std::string::npos);
}

TEST_F(FullDisk, DbgThatCannotBeWrittenIsNamedWithTheReason)
{
  const fs::path in = cases / "models-regcount" / "in";
  std::string args;
  for (const char* f : {"rc.dly", "rc.cir", "rc.cmd", "rc.pat"}) {
    fs::copy_file(in / f, root / f);
    args += (root / f).string() + " ";
  }
  args += (root / "rc.out").string();
  std::string answers;
  for (int i = 0; i < 100; i++)
    answers += "c\n";

  EXPECT_EQ(run(disk, args, answers), 1);
  EXPECT_EQ(slurp((root / "stderr").string()), "dbg に書き込めません．(No space left on device)\n");
}

}  // namespace
