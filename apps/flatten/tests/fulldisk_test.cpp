// qorflat writing its flat file onto a full disk: a small tmpfs stands in for
// it where the test may mount one (else the test skips, saying so). The run
// names the file and the system's reason, ends with status 1 and leaves the
// file empty, as every fatal path does.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testkit.h"

namespace fs = std::filesystem;

namespace {

TEST(FullDisk, FlatFileThatCannotBeWrittenIsNamedWithTheReason)
{
  fs::path root = fs::temp_directory_path() / ("qorflat-full." + std::to_string(getpid()));
  fs::path disk = root / "disk";
  fs::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    int err = errno;
    fs::remove_all(root);
    GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(err)
                 << "): the full-disk run is skipped";
  }
  // The flat file exists; every block but its own is taken.
  std::string flat = (disk / "flat.cir").string();
  spit(flat, "");
  if (FILE* fp = std::fopen((disk / "filler").c_str(), "w")) {
    std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), fp) == block.size() && std::fflush(fp) == 0) {
    }
    std::fclose(fp);
  }
  // A top circuit whose flat form needs more than a few blocks.
  std::string top = "(top)\n  (top top)";
  for (int i = 0; i < 2000; i++)
    top += " (g" + std::to_string(i) + " _not)";
  top += "()\n  (a)()\n  (top a a)";
  for (int i = 0; i < 2000; i++)
    top += " (g" + std::to_string(i) + " a a)";
  top += "()\n";
  spit((root / "top.cir").string(), top);

  std::string cmd = "cd '" + root.string() + "' && '" + std::getenv("QOR_BIN") + "/qorflat' top.cir " + flat +
                    " >stdout 2>stderr";
  int status = std::system(cmd.c_str());
  std::string out = slurp((root / "stdout").string());
  std::string left = slurp(flat);
  umount(disk.c_str());

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(out.find(flat + " に書き込めません。(No space left on device)\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("展開後"), std::string::npos);
  EXPECT_EQ(left, "");
  fs::remove_all(root);
}

}  // namespace
