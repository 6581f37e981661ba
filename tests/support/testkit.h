// Helpers that every module's tests share: a piece of code run in a child
// process with its streams captured, and bytes in and out of files.
#ifndef QOR_TESTS_SUPPORT_TESTKIT_H
#define QOR_TESTS_SUPPORT_TESTKIT_H

#include <cstdio>
#include <functional>
#include <string>

struct child_result {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output (both streams in order when merged)
  std::string err;  // standard error (empty when merged)
};

// Runs body in a forked child reading input as its standard input; a child
// that returns from body ends through exit(0), so its streams are flushed and
// its exit handlers run.
child_result run_child(const std::function<void()>& body, const std::string& input = "", bool merged = false);

// Runs a shell command and waits for it: its exit status (128 + signal when
// killed) and what it printed on its standard output.
child_result run_shell(const std::string& command);

// One of the editors' full-disk sessions (tests/fullsave.sh with these
// arguments after the source folder): status 0 when it went as it should,
// 77 when no stand-in full disk can be mounted here; out tells why.
child_result full_disk_session(const std::string& arguments);

// A file holding bytes, opened for reading with tx_open (close it with
// tx_close); it is gone from the disk once closed. Null when it cannot be made.
FILE* open_bytes(const std::string& bytes);

// What write prints on the stream it is given.
std::string captured(const std::function<void(FILE*)>& write);

// The whole file, as bytes; empty when it cannot be read.
std::string slurp(const std::string& path);

// Writes the file with exactly these bytes.
void spit(const std::string& path, const std::string& bytes);

// The folder of the ISCAS netlists: QOR_CORPUS from the environment, else the
// folder found when the build was configured.
std::string corpus_dir();

// Empty when the corpus folder is there; otherwise the one line a test or a
// benchmark that needs it prints as its reason to skip.
std::string corpus_missing();

#endif
