#include "run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lists.h"
#include "text.h"

namespace {

std::string slurp(FILE* fp)
{
  std::string s;
  std::rewind(fp);
  int c;
  while ((c = std::fgetc(fp)) != EOF)
    s.push_back(static_cast<char>(c));
  return s;
}

}  // namespace

Outcome run_lists(const std::function<void()>& body, bool merged)
{
  FILE* out = std::tmpfile();
  FILE* err = merged ? out : std::tmpfile();
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    lt_init();
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Outcome o;
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  o.out = slurp(out);
  o.err = merged ? std::string() : slurp(err);
  std::fclose(out);
  if (!merged)
    std::fclose(err);
  return o;
}

FILE* open_bytes(const std::string& bytes)
{
  char name[] = "/tmp/lists_test.XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0)
    std::abort();
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  close(fd);
  FILE* fp = tx_open(name, "r");
  unlink(name);
  return fp;
}

std::string printed(lt_cell* p)
{
  char* buf = nullptr;
  size_t size = 0;
  FILE* fp = open_memstream(&buf, &size);
  lt_print(fp, p);
  std::fclose(fp);
  std::string s(buf, size);
  std::free(buf);
  return s;
}
