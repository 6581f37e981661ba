// The event loop against a plain one: random small circuits of every model,
// with zero and negative delays (and no loops, which could grow without
// bound at one time), run once through runsim and once through a
// reference loop written here the plain way (a sorted singly linked list
// walked on every insertion, one made and freed copy of the event a
// receiver, the models' own evaluators everywhere). The trace file, "dbg",
// both output streams and the exit status must be the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sim.h"
#include "testkit.h"

namespace fs = std::filesystem;

namespace {

// --- the reference loop ------------------------------------------------------

ev_event* plain = nullptr;

// Behind every event of equal or earlier time.
void plain_add(ev_event* e)
{
  ev_event** p = &plain;
  while (*p && (*p)->time <= e->time)
    p = &(*p)->next;
  e->next = *p;
  *p = e;
}

// What the models queued moves from the event module to the plain list; the
// module hands equal times over in their order, so the plain list gets the
// order it would have had.
void drain()
{
  while (ev_event* e = ev_getevt())
    plain_add(e);
}

void plain_send(ev_event* e)
{
  cr_terminal* d = e->ter;
  cr_signal* s = d->sig;
  if (!s)
    return;
  if (std::strchr(s->name, '%')) {
    ev_outsig(sim.out, e);
    std::fputc('\n', sim.out);
  }
  if (simext(d)->flag == 'y') {
    ev_outter(sim.out, e);
    std::fputc('\n', sim.out);
  }
  for (cr_terminal* u = s->ters; u; u = u->signext) {
    if (u == d)
      continue;
    ev_event* copy = ev_genevt(e->value, e->time, u);
    if (u->owner == sim.self) {
      ev_outter(sim.out, copy);
      std::fputc('\n', sim.out);
      val(u)[0] = e->value[0];
    }
    simext(u->owner->type)->fn(copy);
    ev_delevt(copy);
    drain();
  }
}

int32_t plain_run()
{
  plain = nullptr;
  drain();
  const uint64_t bound = std::max<uint64_t>(1000000, 100ull * sim.terminals);
  uint32_t count = 0;
  uint64_t at_once = 0;
  int32_t latest = 0;
  while (plain) {
    ev_event* e = plain;
    plain = e->next;
    count++;
    if (count == 1 || e->time > latest) {
      latest = e->time;
      at_once = 0;
    }
    bool stop = e->time > sim.stoptime;
    if (stop || ++at_once > bound) {
      std::printf("時間 %d で強制終了しました．\n", stop ? sim.stoptime : e->time);
      std::printf("回路が発振しているか，回路の中に長い遅延パスがあります．\n");
      break;
    }
    plain_send(e);
    ev_delevt(e);
  }
  return static_cast<int32_t>(count);
}

// The program from its files in the current folder to its statistics, with
// either loop.
void whole_run(bool reference)
{
  inisim();
  char* argv[] = {const_cast<char*>("qorrun"), const_cast<char*>("dly"), const_cast<char*>("cir"),
                  const_cast<char*>("cmd"),    const_cast<char*>("pat"), const_cast<char*>("out")};
  opnfil(6, argv);
  inpdly(sim.dly);
  inpcir(sim.cir);
  inpwav(sim.pat);
  inpcmd(sim.cmd);
  setcst();
  setfnc();
  int32_t count = reference ? plain_run() : runsim();
  chkval();
  std::printf("events %d\n", count);
  clsfil();
}

// --- random circuits ---------------------------------------------------------

// A model's terminals by position: 'i' input, 'o' output, 'b' both ways.
struct model_shape {
  const char* type;
  const char* roles;
};

const model_shape shapes[] = {
    {"_not", "io"},     {"_and2", "iio"},    {"_and3", "iiio"},    {"_and4", "iiiio"},  {"_nand2", "iio"},
    {"_nand3", "iiio"}, {"_nand4", "iiiio"}, {"_or2", "iio"},      {"_or3", "iiio"},    {"_or4", "iiiio"},
    {"_nor2", "iio"},   {"_nor3", "iiio"},   {"_nor4", "iiiio"},   {"_exor2", "iio"},   {"_exor3", "iiio"},
    {"_exor4", "iiiio"}, {"_rsff", "ooii"},  {"_dffr", "iooii"},   {"_dffrs", "iooiii"}, {"_jkffr", "iiooii"},
    {"_jkffrs", "iiooiii"}, {"_reg", "iioi"}, {"_mux", "iiio"},    {"_cnt", "iioii"},   {"_ntri", "iio"},
    {"_lin2", "bbo"},   {"_lin4", "bbbbo"},  {"_lin8", "bbbbbbbbo"}, {"_mem", "ioiii"}, {"_0", "o"},
    {"_1", "o"},
};

struct circuit_files {
  std::string dly, cir, cmd, pat;
};

class random_circuit {
 public:
  explicit random_circuit(uint32_t seed) : rng_(seed) {}

  circuit_files make()
  {
    circuit_files f;
    const int inputs = 1 + pick(4), count = 2 + pick(10);
    std::string eles = "(top top)", conns;
    std::vector<bool> used(sizeof shapes / sizeof shapes[0], false);
    std::vector<std::string> mems;
    for (int i = 0; i < inputs; i++) {
      std::string name = "I" + std::to_string(i);
      pins_.push_back(name);
      conns += " (top " + name + " " + new_signal() + ")";
    }
    for (int i = 0; i < count; i++) {
      // Gates most of the time, as in real circuits.
      size_t m = pick(4) ? pick(16) : pick(sizeof shapes / sizeof shapes[0]);
      const model_shape& s = shapes[m];
      used[m] = true;
      std::string name = "e" + std::to_string(i);
      eles += " (" + name + " " + s.type + ")";
      if (std::strcmp(s.type, "_mem") == 0)
        mems.push_back(name);
      // Now and then a gate is a second driver of an input pin's signal,
      // reading only pins before that one: no loop can form, but the
      // exclusive OR takes events at its output and the others end the run.
      size_t second = m < 16 && inputs > 1 && pick(6) == 0 ? 1 + pick(inputs - 1) : 0;
      if (second && !seconded_.insert(second).second)
        second = 0;  // one at most: two would answer each other for ever
      std::string made;
      for (size_t p = 0; s.roles[p]; p++) {
        std::string sig;
        if (second)
          sig = s.roles[p] == 'o' ? signals_[second] : signals_[pick(second)];
        else if (pick(20) == 0)
          sig = "()";
        else if (s.roles[p] == 'i' || (s.roles[p] == 'b' && pick(3)))
          sig = old_signal();
        else
          sig = new_signal();
        made += " (" + name + " p" + std::to_string(p + 1) + " " + sig + ")";
      }
      conns += made;
    }
    for (int i = 0, outputs = 1 + pick(3); i < outputs; i++)
      conns += " (top O" + std::to_string(i) + " " + old_signal() + ")";

    f.cir = "(top)\n  " + eles + " ()\n ";
    for (const std::string& s : signals_)
      f.cir += " (" + s + ")";
    f.cir += " ()\n " + conns + " ()\n";

    f.dly = "(";
    for (size_t m = 0; m < used.size(); m++) {
      if (!used[m])
        continue;
      f.dly += "(" + std::string(shapes[m].type);
      for (size_t p = 0; shapes[m].roles[p]; p++)
        f.dly += " (p" + std::to_string(p + 1) + " " + std::to_string(delay()) + " " + std::to_string(delay()) + ")";
      f.dly += ")";
    }
    f.dly += ")\n";

    for (const std::string& m : mems) {
      if (pick(2))
        continue;
      f.pat += "m mem " + m;
      for (int a = 0, n = pick(4); a < n; a++)
        f.pat += " " + std::to_string(a) + " " + value_word(true);
      f.pat += " z\n";
    }
    for (const std::string& p : pins_) {
      int n = pick(8);
      f.pat += "a " + p + " " + std::to_string(n);
      for (int k = 0; k < n; k++)
        f.pat += " " + std::to_string(pick(120)) + " " + value_word(false);
      f.pat += "\n";
    }
    f.pat += "e\n";

    switch (pick(5)) {
      case 0: f.cmd = "save_all\n"; break;
      case 1: f.cmd = "save_sig 1 " + signals_[pick(signals_.size())] + "\n"; break;
      case 2: f.cmd = "save_ele_ter 1 e0 p1\n"; break;
      case 3: f.cmd = "stop " + std::to_string(pick(150)) + "\n"; break;
      default: break;
    }
    f.cmd += "e\n";
    return f;
  }

 private:
  size_t pick(size_t n) { return n ? rng_() % n : 0; }

  std::string new_signal()
  {
    size_t k = signals_.size();
    std::string name = pick(5) == 0 ? "*s" : "s";
    name += std::to_string(k);
    if (pick(4) == 0)
      name += "%";
    signals_.push_back(name);
    return name;
  }

  std::string old_signal() { return signals_[pick(signals_.size())]; }

  // Mostly small positive, sometimes zero or negative.
  int delay()
  {
    static const int delays[] = {1, 1, 2, 3, 5, 0, 1, 2, -1, 4};
    return delays[pick(10)];
  }

  std::string value_word(bool hex_only)
  {
    static const char* const words[] = {"0", "1", "x", "z", "a5", "3", "ff", "0f", "100", "7"};
    return words[hex_only ? 4 + pick(6) : pick(10)];
  }

  std::mt19937 rng_;
  std::vector<std::string> signals_, pins_;
  std::set<size_t> seconded_;
};

struct run_result {
  child_result streams;
  std::string out, dbg;
};

run_result run_in(const fs::path& dir, bool reference)
{
  run_result r;
  r.streams = run_child([&] {
    if (chdir(dir.c_str()) != 0)
      std::exit(99);
    whole_run(reference);
  });
  r.out = slurp(dir / "out");
  r.dbg = slurp(dir / "dbg");
  return r;
}

TEST(LoopReference, RandomCircuitsGiveThePlainLoopsBytes)
{
  fs::path dir = fs::temp_directory_path() / ("qorloop-" + std::to_string(getpid()));
  fs::create_directories(dir);
  int completed = 0;
  for (uint32_t seed = 1; seed <= 300; seed++) {
    circuit_files f = random_circuit(seed).make();
    spit(dir / "dly", f.dly);
    spit(dir / "cir", f.cir);
    spit(dir / "cmd", f.cmd);
    spit(dir / "pat", f.pat);
    run_result a = run_in(dir, false), b = run_in(dir, true);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + f.cir + f.dly + f.pat + f.cmd);
    ASSERT_EQ(a.streams.status, b.streams.status);
    ASSERT_EQ(a.streams.out, b.streams.out);
    ASSERT_EQ(a.streams.err, b.streams.err);
    ASSERT_EQ(a.out, b.out);
    ASSERT_EQ(a.dbg, b.dbg);
    completed += a.streams.status == 0;
  }
  // Most circuits run to their end rather than stopping at a second driver.
  EXPECT_GT(completed, 150);
  fs::remove_all(dir);
}

}  // namespace
