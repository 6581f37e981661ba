#include "run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "lists.h"
#include "text.h"

namespace {

std::string temp_path(const char* stem)
{
  static int counter = 0;
  return testing::TempDir() + "circuit_" + std::to_string(getpid()) + "_" + stem + "_" +
         std::to_string(counter++);
}

std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

child_result run_child(const std::function<void()>& fn)
{
  std::string out = temp_path("out"), err = temp_path("err");
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    dup2(e, 2);
    fn();
    std::exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  child_result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  unlink(out.c_str());
  unlink(err.c_str());
  return r;
}

std::string written(cr_circuit* c)
{
  char* buf = nullptr;
  size_t size = 0;
  FILE* fp = open_memstream(&buf, &size);
  cr_write(fp, c);
  std::fclose(fp);
  std::string s(buf, size);
  std::free(buf);
  return s;
}

FILE* text_file(const std::string& bytes)
{
  std::string path = temp_path("in");
  std::ofstream(path, std::ios::binary) << bytes;
  FILE* fp = tx_open(path.c_str(), "r");
  unlink(path.c_str());  // stays readable while open
  return fp;
}

cr_circuit* read_text(const std::string& bytes)
{
  FILE* fp = text_file(bytes);
  cr_circuit* c = cr_read(fp);
  tx_close(fp);
  return c;
}

void fresh_libraries()
{
  while (cr_cirlist)
    cr_delcir(cr_cirlist);
  lt_init();
  cr_init(16, 16, 12, 20, 8);
}
