// The event list against a plain sorted list, and the value conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <list>
#include <random>

#include "fixture_helper.h"

namespace {

// The plain event list beside the real one: every add goes to both, every
// take must give the plain list's front.
struct plain_list {
  explicit plain_list(cr_terminal* t) : to(t) {}
  cr_terminal* to;
  std::list<std::pair<int32_t, int>> events;
  int serial = 0;

  // An event queued by ev_addevt, or as a pattern's by ev_addpat: both go
  // behind every event of equal or earlier time.
  void add(int32_t t, bool pattern = false)
  {
    auto it = events.begin();
    while (it != events.end() && it->first <= t)
      ++it;
    events.insert(it, {t, serial});
    const std::string v = std::to_string(serial++);
    if (pattern)
      ev_addpat(to, v.c_str(), t);
    else
      ev_addevt(ev_genevt(v.c_str(), t, to));
  }
  void listed()
  {
    std::string want;
    for (const auto& [t, v] : events)
      want += "(" + std::string(to->owner->name) + "." + to->name + " " + std::to_string(t) + " " + std::to_string(v) + ") ";
    testing::internal::CaptureStdout();
    ev_prtlist();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), want.empty() ? "NULL " : want);
  }
  // Takes up to n events, checking each; returns the time of the last one.
  int32_t take(int n, int32_t now = 0)
  {
    for (int i = 0; i < n && !events.empty(); i++) {
      ev_event* ev = ev_getevt();
      EXPECT_NE(ev, nullptr);
      if (ev == nullptr)
        return now;
      EXPECT_EQ(ev->time, events.front().first);
      EXPECT_EQ(std::stoi(ev->value), events.front().second);
      now = ev->time;
      events.pop_front();
      ev_delevt(ev);
    }
    return now;
  }
};

// In signed order the times run INT32_MIN, -10, 0, 3, 5, 5, 5, INT32_MAX. The three events of time
// 5 must come out as they were added ("1", "2", "4"), which gives "75831246".
TEST(EventList, EqualTimesKeepTheirOrderAndTimesCompareSigned)
{
  fx_reset();
  cr_element* e = fx_element("g", "_not", {"a", "y"});
  cr_terminal* a = pin(e, 1);
  const int32_t times[] = {5, 5, 3, 5, -10, INT32_MAX, INT32_MIN, 0};
  const char* values[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < 8; i++)
    ev_addevt(ev_genevt(values[i], times[i], a));
  std::string order;
  while (ev_event* ev = ev_getevt()) {
    order += ev->value;
    ev_delevt(ev);
  }
  EXPECT_EQ(order, "75831246");
  EXPECT_TRUE(ev_isempty());
  EXPECT_EQ(ev_getevt(), nullptr);
}

// Random adds and takes, with times around the current one as a simulation
// makes them, must deliver exactly the order of the plain list.
TEST(EventList, DeliversThePlainListsOrder)
{
  fx_reset();
  cr_element* e = fx_element("g", "_not", {"a", "y"});
  std::mt19937 rng(7);
  plain_list plain(pin(e, 1));
  int32_t now = 0;
  for (int step = 0; step < 20000 && !HasFailure(); step++) {
    if (rng() % 3 != 0 || plain.events.empty())
      plain.add(now + static_cast<int32_t>(rng() % 7) - 2);
    else
      now = plain.take(1, now);
  }
}

// The same with times far apart, before the earliest pending one and beyond
// any nearby window, in runs of rising times like a pattern's pins, and at
// both ends of the 32-bit range.
TEST(EventList, DeliversThePlainListsOrderOverFarTimes)
{
  fx_reset();
  cr_element* e = fx_element("g", "_not", {"a", "y"});
  std::mt19937 rng(11);
  plain_list plain(pin(e, 1));
  int64_t now = 0, run = 0;
  for (int step = 0; step < 60000 && !HasFailure(); step++) {
    if (rng() % 2 != 0 || plain.events.empty()) {
      int64_t t;
      uint32_t kind = rng() % 100;
      if (kind < 40)
        t = now + static_cast<int64_t>(rng() % 4);
      else if (kind < 60)
        t = (now / 200 + static_cast<int64_t>(rng() % 12)) * 200;  // on the runs' times
      else if (kind < 75)
        t = now + static_cast<int64_t>(rng() % 5000) - 2500;
      else if (kind < 90)
        t = run += 200;
      else if (kind < 99)
        t = run = now;
      else
        t = rng() % 2 ? INT32_MAX - static_cast<int64_t>(rng() % 3) : INT32_MIN + static_cast<int64_t>(rng() % 3);
      plain.add(static_cast<int32_t>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX)));
    } else {
      now = plain.take(1, static_cast<int32_t>(now));
    }
  }
  plain.take(1 << 30);
  EXPECT_TRUE(ev_isempty());
}

// Far times by the paths they take: rising ones appended, revisited ones
// found again, new ones below the latest far time, times below the earliest
// pending one, both 32-bit ends, and a long rising run taken from the front
// while it grows. The list must hold and deliver the plain list's order.
TEST(EventList, FarTimesInAnyOrderKeepThePlainOrder)
{
  fx_reset();
  cr_element* e = fx_element("g", "_not", {"a", "y"});
  plain_list plain(pin(e, 1));
  auto add = [&](int32_t t) { plain.add(t); };
  auto take = [&](int n) { plain.take(n); };
  auto listed = [&] { plain.listed(); };
  for (int32_t t : {0, 5000, 6000, 7000, 6000, 7000, 5500, 5500, 6500, INT32_MIN, INT32_MAX, INT32_MAX - 1, 5000, 0})
    add(t);
  listed();
  take(3);
  for (int32_t t : {100, 5500, 8000, INT32_MIN, 3000, INT32_MAX})
    add(t);
  listed();
  take(5);
  add(INT32_MIN + 1);
  listed();
  take(1000);
  ASSERT_TRUE(ev_isempty());
  // A far time used last, taken, and then queued again below the earliest.
  for (int32_t t : {0, 5000, 9000, 20000, 5000})
    add(t);
  take(4);
  add(5000);
  listed();
  take(1000);
  ASSERT_TRUE(ev_isempty());
  for (int i = 0; i < 12000; i++) {
    add(2000 * i);
    if (i % 3 == 0)
      add(2000 * (i / 2) + 1);  // behind the run's last time
    if (i % 2 == 1)
      take(2);
  }
  take(1 << 30);
  EXPECT_TRUE(ev_isempty());
}

// A pattern's events, held apart until the run comes near their times, must
// come in the plain list's order among the events queued later: pins of
// rising times one after the other (some out of order, some at equal
// times, some negative), then a run that queues near, far and equal times.
TEST(EventList, PatternEventsKeepThePlainOrder)
{
  struct shape {
    int pins, per;   // pins and events a pin
    int32_t step;    // between a pin's times
    int disorder;    // one event in this many goes back in time (0: none)
  };
  const shape shapes[] = {
      {5, 3000, 200, 0},   // a small circuit's vectors
      {3, 400, 1500, 0},   // times beyond the ring
      {4, 500, 3, 7},      // dense, with times going back
      {90, 20, 300, 0},    // more pins than the runs are followed one by one
      {1, 2000, 1, 3},     // one pin, often back in time
  };
  int seed = 0;
  for (const shape& sh : shapes) {
    SCOPED_TRACE(seed);
    fx_reset();
    cr_element* e = fx_element("g", "_not", {"a", "y"});
    std::mt19937 rng(static_cast<unsigned>(100 + seed++));
    plain_list plain(pin(e, 1));
    std::vector<int32_t> held;
    for (int p = 0; p < sh.pins; p++) {
      ev_patpin(static_cast<size_t>(sh.per));
      int64_t t = -static_cast<int64_t>(rng() % 5);
      for (int i = 0; i < sh.per; i++) {
        if (sh.disorder && rng() % static_cast<unsigned>(sh.disorder) == 0)
          t -= rng() % 2000;
        else if (rng() % 10 != 0)  // else the same time again
          t += sh.step;
        plain.add(static_cast<int32_t>(t), true);
        held.push_back(static_cast<int32_t>(t));
      }
    }
    EXPECT_FALSE(ev_isempty());
    // The model's events come as the run goes: near ones, far ones, ones at
    // the pattern's own times, and now and then a pattern event again.
    int32_t now = 0;
    for (int step = 0; !plain.events.empty() && step < 200000 && !HasFailure(); step++) {
      uint32_t k = rng() % 100;
      if (k < 30)
        plain.add(now + static_cast<int32_t>(rng() % 6));
      else if (k < 33)
        plain.add(now + static_cast<int32_t>(rng() % 20000));
      else if (k < 40)
        plain.add(std::max(now, held[rng() % held.size()]));
      else if (k < 41)
        plain.add(now + static_cast<int32_t>(rng() % 3000), true);
      else
        now = plain.take(1, now);
      if (step == 100000)
        plain.listed();  // and from here on nothing is held
    }
    plain.take(1 << 30);
    EXPECT_TRUE(ev_isempty());
  }
}

// The walking operations see held events as queued ones.
TEST(EventList, HeldPatternEventsAreListedAndCancelled)
{
  fx_reset();
  cr_element* e = fx_element("g", "_and2", {"a", "b", "y"});
  plain_list plain(pin(e, 1));
  for (int32_t t : {400, 0, 5000, 0, 200})
    plain.add(t, true);
  plain.listed();
  plain.take(1000);
  EXPECT_TRUE(ev_isempty());
  plain.listed();

  fx_reset();
  e = fx_element("g", "_and2", {"a", "b", "y"});
  cr_terminal* a = pin(e, 1);
  cr_terminal* b = pin(e, 2);
  ev_addpat(a, "0", 3);
  ev_addpat(b, "1", 3);
  ev_addpat(a, "1", 3);
  ev_addpat(a, "0110", 4);
  ev_cancel1();
  ev_addpat(a, "1", 3);  // queued at once now, still behind every event of time 3
  EXPECT_EQ(fx_drain(), (std::vector<fx_queued>{{3, "g.b", "1"}, {3, "g.a", "1"}, {4, "g.a", "0110"}}));
}

TEST(EventList, CancelRemovesOneOppositePairAtTheHead)
{
  fx_reset();
  cr_element* e = fx_element("g", "_and2", {"a", "b", "y"});
  cr_terminal* a = pin(e, 1);
  cr_terminal* b = pin(e, 2);
  ev_addevt(ev_genevt("0", 3, a));
  ev_addevt(ev_genevt("1", 3, b));
  ev_addevt(ev_genevt("1", 3, a));
  ev_addevt(ev_genevt("0", 4, a));
  // The "0" and "1" for g.a at time 3 go, its "0" at time 4 stays. The removed "1" was the last
  // event of time 3, so the next add also checks where new events of that time are put.
  ev_cancel1();
  ev_addevt(ev_genevt("1", 3, a));  // still behind every event of time 3
  EXPECT_EQ(fx_drain(), (std::vector<fx_queued>{{3, "g.b", "1"}, {3, "g.a", "1"}, {4, "g.a", "0"}}));
}

TEST(EventList, LongValuesAreCopied)
{
  fx_reset();
  cr_element* e = fx_element("g", "_not", {"a", "y"});
  std::string bus(200, '1');
  ev_event* ev = ev_genevt(bus.c_str(), 1, pin(e, 1));
  bus[0] = '0';
  EXPECT_EQ(std::string(ev->value), std::string(200, '1'));
  ev_delevt(ev);
}

TEST(Values, FileForm)
{
  // Values hold the least significant bit first; the file form has one digit per four bits,
  // highest first. "10000" is the group 1000 (1) and a lone 0, so it prints "01" with its leading
  // zero; in "1x1" the x counts as 0, giving 5.
  const struct {
    const char* value;
    const char* file;
  } rows[] = {
      {"x", "x"}, {"z", "z"}, {"0", "0"}, {"1", "1"}, {"0001", "8"}, {"10000", "01"},
      {"1x1", "5"}, {"", ""}, {"00", "0"}, {"1011", "d"}, {"000000001", "100"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(ev_filform(r.value), r.file) << r.value;
}

TEST(Values, HexadecimalToBits)
{
  char out[EV_BUFSIZE];
  ASSERT_TRUE(ev_hex2bin("a", out));
  EXPECT_STREQ(out, "1010");
  ASSERT_TRUE(ev_hex2bin("0f9", out));
  EXPECT_STREQ(out, "000011111001");
  ASSERT_TRUE(ev_hex2bin("fffffffff", out));
  EXPECT_EQ(std::string(out), std::string(36, '1'));
  for (const char* bad : {"A", "g", "1-", "ffffffffff"})
    EXPECT_FALSE(ev_hex2bin(bad, out)) << bad;
  // Unlike event values, these strings start with the most significant bit: "100000000" is 256,
  // hexadecimal 100.
  ev_bin2hex("101", out);
  EXPECT_STREQ(out, "5");
  ev_bin2hex("100000000", out);
  EXPECT_STREQ(out, "100");
}

TEST(Values, TraceLines)
{
  fx_reset();
  cr_element* e = fx_element("g1", "_and2", {"a", "b", "y"});
  cr_signal* s = cr_newsig(sim.circuit, "SUM%");
  cr_connect(s, pin(e, 3));
  FILE* fp = std::tmpfile();
  ev_event* ev = ev_genevt("1101", -5, pin(e, 3));
  ev_outter(fp, ev);
  std::fputc('\n', fp);
  ev_outsig(fp, ev);
  ev_delevt(ev);
  std::rewind(fp);
  char buf[64] = {};
  // Ten bytes for the terminal line with its newline, nine for the signal line; "1101" is 1 + 2 +
  // 8 = 11, digit b.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, fp), 19u);
  EXPECT_STREQ(buf, "g1.y -5 b\nSUM% -5 b");
  std::fclose(fp);
}

}  // namespace
