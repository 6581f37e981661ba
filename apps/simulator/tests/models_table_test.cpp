// Truth tables of the sequential, bus and memory models: one element with
// terminals p1, p2, ... (so position k is pk), stored values, one arriving
// event at time 100, and what the evaluator leaves behind: stored values,
// queued events, screen text, error text, "dbg" text and memory cells.
//
// The delay record at position k is (d0 10k, d1 10k+5), so the time of a
// queued event tells which record and which rule chose its delay.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim.h"

namespace {

// One case of a truth table: the state before, the single event, and everything the evaluator may
// leave behind. The defaults are assertions too: a row that omits queued, out, err or dbg demands
// that nothing was queued or written there.
struct row {
  const char* what;
  const char* type;
  sim_eval fn;
  // Its length decides how many terminals check creates, so it needs an entry for every position
  // the model reads, and after needs the same number.
  std::vector<const char*> init;   // stored value at each position
  int pos;                         // receiving terminal
  const char* value;               // the arriving value
  std::vector<const char*> after;  // stored values afterwards
  const char* queued = "";         // "pK=value@time ..." in list order
  const char* out = "";            // standard output
  const char* err = "";            // standard error
  const char* dbg = "";
  std::vector<const char*> cells = {};  // memory cells before, "addr=value"
  // Left empty, it means the cells must be unchanged. When cells is empty as well, the memory must
  // still be empty afterwards.
  std::vector<const char*> cellsafter = {};
};

// Returns the whole content of a stream that was just written. The rewind is needed both to start
// at the beginning and because a stream may not switch from writing to reading without
// repositioning.
std::string readall(FILE* fp)
{
  std::string s;
  std::rewind(fp);
  for (int c; (c = std::fgetc(fp)) != EOF;) s += static_cast<char>(c);
  return s;
}

// Lists the memory cells in list order, so a cell inserted at the wrong place fails the comparison
// just as a wrong value does.
std::string cellsof(cr_element* el)
{
  std::string s;
  for (sim_cell* c = simext(el)->mem; c; c = c->next)
    s += std::string(s.empty() ? "" : " ") + c->addr + "=" + c->value;
  return s;
}

// Builds the same space-separated form as cellsof, so that whole lists compare as one string and a
// failure shows them side by side.
std::string join(const std::vector<const char*>& v)
{
  std::string s;
  for (const char* p : v) s += std::string(s.empty() ? "" : " ") + p;
  return s;
}

// Builds a fresh circuit for the row, calls the evaluator directly with one event, then compares
// all its effects. The event loop is not involved, so queued events are only collected and never
// evaluated.
void check(const row& r)
{
  SCOPED_TRACE(std::string(r.type) + ": " + r.what);
  cr_init(16, 20, 12, 28, 16);
  ev_init();
  cr_circuit* c = cr_newcir("T");
  cr_element* el = cr_newele(c, "U1", r.type);
  for (size_t k = 1; k <= r.init.size(); k++) {
    const std::string name = "p" + std::to_string(k);
    cr_terminal* t = cr_newter(el, name.c_str());
    inival(t, r.init[k - 1]);
    simext(t)->flag = 'n';
    // The record of p2 is (20, 25), so an event for it queued at time 100 falls due at 120 or 125.
    // In the tables a value whose first character is 0 takes d0 and others, x and z included, take
    // d1: p3=0101@130, but p3=1010@135.
    mkdly(el->type, name.c_str(), static_cast<int32_t>(10 * k), static_cast<int32_t>(10 * k + 5));
  }
  for (const char* cell : r.cells) {
    // A cell is written as "addr=value" and split at the first '='. Cells are inserted in the
    // row's order, and cellsof later reads back the order the list really has.
    const std::string s(cell);
    const size_t eq = s.find('=');
    insmem(el, s.substr(0, eq).c_str(), s.substr(eq + 1).c_str());
  }
  FILE* dbg = std::tmpfile();
  ASSERT_NE(dbg, nullptr);
  // The evaluators write their log through this global, so it must be set before the call below.
  sim.dbg = dbg;

  // The arriving value is not stored in the terminal here; storing it is the evaluator's work,
  // which is why after shows it at position pos, or the old value where the event is refused.
  ev_event* e = ev_genevt(r.value, 100, pin(el, r.pos));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.fn(e);
  // Text still in the stdio buffer has to reach the captured output before the capture ends, or it
  // would be missing from out.
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ev_delevt(e);

  std::string queued;
  // Empties the queue in the order the simulator would take the events, which is the order queued
  // is written in. It also releases them, so none is left over for the next row.
  while (ev_event* q = ev_getevt()) {
    queued += std::string(queued.empty() ? "" : " ") + q->ter->name + "=" + q->value + "@" +
              std::to_string(q->time);
    ev_delevt(q);
  }
  std::vector<const char*> stored;
  for (cr_terminal* t = el->ters; t; t = t->next) stored.push_back(val(t));

  EXPECT_EQ(join(stored), join(r.after));
  EXPECT_EQ(queued, r.queued);
  EXPECT_EQ(out, r.out);
  EXPECT_EQ(err, r.err);
  EXPECT_EQ(readall(dbg), r.dbg);
  // Picks the expected cells. With cells {} and cellsafter {"x=0"} it is "x=0"; with cells mem and
  // no cellsafter it is mem itself, meaning unchanged.
  EXPECT_EQ(cellsof(el), join(r.cells.empty() || !r.cellsafter.empty() ? r.cellsafter : r.cells));
  // Cleared before the file is closed, so that the global never points at a closed stream between
  // rows.
  sim.dbg = nullptr;
  std::fclose(dbg);
}

// Models such as _reg, _cnt and _mem print the prompt "c/q>" and wait for an answer. Without the
// redirection a run from a terminal would stop there. Standard input stays redirected for the rest
// of the process.
class ModelTable : public testing::Test {
 protected:
  // Every pause reads the end of the input and goes on.
  static void SetUpTestSuite() { ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr); }
};

// Message on standard error when an event arrives at an output terminal. _dffr, _dffrs, _jkffr,
// _cnt, _mux and _mem use it; _rsff and _jkffrs print "error" on standard output, _reg has its own
// text there, and _ntri is silent.
const char* const TER = "素子の出力端子にデータが入力しました．\n";

// The D types load when the clock becomes 1, the JK types when it becomes 0. Reset and set act
// when low, and reset wins when both are low. A reset that is still x also counts as active in
// _dffr: the clock then gives Q 0 although D is 1.
TEST_F(ModelTable, FlipFlops)
{
  // In "clock loads 1" Q becomes 1 and takes d1 of position 2, hence p2=1@125, while QN becomes 0
  // and takes d0 of position 3, hence p3=0@130. Only Q is compared with its old value: if it is
  // unchanged nothing is queued, and if it changes QN is queued even when it already had that
  // value. A z at D is loaded as x, so it changes nothing while Q is x. An undefined Q goes with a
  // QN of 1, not x.
  const row rows[] = {
      // _rsff: Q 1, QN 2, reset 3, set 4
      {"reset low from x", "_rsff", simrsff, {"x", "x", "x", "x"}, 3, "0", {"0", "1", "0", "x"},
       "p1=0@110 p2=1@125"},
      {"reset back high only stores", "_rsff", simrsff, {"0", "1", "0", "1"}, 3, "1", {"0", "1", "1", "1"}},
      {"set low", "_rsff", simrsff, {"0", "1", "1", "1"}, 4, "0", {"1", "0", "1", "0"}, "p1=1@115 p2=0@120"},
      {"reset wins over set", "_rsff", simrsff, {"0", "1", "0", "1"}, 4, "0", {"0", "1", "0", "0"}},
      {"event on Q", "_rsff", simrsff, {"1", "0", "1", "1"}, 1, "0", {"1", "0", "1", "1"}, "", "error\n"},
      {"event on QN", "_rsff", simrsff, {"1", "0", "1", "1"}, 2, "1", {"1", "0", "1", "1"}, "", "error\n"},
      // _dffr: D 1, Q 2, QN 3, reset 4, clock 5
      {"clock loads 1", "_dffr", simdffr, {"1", "x", "x", "1", "0"}, 5, "1", {"1", "1", "0", "1", "1"},
       "p2=1@125 p3=0@130"},
      {"clock again, no change", "_dffr", simdffr, {"1", "1", "0", "1", "1"}, 5, "1",
       {"1", "1", "0", "1", "1"}},
      {"reset never driven acts", "_dffr", simdffr, {"1", "x", "x", "x", "0"}, 5, "1",
       {"1", "0", "1", "x", "1"}, "p2=0@120 p3=1@135"},
      {"data x from a defined Q", "_dffr", simdffr, {"x", "1", "0", "1", "0"}, 5, "1",
       {"x", "x", "1", "1", "1"}, "p2=x@125 p3=1@135"},
      {"data z while Q is still x", "_dffr", simdffr, {"z", "x", "x", "1", "0"}, 5, "1",
       {"z", "x", "x", "1", "1"}},
      {"QN queued without comparing", "_dffr", simdffr, {"0", "x", "1", "1", "0"}, 5, "1",
       {"0", "0", "1", "1", "1"}, "p2=0@120 p3=1@135"},
      {"falling clock only stores", "_dffr", simdffr, {"0", "1", "0", "1", "1"}, 5, "0",
       {"0", "1", "0", "1", "0"}},
      {"reset low", "_dffr", simdffr, {"1", "1", "0", "1", "0"}, 4, "0", {"1", "0", "1", "0", "0"},
       "p2=0@120 p3=1@135"},
      {"reset while Q is 0", "_dffr", simdffr, {"1", "0", "1", "1", "0"}, 4, "0", {"1", "0", "1", "0", "0"}},
      {"data stores its first character", "_dffr", simdffr, {"00", "x", "x", "1", "0"}, 1, "1x",
       {"10", "x", "x", "1", "0"}},
      {"event on Q", "_dffr", simdffr, {"1", "1", "0", "1", "0"}, 2, "0", {"1", "1", "0", "1", "0"}, "", "",
       TER},
      // _dffrs: D 1, Q 2, QN 3, reset 4, set 5, clock 6
      {"set low", "_dffrs", simdffrs, {"x", "x", "x", "1", "1", "0"}, 5, "0", {"x", "1", "0", "1", "0", "0"},
       "p2=1@125 p3=0@130"},
      {"set low under reset", "_dffrs", simdffrs, {"x", "x", "x", "0", "1", "0"}, 5, "0",
       {"x", "0", "1", "0", "0", "0"}, "p2=0@120 p3=1@135"},
      {"clock loads 0", "_dffrs", simdffrs, {"0", "1", "0", "1", "1", "0"}, 6, "1",
       {"0", "0", "1", "1", "1", "1"}, "p2=0@120 p3=1@135"},
      {"event on QN", "_dffrs", simdffrs, {"0", "1", "0", "1", "1", "0"}, 3, "1",
       {"0", "1", "0", "1", "1", "0"}, "", "", TER},
      // _jkffr: J 1, K 2, Q 3, QN 4, reset 5, clock 6
      {"toggle from x", "_jkffr", simjkffr, {"1", "1", "x", "x", "1", "1"}, 6, "0",
       {"1", "1", "1", "0", "1", "0"}, "p3=1@135 p4=0@140"},
      {"toggle from 1", "_jkffr", simjkffr, {"1", "1", "1", "0", "1", "1"}, 6, "0",
       {"1", "1", "0", "1", "1", "0"}, "p3=0@130 p4=1@145"},
      {"J undefined", "_jkffr", simjkffr, {"x", "0", "0", "1", "1", "1"}, 6, "0",
       {"x", "0", "x", "1", "1", "0"}, "p3=x@135 p4=1@145"},
      {"hold", "_jkffr", simjkffr, {"0", "0", "1", "0", "1", "1"}, 6, "0", {"0", "0", "1", "0", "1", "0"}},
      {"K resets", "_jkffr", simjkffr, {"0", "1", "1", "0", "1", "1"}, 6, "0", {"0", "1", "0", "1", "1", "0"},
       "p3=0@130 p4=1@145"},
      {"J sets", "_jkffr", simjkffr, {"1", "0", "0", "1", "1", "1"}, 6, "0", {"1", "0", "1", "0", "1", "0"},
       "p3=1@135 p4=0@140"},
      {"rising clock only stores", "_jkffr", simjkffr, {"1", "1", "0", "1", "1", "0"}, 6, "1",
       {"1", "1", "0", "1", "1", "1"}},
      {"event on QN", "_jkffr", simjkffr, {"1", "1", "0", "1", "1", "0"}, 4, "1",
       {"1", "1", "0", "1", "1", "0"}, "", "", TER},
      // _jkffrs: J 1, K 2, Q 3, QN 4, reset 5, set 6, clock 7
      {"set low", "_jkffrs", simjkffrs, {"0", "0", "0", "1", "1", "1", "1"}, 6, "0",
       {"0", "0", "1", "0", "1", "0", "1"}, "p3=1@135 p4=0@140"},
      {"set low under reset", "_jkffrs", simjkffrs, {"0", "0", "1", "0", "0", "1", "1"}, 6, "0",
       {"0", "0", "0", "1", "0", "0", "1"}, "p3=0@130 p4=1@145"},
      {"toggle", "_jkffrs", simjkffrs, {"1", "1", "0", "1", "1", "1", "1"}, 7, "0",
       {"1", "1", "1", "0", "1", "1", "0"}, "p3=1@135 p4=0@140"},
      {"event on Q", "_jkffrs", simjkffrs, {"1", "1", "0", "1", "1", "1", "1"}, 3, "1",
       {"1", "1", "0", "1", "1", "1", "1"}, "", "error\n"},
  };
  // Rows do not depend on each other, since check rebuilds the circuit each time. A failed ASSERT
  // inside check ends only that row.
  for (const row& r : rows) check(r);
}

// Values are strings of bits with the lowest bit first, and the messages show them in hexadecimal:
// 0101 is 2 + 8 and prints as a, 1100 prints as 3, and 00001 prints as 10. An x prints as 0. The
// screen text ends with the prompt, the log with an empty line instead.
TEST_F(ModelTable, RegisterCounterMuxTristate)
{
  // _reg and _cnt report every load, clear and count, even when the output stays the same and no
  // event is queued. Comparison is by string, so clearing 0000 to 0 does queue an event. The
  // counter's reset acts only when it arrives: a clock under a held reset still counts. In _mux a
  // data event passes under select x but not under z, whereas a select event of x or z takes B. In
  // _ntri an enable of x lets data through like 0, but an arriving z leaves the output alone.
  const row rows[] = {
      // _reg: data 1, clock 2, output 3, clear 4
      {"clock loads a bus", "_reg", simreg, {"0101", "0", "x", "0"}, 2, "1", {"0101", "1", "0101", "0"},
       "p3=0101@130", "       100: レジスタ U1←a\nc/q>", "", "       100: レジスタ U1←a\n\n"},
      {"clock loads x", "_reg", simreg, {"x", "0", "x", "0"}, 2, "1", {"x", "1", "x", "0"}, "",
       "       100: レジスタ U1←0\nc/q>", "", "       100: レジスタ U1←0\n\n"},
      {"data only stores", "_reg", simreg, {"0101", "1", "0101", "0"}, 1, "1111", {"1111", "1", "0101", "0"}},
      {"falling clock only stores", "_reg", simreg, {"1", "1", "0", "0"}, 2, "0", {"1", "0", "0", "0"}},
      {"clear", "_reg", simreg, {"1", "0", "1", "0"}, 4, "1", {"1", "0", "0", "1"}, "p3=0@130",
       "       100: レジスタ U1←0\nc/q>", "", "       100: レジスタ U1←0\n\n"},
      {"clear while 0", "_reg", simreg, {"1", "0", "0", "0"}, 4, "1", {"1", "0", "0", "1"}, "",
       "       100: レジスタ U1←0\nc/q>", "", "       100: レジスタ U1←0\n\n"},
      {"clear of a bus 0000", "_reg", simreg, {"1", "0", "0000", "0"}, 4, "1", {"1", "0", "0", "1"},
       "p3=0@130", "       100: レジスタ U1←0\nc/q>", "", "       100: レジスタ U1←0\n\n"},
      {"event on the output", "_reg", simreg, {"1", "0", "0", "0"}, 3, "1", {"1", "0", "0", "0"}, "",
       "素子 U1 (_reg) の出力端子 p3 に信号（値=1 時間=100）が入りました．\n"},
      // _cnt: load data 1, load enable 2, output 3, reset 4, clock 5
      {"count from x", "_cnt", simcnt, {"x", "0", "x", "0", "0"}, 5, "1", {"x", "0", "1", "0", "1"},
       "p3=1@135", "       100: カウンタ U1←1\nc/q>", "", "       100: カウンタ U1←1\n\n"},
      {"count 1", "_cnt", simcnt, {"x", "0", "1", "0", "0"}, 5, "1", {"x", "0", "01", "0", "1"}, "p3=01@130",
       "       100: カウンタ U1←2\nc/q>", "", "       100: カウンタ U1←2\n\n"},
      {"count 11", "_cnt", simcnt, {"x", "0", "11", "0", "0"}, 5, "1", {"x", "0", "001", "0", "1"},
       "p3=001@130", "       100: カウンタ U1←4\nc/q>", "", "       100: カウンタ U1←4\n\n"},
      {"count 1111 grows", "_cnt", simcnt, {"x", "0", "1111", "0", "0"}, 5, "1",
       {"x", "0", "00001", "0", "1"}, "p3=00001@130", "       100: カウンタ U1←10\nc/q>", "",
       "       100: カウンタ U1←10\n\n"},
      {"count 0100", "_cnt", simcnt, {"x", "0", "0100", "0", "0"}, 5, "1", {"x", "0", "1100", "0", "1"},
       "p3=1100@135", "       100: カウンタ U1←3\nc/q>", "", "       100: カウンタ U1←3\n\n"},
      {"load", "_cnt", simcnt, {"1010", "1", "x", "0", "0"}, 5, "1", {"1010", "1", "1010", "0", "1"},
       "p3=1010@135", "       100: カウンタ U1←5\nc/q>", "", "       100: カウンタ U1←5\n\n"},
      {"load of the same value", "_cnt", simcnt, {"0000", "1", "0000", "0", "0"}, 5, "1",
       {"0000", "1", "0000", "0", "1"}, "", "       100: カウンタ U1←0\nc/q>", "",
       "       100: カウンタ U1←0\n\n"},
      {"reset", "_cnt", simcnt, {"x", "0", "0110", "0", "0"}, 4, "1", {"x", "0", "0", "1", "0"}, "p3=0@130",
       "       100: カウンタ U1←0\nc/q>", "", "       100: カウンタ U1←0\n\n"},
      {"clock under a held reset counts", "_cnt", simcnt, {"x", "0", "0", "1", "0"}, 5, "1",
       {"x", "0", "1", "1", "1"}, "p3=1@135", "       100: カウンタ U1←1\nc/q>", "",
       "       100: カウンタ U1←1\n\n"},
      {"load enable only stores", "_cnt", simcnt, {"x", "0", "0", "0", "0"}, 2, "1", {"x", "1", "0", "0", "0"}},
      {"event on the output", "_cnt", simcnt, {"x", "0", "0", "0", "0"}, 3, "1", {"x", "0", "0", "0", "0"}, "",
       "", TER},
      // _mux: A 1, B 2, select 3, output 4
      {"A under select 0", "_mux", simmux, {"x", "1", "0", "x"}, 1, "0101", {"0101", "1", "0", "0101"},
       "p4=0101@140"},
      {"A under select 1", "_mux", simmux, {"x", "1", "1", "1"}, 1, "0", {"0", "1", "1", "1"}},
      {"A under select x", "_mux", simmux, {"0", "1", "x", "x"}, 1, "1", {"1", "1", "x", "1"}, "p4=1@145"},
      {"B under select x", "_mux", simmux, {"0", "x", "x", "0"}, 2, "1", {"0", "1", "x", "1"}, "p4=1@145"},
      {"A under select z", "_mux", simmux, {"0", "1", "z", "x"}, 1, "1", {"1", "1", "z", "x"}},
      {"B under select z", "_mux", simmux, {"0", "1", "z", "x"}, 2, "0", {"0", "0", "z", "x"}},
      {"select 0", "_mux", simmux, {"0", "1", "1", "1"}, 3, "0", {"0", "1", "0", "0"}, "p4=0@140"},
      {"select x takes B", "_mux", simmux, {"0", "1", "0", "0"}, 3, "x", {"0", "1", "x", "1"}, "p4=1@145"},
      {"select z takes B", "_mux", simmux, {"0", "1", "0", "0"}, 3, "z", {"0", "1", "z", "1"}, "p4=1@145"},
      {"whole strings differ", "_mux", simmux, {"00", "0", "1", "0"}, 3, "0", {"00", "0", "0", "00"},
       "p4=00@140"},
      {"event on the output", "_mux", simmux, {"0", "1", "0", "0"}, 4, "1", {"0", "1", "0", "0"}, "", "", TER},
      // _ntri: data 1, enable 2 (active low), output 3
      {"data under enable 0", "_ntri", simntri, {"x", "0", "x"}, 1, "1", {"1", "0", "1"}, "p3=1@135"},
      {"data under enable x", "_ntri", simntri, {"x", "x", "x"}, 1, "0", {"0", "x", "0"}, "p3=0@130"},
      {"data under enable 1", "_ntri", simntri, {"1", "1", "z"}, 1, "0", {"0", "1", "z"}},
      {"enable 1 drives z", "_ntri", simntri, {"1", "0", "1"}, 2, "1", {"1", "1", "z"}, "p3=z@135"},
      {"enable z changes nothing", "_ntri", simntri, {"1", "1", "z"}, 2, "z", {"1", "z", "z"}},
      {"enable 0 passes a bus", "_ntri", simntri, {"0110", "1", "z"}, 2, "0", {"0110", "0", "0110"},
       "p3=0110@130"},
      {"event on the output", "_ntri", simntri, {"1", "0", "1"}, 3, "0", {"1", "0", "1"}},
  };
  for (const row& r : rows) check(r);
}

// The bus is the last terminal and the lines come before it. An event on the bus is split over the
// lines, and an event on a line joins all lines into a new bus value. Both directions queue at
// time 100 itself: these models add no delay.
TEST_F(ModelTable, BusLines)
{
  const row rows[] = {
      {"bus 1 after loading", "_lin4", simlin4, {"x", "x", "x", "x", "x"}, 5, "1", {"1", "0", "0", "0", "1"},
       "p1=1@100 p2=0@100 p3=0@100 p4=0@100"},
      {"bus wider than the lines", "_lin4", simlin4, {"x", "x", "x", "x", "x"}, 5, "10x1z",
       {"1", "0", "0", "1", "1001z"}, "p1=1@100 p2=0@100 p3=0@100 p4=1@100"},
      {"bus x after loading", "_lin2", simlin2, {"x", "x", "x"}, 3, "x", {"0", "0", "0"}, "p1=0@100 p2=0@100"},
      {"bus equal to some lines", "_lin3", simlin3, {"1", "1", "1", "x"}, 4, "101", {"1", "0", "1", "101"},
       "p2=0@100"},
      {"bus keeps z", "_lin2", simlin2, {"0", "0", "00"}, 3, "z1", {"z", "1", "z1"}, "p1=z@100 p2=1@100"},
      {"line joins with x", "_lin2", simlin2, {"x", "1", "x"}, 1, "x", {"x", "1", "x1"}, "p3=x1@100"},
      {"line join unchanged", "_lin2", simlin2, {"x", "1", "x1"}, 1, "x", {"x", "1", "x1"}},
      {"line joins whole values", "_lin2", simlin2, {"x", "1", "x"}, 1, "10", {"10", "1", "101"},
       "p3=101@100"},
      {"top line of eight", "_lin8", simlin8, {"0", "0", "0", "0", "0", "0", "0", "0", "00000000"}, 8, "1",
       {"0", "0", "0", "0", "0", "0", "0", "1", "00000001"}, "p9=00000001@100"},
      {"line of five", "_lin5", simlin5, {"1", "1", "1", "1", "0", "11110"}, 5, "1", {"1", "1", "1", "1", "1", "11111"},
       "p6=11111@100"},
      {"bus split of six", "_lin6", simlin6, {"0", "0", "0", "0", "0", "0", "x"}, 7, "000001",
       {"0", "0", "0", "0", "0", "1", "000001"}, "p6=1@100"},
      {"bus split of seven", "_lin7", simlin7, {"x", "x", "x", "x", "x", "x", "x", "x"}, 8, "1011",
       {"1", "0", "1", "1", "0", "0", "0", "1011"},
       "p1=1@100 p2=0@100 p3=1@100 p4=1@100 p5=0@100 p6=0@100 p7=0@100"},
  };
  for (const row& r : rows) check(r);
}

// Memory tables have a row of addresses, a row of contents and a mark '=' under the cell used, all
// numbers in hexadecimal. The wide blanks in the last row are part of the expected bytes and must
// not become ASCII spaces. Here the address is x, which prints as 0.
const char* const READ_X = "       100: memory    0 \n"
                           "            (read)    0 \n"
                           "            　　　　  = \n";
// The cells 0=0001, 01=11 and 101=0 with the lowest bit first: addresses 0, 2 and 5 holding 8, 3
// and 0.
const char* const READ_2 = "       100: memory    0  2  5 \n"
                           "            (read)    8  3  0 \n"
                           "            　　　　     =    \n";
const char* const READ_5 = "       100: memory    0  2  5 \n"
                           "            (read)    8  3  0 \n"
                           "            　　　　        = \n";
// The table is printed after the write, so address 2 already shows f, from 1111.
const char* const WRITE_2 = "       100: memory    0  2  5 \n"
                            "            (write)   8  f  0 \n"
                            "            　　　　     =    \n";
// Writing 00111 at 11 adds a column for address 3 between 2 and 5. Its content is 4 + 8 + 16 = 28,
// or 1c, which fills two places of the column.
const char* const WRITE_3 = "       100: memory    0  2  3  5 \n"
                            "            (write)   8  3 1c  0 \n"
                            "            　　　　        =    \n";

// The log gets the table and an empty line; the screen gets the table and the prompt with no line
// end.
std::string dbgof(const char* table) { return std::string(table) + "\n"; }
std::string screenof(const char* table) { return std::string(table) + "c/q>"; }

// A read happens when the read input becomes 1, or when the address changes while it is 1. A write
// happens when the write input becomes 1; new data under a held write changes no cell. Reading an
// address that has no cell creates one holding 0. Each read prints its table, but data out is
// queued only when its value changes.
TEST_F(ModelTable, Memory)
{
  // In order of numeric address, 0, 2, 5, not of text. The inserting row checks this: 11 is
  // address 3 and must land between 01 and 101.
  const std::vector<const char*> mem = {"0=0001", "01=11", "101=0"};
  // The rows keep only c_str() pointers, so these strings must be named variables that live as
  // long as the table; temporaries would leave the pointers dangling.
  const std::string sx = screenof(READ_X), dx = dbgof(READ_X);
  const std::string s2 = screenof(READ_2), d2 = dbgof(READ_2);
  const std::string s5 = screenof(READ_5), d5 = dbgof(READ_5);
  const std::string w2 = screenof(WRITE_2), e2 = dbgof(WRITE_2);
  const std::string w3 = screenof(WRITE_3), e3 = dbgof(WRITE_3);
  // address 1, data out 2, data in 3, read 4, write 5
  const row rows[] = {
      {"read after loading makes cell x", "_mem", simmem, {"x", "x", "x", "x", "x"}, 4, "1",
       {"x", "0", "x", "1", "x"}, "p2=0@120", sx.c_str(), "", dx.c_str(), {}, {"x=0"}},
      {"read of address 2", "_mem", simmem, {"0100", "x", "x", "0", "0"}, 4, "1",
       {"0100", "11", "x", "1", "0"}, "p2=11@125", s2.c_str(), "", d2.c_str(), mem},
      {"address change under read", "_mem", simmem, {"01", "11", "x", "1", "0"}, 1, "101",
       {"101", "0", "x", "1", "0"}, "p2=0@120", s5.c_str(), "", d5.c_str(), mem},
      {"read that leaves data out", "_mem", simmem, {"01", "11", "x", "0", "0"}, 4, "1",
       {"01", "11", "x", "1", "0"}, "", s2.c_str(), "", d2.c_str(), mem},
      {"address change without read", "_mem", simmem, {"01", "11", "x", "0", "0"}, 1, "1",
       {"1", "11", "x", "0", "0"}, "", "", "", "", mem},
      {"data in under a held write", "_mem", simmem, {"01", "x", "0", "0", "1"}, 3, "1111",
       {"01", "x", "1111", "0", "1"}, "", "", "", "", mem},
      {"write replaces", "_mem", simmem, {"01", "x", "1111", "0", "0"}, 5, "1", {"01", "x", "1111", "0", "1"},
       "", w2.c_str(), "", e2.c_str(), mem, {"0=0001", "01=1111", "101=0"}},
      {"write inserts in order", "_mem", simmem, {"11", "x", "00111", "0", "0"}, 5, "1",
       {"11", "x", "00111", "0", "1"}, "", w3.c_str(), "", e3.c_str(), mem,
       {"0=0001", "01=11", "11=00111", "101=0"}},
      {"write input falling", "_mem", simmem, {"01", "x", "1111", "0", "1"}, 5, "0",
       {"01", "x", "1111", "0", "0"}, "", "", "", "", mem},
      {"event on data out", "_mem", simmem, {"01", "11", "x", "1", "0"}, 2, "0", {"01", "11", "x", "1", "0"},
       "", "", TER, "", mem},
  };
  for (const row& r : rows) check(r);
}

}  // namespace

// Next-state rules and the count step, defined beside their models.
char nxtjkf(char j, char k, char reset, char set, char old);
// Declared outside the unnamed namespace, because inside it this would name a different function,
// local to this file, and the link would fail.
void inccnt(cr_terminal* t);

// Here reset and set are active when '1', the opposite of the terminals' levels. Reset outranks
// set, and both outrank J and K: J = K = 1 with both active gives 0, and K = 1 with set gives 1. A
// toggle from x gives 1, and an undefined J gives x.
TEST(ModelRules, JkNextState)
{
  struct {
    char j, k, reset, set, old, next;
  } rows[] = {
      {'0', '0', '0', '0', '1', '1'}, {'0', '1', '0', '0', '1', '0'}, {'1', '0', '0', '0', '0', '1'},
      {'1', '1', '0', '0', '1', '0'}, {'1', '1', '0', '0', 'x', '1'}, {'z', '0', '0', '0', '1', 'x'},
      {'1', '1', '1', '1', '0', '0'}, {'0', '1', '0', '1', '0', '1'},
  };
  for (const auto& r : rows)
    EXPECT_EQ(nxtjkf(r.j, r.k, r.reset, r.set, r.old), r.next) << r.j << r.k << r.reset << r.set << r.old;
}

// Counting goes from the lowest bit, the first character: leading 1s turn to 0 and the next
// character becomes 1 whatever it was, so 0100 gives 1100 and z1 gives 11. If all are 1 the string
// grows, as 11 to 001; an empty string becomes 1.
TEST(ModelRules, CountStep)
{
  cr_init(16, 20, 12, 28, 16);
  cr_element* el = cr_newele(cr_newcir("T"), "C", "_cnt");
  cr_terminal* t = cr_newter(el, "q");
  const struct {
    const char *from, *to;
  } rows[] = {{"0", "1"}, {"x", "1"}, {"1", "01"}, {"11", "001"}, {"0100", "1100"}, {"", "1"}, {"z1", "11"}};
  // The new terminal gets its first value from inival, as in check, before setval replaces it.
  inival(t, "x");
  // One terminal serves all rows, so values also shrink between them, as from 1100 to the empty
  // string.
  for (const auto& r : rows) {
    setval(t, r.from);
    inccnt(t);
    EXPECT_STREQ(val(t), r.to) << r.from;
  }
  // A load of 0000 and sixteen counts give 00001.
  setval(t, "0000");
  // Fifteen counts reach 1111. The sixteenth carries past the end and adds a fifth character
  // instead of wrapping round to 0000, so the width of a loaded value does not limit the count.
  for (int i = 0; i < 16; i++) inccnt(t);
  EXPECT_STREQ(val(t), "00001");
}
