// qorlib on a full disk, a small tmpfs filled up: the new library that could
// not be written is not left to pass for a library, and the old one stays.
#include <sys/mount.h>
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

TEST(FullDisk, NewLibraryThatCannotBeWrittenIsNotLeft)
{
  fs::path root = fs::path(testing::TempDir()) / "fulldisk";
  fs::path full = root / "full";
  fs::create_directories(full);
  if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno)
                 << "): the full-disk case is skipped";
  spit((full / "fill").string(), std::string(128 * 1024, '\0'));

  const std::string lib = "(a ((l 0 0 1 1)) () ())\n(b ((l 0 0 2 2)) () ())\n()\n";
  spit((root / "lib.lib").string(), lib);
  std::string made = (full / "new.lib").string();
  std::string cmd = "cd '" + root.string() + "' && '" + std::getenv("QOR_BIN") + "/qorlib' - lib.lib '" + made +
                    "' b 2>err";
  int status = std::system(cmd.c_str());
  std::string err = slurp((root / "err").string());
  bool left = fs::exists(made);
  umount(full.c_str());

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(err, made + " に書き込めません：No space left on device\n");
  EXPECT_FALSE(left);
  EXPECT_EQ(slurp((root / "lib.lib").string()), lib);
}

}  // namespace
