// Runs a piece of a test in a child process, to see what a fatal path prints
// on each stream and with which status it ends.
#ifndef QOR_SCREEN_TESTS_CHILD_H
#define QOR_SCREEN_TESTS_CHILD_H

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

struct child_result {
  std::string out, err;
  int status = -1;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The child runs body with the given standard input and ends with status 0
// unless body ends the program itself.
inline child_result run_child(const std::function<void()>& body, const std::string& input = "") {
  std::string dir = ::testing::TempDir();
  std::string out = dir + "child.out", err = dir + "child.err", in = dir + "child.in";
  std::ofstream(in, std::ios::binary) << input;
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    int fi = open(in.c_str(), O_RDONLY);
    int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fi, 0);
    dup2(fo, 1);
    dup2(fe, 2);
    body();
    std::exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  child_result r;
  r.out = slurp(out);
  r.err = slurp(err);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

#endif
