// Mouse scripts: one command a line, '#' starts a comment.
//   move X Y | press L|R|LR | release | click X Y L|R|LR | drag X Y | idle N
//   dump FILE | expect X Y C
// "move" lets the buttons up; "drag" moves with them as they are held.
// Each read of the pointer takes the next state; dump and expect act when the
// read that follows them is made. A read after the last command ends the
// program with status 3, a failed expect with status 4.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include <new>

#include "backend.h"
#include "platform.h"
#include "text.h"

namespace {

// Turns a script file into a sequence of pointer states, one for each read. Opening loads all
// lines into the shared state at once, and parsing waits until a read reaches the line. A read
// first serves states queued by a click, then the remaining idle repeats, and only then runs
// further lines until one of them yields a state. Resetting drops everything, so the next open
// looks at the environment again.
struct script {
  bool loaded = false;
  std::string path;
  std::vector<std::string> lines;
  size_t next = 0;
  pf_pointer state;
  std::deque<pf_pointer> queued;
  int64_t idle = 0;
};

script g_s;

[[noreturn]] void bad_line(size_t n, const std::string& line) {
  tx_err("mouse script %s line %zu: cannot read \"%s\"\n", g_s.path.c_str(), n, line.c_str());
  std::exit(4);
}

// Returns a bit mask, 1 for left and 2 for right, or -1 for an unknown word, which callers must
// reject before storing it.
int32_t buttons_of(const std::string& w) {
  if (w == "L") return 1;
  if (w == "R") return 2;
  if (w == "LR" || w == "RL") return 3;
  return -1;
}

}  // namespace

static bool script_open() {
  // Repeated opens keep the position in the script; without this, each driver reset would load the
  // lines again.
  if (g_s.loaded) return true;
  const char* path = std::getenv("QOR_MOUSE_SCRIPT");
  if (!path || !*path) return false;
  FILE* fp = tx_open(path, "r");
  if (!fp) {
    tx_err("mouse script %s: cannot open\n", path);
    std::exit(1);
  }
  g_s.path = path;
  std::string line;
  for (int c; (c = tx_getc(fp)) != EOF;) {
    if (c == '\n') {
      g_s.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // Keeps a last line that has no newline at its end.
  if (!line.empty()) g_s.lines.push_back(line);
  tx_close(fp);
  g_s.loaded = true;
  return true;
}

static void script_read(pf_pointer& p) {
  if (!g_s.queued.empty()) {
    g_s.state = g_s.queued.front();
    g_s.queued.pop_front();
    p = g_s.state;
    return;
  }
  if (g_s.idle > 0) {
    --g_s.idle;
    p = g_s.state;
    return;
  }
  while (g_s.next < g_s.lines.size()) {
    size_t n = ++g_s.next;
    std::string line = g_s.lines[n - 1];
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string cmd, extra;
    if (!(in >> cmd)) continue;
    pf_pointer& s = g_s.state;
    if (cmd == "move") {
      int32_t x, y;
      if (!(in >> x >> y) || (in >> extra)) bad_line(n, line);
      s = {x, y, 0};
    } else if (cmd == "drag") {
      int32_t x, y;
      if (!(in >> x >> y) || (in >> extra)) bad_line(n, line);
      s.x = x, s.y = y;
    } else if (cmd == "press") {
      std::string b;
      if (!(in >> b) || buttons_of(b) < 0 || (in >> extra)) bad_line(n, line);
      s.buttons = buttons_of(b);
    } else if (cmd == "release") {
      if (in >> extra) bad_line(n, line);
      s.buttons = 0;
    } else if (cmd == "click") {
      int32_t x, y;
      std::string b;
      if (!(in >> x >> y >> b) || buttons_of(b) < 0 || (in >> extra)) bad_line(n, line);
      s = {x, y, 0};
      g_s.queued.push_back({x, y, buttons_of(b)});
      g_s.queued.push_back({x, y, 0});
    } else if (cmd == "idle") {
      int64_t k;
      if (!(in >> k) || (in >> extra)) bad_line(n, line);
      if (k <= 0) continue;
      g_s.idle = k - 1;
    } else if (cmd == "dump") {
      std::string file;
      if (!(in >> file) || (in >> extra)) bad_line(n, line);
      if (!pf_dump(file.c_str())) {
        tx_err("mouse script: cannot write %s\n", file.c_str());
        std::exit(4);
      }
      continue;
    } else if (cmd == "expect") {
      int32_t x, y, c;
      if (!(in >> x >> y >> c) || (in >> extra)) bad_line(n, line);
      int32_t got = pf_point(x, y);
      if (got != c) {
        tx_err("mouse script %s line %zu: dot (%d, %d) is %d, not %d\n", g_s.path.c_str(), n, x, y,
               got, c);
        std::exit(4);
      }
      continue;
    } else {
      bad_line(n, line);
    }
    p = s;
    return;
  }
  tx_err("mouse script %s: used up\n", g_s.path.c_str());
  std::exit(3);
}

void pf_script_reset() { g_s = script(); }

bool pf_script_open() {
  try {
    return script_open();
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}

void pf_script_read(pf_pointer& p) {
  try {
    script_read(p);
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}
