// qornet on a full disk, a small tmpfs filled up: a write that does not reach
// the file names that file and the reason, and no circuit file is left that
// could pass for a converted one.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testkit.h"

namespace fs = std::filesystem;

namespace {

const std::string drawing =
    "(o)\n"
    "(  10   10 a        _in      0 p ((  20   10 y p )))\n"
    "(  10   90 z        _out     0 p ((  20   90 a p )))\n"
    "( 100    0 g1       _not     0 p ((  60   10 a p )( 140   10 y p )))\n"
    "()\n"
    "(  20   10  100   10 t c ? )\n"
    "( 100   10  140   10 c t ? )\n"
    "()\n"
    "()\n";

const std::string cannot_write = "に書き込めません：";

class FullDisk : public testing::Test {
protected:
  void SetUp() override
  {
    root = fs::path(testing::TempDir()) / "fulldisk";
    full = root / "full";
    work = root / "work";
    fs::create_directories(full);
    fs::create_directories(work);
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno)
                   << "): the full-disk cases are skipped";
    mounted = true;
    spit((full / "fill").string(), std::string(128 * 1024, '\0'));
    spit((work / "o.drw").string(), drawing);
  }

  void TearDown() override
  {
    if (mounted)
      umount(full.c_str());
  }

  // Runs qornet in dir; its status, and what it printed on the error stream.
  std::pair<int, std::string> run(const fs::path& dir, const std::string& args)
  {
    std::string cmd = "cd '" + dir.string() + "' && '" + std::getenv("QOR_BIN") + "/qornet' " + args +
                      " >'" + (root / "out").string() + "' 2>'" + (root / "err").string() + "'";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp((root / "err").string())};
  }

  fs::path root, full, work;
  bool mounted = false;
};

TEST_F(FullDisk, WorkFileThatCannotBeWritten)
{
  auto [status, err] = run(full, "'" + (work / "o.drw").string() + "' '" + (work / "o.cir").string() + "'");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "tmp " + cannot_write + "No space left on device\n");
  EXPECT_FALSE(fs::exists(work / "o.cir"));
}

TEST_F(FullDisk, CircuitFileThatCannotBeWrittenIsNotLeft)
{
  std::string made = (full / "o.cir").string();
  auto [status, err] = run(work, "o.drw '" + made + "'");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, made + " " + cannot_write + "No space left on device\n");
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(slurp((work / "o.drw").string()), drawing);
}

}  // namespace
