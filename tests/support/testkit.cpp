/*
 * Runs code or shell commands in child processes and moves bytes between strings, files and
 * streams for the tests. Both process runners drain the output into strings and fold the wait
 * status into one number, so a death by signal 9 reads as 137. Failures of setup come back in the
 * result, as a status left at -1, a null stream or an empty string, rather than as exceptions.
 */
#include "testkit.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "text.h"

namespace {

std::string read_all(FILE* fp)
{
  std::string s;
  std::rewind(fp);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
    s.append(buf, n);
  return s;
}

}  // namespace

child_result run_shell(const std::string& command)
{
  child_result r;
  // Only standard output comes through this pipe; it is read to its end before pclose, so a
  // command with much output can finish writing.
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr)
    return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
    r.out.append(buf, n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

child_result full_disk_session(const std::string& arguments)
{
  const char* source = std::getenv("QOR_SOURCE");
  // Status 1 rather than 77, so an unset variable does not pass for a missing full disk.
  if (source == nullptr)
    return {1, "QOR_SOURCE is not set", ""};
  return run_shell("bash " + std::string(source) + "/tests/fullsave.sh " + source + "/" + arguments + " 2>&1");
}

child_result run_child(const std::function<void()>& body, const std::string& input, bool merged)
{
  // Files rather than pipes: the child can write any amount while the parent just waits.
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  FILE* err = merged ? out : std::tmpfile();
  child_result r;
  if (!in || !out || !err) {
    r.err = "no temporary file for the child";
  } else {
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    // The child inherits this descriptor with its offset, so it must stand at the first byte.
    std::rewind(in);
    // Text still buffered at the fork would be printed twice, once by each process.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(fileno(in), 0);
      dup2(fileno(out), 1);
      dup2(fileno(err), 2);
      body();
      std::exit(0);
    }
    int wstatus = 0;
    if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) {
      r.err = "the child did not run";
    } else {
      r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
      r.out = read_all(out);
      if (!merged)
        r.err = read_all(err);
    }
  }
  // When merged, err is the same stream as out and must be closed only once.
  for (FILE* fp : {in, out, merged ? nullptr : err})
    if (fp)
      std::fclose(fp);
  return r;
}

FILE* open_bytes(const std::string& bytes)
{
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/qor_test.XXXXXX";
  int fd = mkstemp(name.data());
  if (fd < 0)
    return nullptr;
  bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  FILE* fp = whole ? tx_open(name.c_str(), "r") : nullptr;
  unlink(name.c_str());  // stays readable while open
  return fp;
}

std::string captured(const std::function<void(FILE*)>& write)
{
  char* buf = nullptr;
  size_t size = 0;
  FILE* fp = open_memstream(&buf, &size);
  if (!fp)
    return "";
  write(fp);
  // buf and size are final only after the close; the buffer is then ours to free.
  std::fclose(fp);
  std::string s(buf, size);
  std::free(buf);
  return s;
}

std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string corpus_dir()
{
  const char* dir = std::getenv("QOR_CORPUS");
  return dir && *dir ? dir : QOR_CORPUS_DEFAULT;
}

std::string corpus_missing()
{
  std::string dir = corpus_dir();
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return "";
  return "ISCAS corpus folder " + dir +
         " is missing: put shared/ beside the project or point QOR_CORPUS at a copy of corpus/iscas";
}
