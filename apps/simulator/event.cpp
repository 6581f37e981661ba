// The event list, event records, value conversions and trace line formats.
#include "event.h"

#include <sys/mman.h>

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <new>

#include "models.h"

ev_list ev_all;

void ev_nomem(void)
{
  std::printf("メモリが足りません．(ev_genevt)\n");
  std::exit(1);
}

void* ev_bigmem(size_t bytes)
{
  constexpr size_t LARGE = size_t{2} << 20;
  if (bytes < LARGE / 2)
    return std::malloc(bytes);
  if (bytes > SIZE_MAX - LARGE)
    return nullptr;
  bytes = (bytes + LARGE - 1) / LARGE * LARGE;
  void* p = std::aligned_alloc(LARGE, bytes);
  if (p)
    madvise(p, bytes, MADV_HUGEPAGE);  // only advice: without, small pages
  return p;
}

ev_event* ev_morerec(void)
{
  // Records are handed out of blocks in turn, and are only ever reused, like
  // the records the run leaves queued at its end: the blocks are never
  // freed. The first block is small, for the runs that queue little; the
  // others are large pages. A block's pages are touched as its records are.
  static ev_event* next = nullptr;
  static ev_event* end = nullptr;
  if (next == end) {
    static bool first = true;
    const size_t bytes = first ? size_t{64} << 10 : size_t{2} << 20;
    first = false;
    next = static_cast<ev_event*>(ev_bigmem(bytes));
    if (!next)
      ev_nomem();
    end = next + bytes / sizeof(ev_event);
  }
  ev_event* e = next++;
  e->next = nullptr;
  return e;
}

void ev_init(void)
{
  ev_list& l = ev_all;
  l.base = 0;
  l.farmin = INT64_MAX;
  l.pending = 0;
  for (ev_queue& q : l.ring)
    q = ev_queue{nullptr, nullptr};
  for (uint64_t& w : l.used)
    w = 0;
  l.run.clear();
  l.first = l.hint = 0;
  l.tree.clear();
  l.patmin = INT64_MAX;
  l.pat = ev_patlist();
}

ev_event* ev_genevt(const char* value, int32_t time, cr_terminal* ter)
{
  ev_event* e = ev_all.spare ? ev_all.spare : ev_morerec();
  ev_all.spare = e->next;
  size_t n = value[0] && !value[1] ? 2 : std::strlen(value) + 1;  // mostly one line's
  if (n <= sizeof e->small) {
    e->value = e->small;
  } else {
    e->value = static_cast<char*>(std::malloc(n));
    if (!e->value) {
      e->next = ev_all.spare;
      ev_all.spare = e;
      ev_nomem();
    }
  }
  if (n == 2) {
    e->value[0] = value[0];
    e->value[1] = '\0';
  } else {
    std::memcpy(e->value, value, n);
  }
  e->time = time;
  e->tid = 0;
  e->ter = ter;
  e->next = nullptr;
  return e;
}

namespace {

// The ring's slot of a time.
uint32_t slot(int64_t t) { return static_cast<uint32_t>(t) & (ev_list::RING - 1); }

void append(ev_queue& q, ev_event* e)
{
  if (q.head)
    q.tail->next = e;
  else
    q.head = e;
  q.tail = e;
}

bool run_live(void) { return ev_all.first < ev_all.run.size(); }

// The earliest time outside the ring and its queue, or null.
ev_queue* far_first(int64_t* time)
{
  ev_list& l = ev_all;
  const bool tree = !l.tree.empty();
  if (run_live() && (!tree || l.run[l.first].time < l.tree.begin()->first)) {
    *time = l.run[l.first].time;
    return &l.run[l.first].q;
  }
  if (!tree)
    return nullptr;
  *time = l.tree.begin()->first;
  return &l.tree.begin()->second;
}

void note_farmin(void)
{
  int64_t time;
  ev_all.farmin = std::min(far_first(&time) ? time : INT64_MAX, ev_all.patmin);
}

// Forgets the earliest time outside the ring, which is that time.
void drop_far_first(int64_t time)
{
  ev_list& l = ev_all;
  if (run_live() && l.run[l.first].time == time) {
    l.first++;
    if (l.first == l.run.size()) {
      l.run.clear();
      l.first = l.hint = 0;
    } else if (l.first >= 4096 && l.first * 2 >= l.run.size()) {
      // Dead entries never outnumber the live ones by much.
      l.run.erase(l.run.begin(), l.run.begin() + static_cast<std::ptrdiff_t>(l.first));
      l.hint = l.hint > l.first ? l.hint - l.first : 0;
      l.first = 0;
    }
    if (l.hint < l.first)
      l.hint = l.first;
  } else {
    l.tree.erase(static_cast<int32_t>(time));
  }
  note_farmin();
}

// Moves the queues of the times that the ring now covers in: every time
// outside the ring is later than the ring's then, and their slots are free.
void move_in(void)
{
  ev_list& l = ev_all;
  int64_t time;
  while (ev_queue* q = far_first(&time)) {
    if (time < l.base || time >= l.base + ev_list::RING)
      break;
    uint32_t k = slot(time);
    l.ring[k] = *q;
    l.used[k / 64] |= uint64_t{1} << (k % 64);
    drop_far_first(time);
  }
  if (l.patmin < l.base + ev_list::RING)
    ev_patdue();
  else
    note_farmin();
}

// The offset from base of the ring's first queue that holds events, or RING.
int64_t first_used(void)
{
  const ev_list& l = ev_all;
  const uint32_t from = slot(l.base);
  for (uint32_t i = 0; i <= ev_list::RING / 64; i++) {
    uint32_t at = (from + i * 64) & (ev_list::RING - 1);
    uint32_t w = at / 64, b = at % 64;
    // The 64 slots from at on, in two words when at is inside one.
    uint64_t bits = l.used[w] >> b;
    if (b)
      bits |= l.used[(w + 1) % (ev_list::RING / 64)] << (64 - b);
    if (bits) {
      int64_t off = static_cast<int64_t>(i) * 64 + __builtin_ctzll(bits);
      return std::min<int64_t>(off, ev_list::RING);
    }
  }
  return ev_list::RING;
}

// The queue of the earliest pending time, or null; base moves up to it.
ev_queue* first_queue(int64_t* time)
{
  ev_list& l = ev_all;
  if (l.pending == 0) {
    if (l.patmin == INT64_MAX)
      return nullptr;
    l.base = l.patmin;
    ev_patdue();
  }
  if (l.farmin < l.base)
    return far_first(time);
  int64_t off = first_used();
  if (off == ev_list::RING) {
    l.base = l.farmin;
    move_in();
  } else if (off > 0) {
    l.base += off;
    move_in();
  }
  *time = l.base;
  return &l.ring[slot(l.base)];
}

// Forgets the queue of that time once it is empty.
void drop_if_empty(ev_queue* q, int64_t time)
{
  ev_list& l = ev_all;
  if (q->head)
    return;
  if (time < l.base || time >= l.base + ev_list::RING) {
    drop_far_first(time);
  } else {
    uint32_t k = slot(time);
    l.used[k / 64] &= ~(uint64_t{1} << (k % 64));
  }
}

// The queues outside the ring in time order, from run and tree merged.
template <class F>
void each_far(F f)
{
  const ev_list& l = ev_all;
  size_t i = l.first;
  auto it = l.tree.begin();
  while (i < l.run.size() || it != l.tree.end()) {
    if (it == l.tree.end() || (i < l.run.size() && l.run[i].time < it->first)) {
      f(l.run[i].time, l.run[i].q);
      i++;
    } else {
      f(it->first, it->second);
      ++it;
    }
  }
}

// Every queued event in list order.
template <class F>
void each_event(F f)
{
  ev_list& l = ev_all;
  each_far([&](int64_t time, const ev_queue& q) {
    if (time < l.base)
      for (ev_event* e = q.head; e; e = e->next)
        f(e);
  });
  for (int64_t off = 0; off < ev_list::RING; off++)
    for (ev_event* e = l.ring[slot(l.base + off)].head; e; e = e->next)
      f(e);
  each_far([&](int64_t time, const ev_queue& q) {
    if (time >= l.base)
      for (ev_event* e = q.head; e; e = e->next)
        f(e);
  });
}

}  // namespace

namespace {

// The queue of a time outside the ring, a new one when there is none.
ev_queue* far_queue(int32_t t)
{
  ev_list& l = ev_all;
  auto& run = l.run;
  try {
    // The entry used last, the one behind it, a new last one, or the entry
    // found by halving; otherwise tree.
    if (l.hint < run.size() && run[l.hint].time == t)
      return &run[l.hint].q;
    if (l.hint + 1 < run.size() && run[l.hint + 1].time == t)
      return &run[++l.hint].q;
    if (!run_live() || run.back().time < t) {
      // Not in tree either: a time there is below a live entry of run (the
      // entry that was last when it came), which can only go after it.
      run.push_back(ev_farq{t, ev_queue{nullptr, nullptr}});
      l.hint = run.size() - 1;
      return &run.back().q;
    }
    auto at = std::lower_bound(run.begin() + static_cast<std::ptrdiff_t>(l.first), run.end(), t,
                               [](const ev_farq& f, int32_t v) { return f.time < v; });
    if (at->time == t) {
      l.hint = static_cast<size_t>(at - run.begin());
      return &at->q;
    }
    return &l.tree.try_emplace(t, ev_queue{nullptr, nullptr}).first->second;
  } catch (const std::bad_alloc&) {
    ev_nomem();
  }
}

// Beyond this many runs the held events are put in time order once, as
// finding the earliest run would cost more than that.
constexpr size_t MANY_RUNS = 64;

// Takes no more held events: notes the runs that hold some, or sorts them
// all into one (equal times in the order they came) when they are many.
void seal(void)
{
  ev_patlist& p = ev_all.pat;
  if (p.sealed)
    return;
  p.sealed = true;
  p.open = nullptr;
  try {
    size_t used = 0, total = 0;
    for (const ev_patrun& r : p.runs)
      if (!r.evs.empty()) {
        used++;
        total += r.evs.size();
      }
    if (used > MANY_RUNS) {
      ev_patrun one;
      one.evs.reserve(total);
      for (ev_patrun& r : p.runs) {
        one.evs.insert(one.evs.end(), r.evs.begin(), r.evs.end());
        std::vector<ev_patev>().swap(r.evs);
      }
      std::stable_sort(one.evs.begin(), one.evs.end(),
                       [](const ev_patev& a, const ev_patev& b) { return a.time < b.time; });
      p.runs.clear();
      p.runs.push_back(std::move(one));
    }
    for (size_t i = 0; i < p.runs.size(); i++)
      if (!p.runs[i].evs.empty())
        p.live.push_back(static_cast<uint32_t>(i));
  } catch (const std::bad_alloc&) {
    ev_nomem();
  }
}

// The queue of time t, in the ring or outside it.
ev_queue* queue_of(int32_t t)
{
  ev_list& l = ev_all;
  const int64_t off = static_cast<int64_t>(t) - l.base;
  if (off < 0 || off >= ev_list::RING)
    return far_queue(t);
  const uint32_t k = slot(t);
  l.used[k / 64] |= uint64_t{1} << (k % 64);
  return &l.ring[k];
}

// Queues the held pattern events of the times below end (every one past
// INT32_MAX), each time's in front of its queue, and forgets them.
void queue_held(int64_t end)
{
  ev_list& l = ev_all;
  ev_patlist& p = l.pat;
  seal();
  for (;;) {
    int64_t t = INT64_MAX;
    for (uint32_t i : p.live) {
      const ev_patrun& r = p.runs[i];
      t = std::min<int64_t>(t, r.evs[r.next].time);
    }
    l.patmin = t;
    if (t >= end)
      break;
    // That time's events, run by run, behind a head of no event of its own;
    // the runs used up leave live. Locals throughout: the records written
    // could alias anything reached through p.
    ev_event first;
    ev_event* tail = &first;
    size_t kept = 0, made = 0;
    cr_terminal* const* const ters = p.ters.data();
    for (uint32_t i : p.live) {
      ev_patrun& r = p.runs[i];
      const ev_patev* h = r.evs.data() + r.next;
      const ev_patev* const last = r.evs.data() + r.evs.size();
      const ev_patev* const from = h;
      for (; h < last && h->time == t; h++) {
        ev_event* e = h->value < 256 ? ev_genbit(static_cast<char>(h->value), static_cast<int32_t>(t), ters[h->ter], 0)
                                     : ev_genevt(p.pool.data() + (h->value - 256), static_cast<int32_t>(t), ters[h->ter]);
        tail->next = e;
        tail = e;
      }
      made += static_cast<size_t>(h - from);
      r.next += static_cast<size_t>(h - from);
      if (h < last)
        p.live[kept++] = i;
      else
        std::vector<ev_patev>().swap(r.evs);
    }
    p.live.resize(kept);
    l.pending += made;
    ev_event* const head = first.next;
    ev_queue* q = queue_of(static_cast<int32_t>(t));
    tail->next = q->head;
    if (!q->head)
      q->tail = tail;
    q->head = head;
  }
  if (l.patmin == INT64_MAX) {
    p = ev_patlist();
    p.sealed = true;
  }
  note_farmin();
}

// Queues every held pattern event, for the operations that walk the queues.
void queue_all_held(void)
{
  ev_list& l = ev_all;
  if (l.patmin == INT64_MAX)
    return;
  if (l.pending == 0)
    l.base = l.patmin;
  queue_held(INT64_MAX);
}

}  // namespace

void ev_patdue(void) { queue_held(ev_all.base + ev_list::RING); }

void ev_patpin(size_t n)
{
  ev_patlist& p = ev_all.pat;
  if (ev_all.pending != 0 || p.sealed)
    return;
  try {
    p.runs.emplace_back();
    p.runs.back().evs.reserve(n);
    p.open = nullptr;  // the runs may have moved, and the next pin is another
  } catch (const std::bad_alloc&) {
    ev_nomem();
  }
}

void ev_addpat_any(cr_terminal* ter, const char* value, int32_t time)
{
  ev_list& l = ev_all;
  ev_patlist& p = l.pat;
  const size_t bytes = value[0] && !value[1] ? 0 : std::strlen(value) + 1;
  // Held only while nothing else is queued, and as far as the numbers
  // reach; else queued at once, which keeps its place behind the held ones.
  if (l.pending != 0 || p.sealed || p.pool.size() + bytes > UINT32_MAX - 256 || p.ters.size() >= UINT32_MAX) {
    ev_addevt(ev_genevt(value, time, ter));
    return;
  }
  try {
    if (p.runs.empty() || (!p.runs.back().evs.empty() && time < p.runs.back().evs.back().time))
      p.runs.emplace_back();
    if (p.ters.empty() || p.ters.back() != ter)
      p.ters.push_back(ter);
    uint32_t v = static_cast<uint8_t>(value[0]);
    if (bytes) {
      v = static_cast<uint32_t>(256 + p.pool.size());
      p.pool.insert(p.pool.end(), value, value + bytes);
    }
    std::vector<ev_patev>& run = p.runs.back().evs;
    run.push_back(ev_patev{time, static_cast<uint32_t>(p.ters.size() - 1), v});
    p.open = &run;
  } catch (const std::bad_alloc&) {
    ev_nomem();
  }
  if (time < l.patmin)
    l.patmin = time;
}

void ev_addfar(ev_event* e)
{
  ev_list& l = ev_all;
  const int32_t t = e->time;
  append(*far_queue(t), e);
  if (t < l.farmin)
    l.farmin = t;
}

void ev_untag(void)
{
  each_event([](ev_event* e) { e->tid = 0; });
}

ev_event* ev_getnext(void)
{
  int64_t time;
  ev_queue* q = first_queue(&time);
  if (!q)
    return nullptr;
  ev_event* e = q->head;
  q->head = e->next;
  drop_if_empty(q, time);
  ev_all.pending--;
  return e;
}

std::string ev_filform(const char* value)
{
  if (ev_isline(value))
    return value;
  size_t n = std::strlen(value);
  std::string msb(value, n);
  for (size_t i = 0; i < n; i++)
    msb[i] = value[n - 1 - i];
  std::string out((n + 3) / 4 + 1, '\0');
  ev_bin2hex(msb.c_str(), out.data());
  out.resize(std::strlen(out.c_str()));
  return out;
}

void ev_outter(FILE* fp, const ev_event* e)
{
  std::string v = ev_filform(e->value);
  if (e->ter)
    std::fprintf(fp, "%s.%s %" PRId32 " %s", e->ter->owner->name, e->ter->name, e->time, v.c_str());
  else
    std::fprintf(fp, "?.? %" PRId32 " %s", e->time, v.c_str());
}

void ev_outsig(FILE* fp, const ev_event* e)
{
  std::string v = ev_filform(e->value);
  if (e->ter)
    std::fprintf(fp, "%s %" PRId32 " %s", e->ter->sig ? e->ter->sig->name : "?", e->time, v.c_str());
  else
    std::fprintf(fp, "? %" PRId32 " %s", e->time, v.c_str());
}

static const char* const nibbles[16] = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

// Only '1' counts as one, so x and z compare as zero.
bool ev_nibeq(const char* group, const char* pattern)
{
  for (int i = 0; i < 4; i++)
    if ((group[i] == '1') != (pattern[i] == '1'))
      return false;
  return true;
}

void ev_bin2hex(const char* bits, char* out)
{
  size_t n = std::strlen(bits);
  // Zeros fill the group on the most significant side: "10110" gets three and is read as 0001
  // 0110, giving "16". A length divisible by four gets none.
  size_t pad = (4 - n % 4) % 4;
  char group[4];
  size_t k = 0, o = 0;
  for (size_t i = 0; i < pad + n; i++) {
    group[k++] = i < pad ? '0' : bits[i - pad];
    if (k == 4) {
      int d = 0;
      // Ends within the table, because ev_nibeq sees each character as one or not one and the 16
      // patterns cover all such groups.
      while (!ev_nibeq(group, nibbles[d]))
        d++;
      out[o++] = "0123456789abcdef"[d];
      k = 0;
    }
  }
  out[o] = '\0';
}

bool ev_hex2bin(const char* hex, char* out)
{
  size_t o = 0;
  for (size_t i = 0; hex[i]; i++) {
    char c = hex[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    // Nine digits make 36 bits, which with the terminator fit in EV_BUFSIZE.
    if (i >= 9)
      return false;
    std::memcpy(out + o, nibbles[d], 4);
    o += 4;
  }
  out[o] = '\0';
  return true;
}

bool ev_isnamech(char c)
{
  return c == '*' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Only the first character of each name is tested; if either fails, both names are replaced by
// question marks. The value is printed as the raw bit string.
void ev_prtevt(const ev_event* e)
{
  if (!e->ter)
    std::printf("(? %" PRId32 " %s)", e->time, e->value);
  else if (ev_isnamech(e->ter->owner->name[0]) && ev_isnamech(e->ter->name[0]))
    std::printf("(%s.%s %" PRId32 " %s)", e->ter->owner->name, e->ter->name, e->time, e->value);
  else
    std::printf("(?.? %" PRId32 " %s)", e->time, e->value);
}

void ev_prtlist(void)
{
  queue_all_held();
  if (ev_all.pending == 0) {
    std::printf("NULL ");
    return;
  }
  each_event([](const ev_event* e) {
    ev_prtevt(e);
    std::printf(" ");
  });
}

void ev_cancel1(void)
{
  queue_all_held();
  if (ev_all.pending < 2)
    return;
  int64_t time;
  ev_queue* q = first_queue(&time);
  ev_event* h = q->head;
  ev_event* prev = h;
  for (ev_event* p = h->next; p; prev = p, p = p->next) {
    bool opposite = (h->value[0] == '0' && p->value[0] == '1') || (h->value[0] == '1' && p->value[0] == '0');
    if (p->ter == h->ter && opposite) {
      prev->next = p->next;
      if (q->tail == p)
        q->tail = prev;
      ev_delevt(p);
      q->head = h->next;
      ev_delevt(h);
      ev_all.pending -= 2;
      drop_if_empty(q, time);
      return;
    }
  }
}

void ev_cancel(void)
{
  auto head = [] {
    int64_t time;
    ev_queue* q = first_queue(&time);
    return q ? q->head : nullptr;
  };
  ev_event* before;
  do {
    before = head();
    ev_cancel1();
  } while (head() != before);
}
