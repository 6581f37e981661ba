// The event module: the one time-ordered list of pending events, event
// records, value strings between bit strings and hexadecimal, and the two
// trace line formats.
//
// ev_addevt puts an event behind every queued event of equal or earlier time,
// so events scheduled for one time are delivered in the order they were
// scheduled. The list is kept as one queue of events a pending time: a ring
// of queues for the times from the earliest one on (where nearly every event
// a model makes lands) and, for the times outside it, an array in rising
// order (where a pattern file's times land) with an ordered index for the
// few that come out of order, so that neither adding nor taking walks
// anything. The events of the input pattern, queued before any other, wait
// in a few bytes each until the ring comes near their times. Adding, taking
// and the event records are inline: the event loop does little else.
//
// Value strings: "0", "1", "x", "z" for one line; a bus is a string of bit
// characters, least significant bit first, written in files as lower-case
// hexadecimal, most significant digit first (at most 9 digits, 36 bits).
#ifndef QOR_SIMULATOR_EVENT_H
#define QOR_SIMULATOR_EVENT_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "circuit.h"

struct ev_event {
  char* value;  // the event's own copy (points into small when it fits)
  int32_t time;
  uint32_t tid;      // the event loop's number of ter, 0 when not known
  cr_terminal* ter;  // driving terminal, or the receiver in delivery copies
  ev_event* next;
  char small[24];
};

// Buffers of the conversions: 36 bits and a terminator, with room to spare.
enum { EV_BUFSIZE = 40 };

// --- the list's private parts, used by the inline operations below --------
struct ev_queue {
  ev_event* head;
  ev_event* tail;
};

// Memory for large arrays: blocks of a megabyte or more are backed by large
// pages where the system has them, which spares a fault on every small page
// of the events a pattern file queues before the run. Null when out of
// memory; std::free frees it.
void* ev_bigmem(size_t bytes);

template <class T>
struct ev_bigalloc {
  using value_type = T;
  ev_bigalloc() = default;
  template <class U>
  ev_bigalloc(const ev_bigalloc<U>&) {}
  T* allocate(size_t n)
  {
    void* p = n <= SIZE_MAX / sizeof(T) ? ev_bigmem(n * sizeof(T)) : nullptr;
    if (!p)
      throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  bool operator==(const ev_bigalloc&) const { return true; }
};

// A pattern event held until the ring comes near its time: the value is its
// one character below 256, else 256 + its offset in the pool.
struct ev_patev {
  int32_t time;
  uint32_t ter;  // its terminal in ters
  uint32_t value;
};

// Held events in the order they came, cut into runs of rising times.
struct ev_patrun {
  std::vector<ev_patev> evs;
  size_t next = 0;  // the first one not yet queued
};

// The events a pattern file queues before anything else, twelve bytes each
// instead of a record. They are older than every queued event, so the
// events of a time go in front of that time's queue when the ring comes to
// cover it; until then every one of them lies beyond the ring, like a far
// time.
struct ev_patlist {
  std::vector<ev_patrun> runs;
  std::vector<uint32_t> live;  // the runs not used up, in order, once sealed
  bool sealed = false;         // taking no more
  std::vector<cr_terminal*> ters;
  std::vector<char> pool;
  // The run being added to, of the terminal last in ters, for the inline
  // ev_addpat; null when the next event starts another.
  std::vector<ev_patev>* open = nullptr;
};

// A pending time outside the ring and its queue.
struct ev_farq {
  int32_t time;
  ev_queue q;
};

struct ev_list {
  enum { RING = 1024 };  // a power of two
  int64_t base = 0;      // the ring holds the times base .. base + RING - 1
  int64_t farmin = INT64_MAX;  // the earliest time outside the ring, held pattern
                               // events' too, or INT64_MAX
  int64_t patmin = INT64_MAX;  // the earliest held pattern event's time, or INT64_MAX
  uint64_t pending = 0;        // the events in queues
  ev_queue ring[RING] = {};
  uint64_t used[RING / 64] = {};  // the ring's queues that hold events
  // Every other pending time is in run or in tree, never in both. Times
  // mostly come in rising runs (a pattern's pins one after the other), and
  // those are kept in run, rising from run[first] on; a new time below
  // run's last goes to tree.
  std::vector<ev_farq, ev_bigalloc<ev_farq>> run;
  size_t first = 0;
  size_t hint = 0;  // run's entry used last
  std::map<int32_t, ev_queue> tree;
  ev_patlist pat;
  ev_event* spare = nullptr;  // freed records, reused before malloc
};

extern ev_list ev_all;

[[noreturn]] void ev_nomem(void);
// A record from the newest block (a new one when it is used up), for when
// the list of freed records is empty; its link is null.
ev_event* ev_morerec(void);
void ev_addfar(ev_event* e);
ev_event* ev_getnext(void);
// Queues the held pattern events of the times below base + RING.
void ev_patdue(void);
// ------------------------------------------------------------------------------

void ev_init(void);
// A new unqueued event with a copy of value; out of memory:
// "メモリが足りません．(ev_genevt)", exit status 1.
ev_event* ev_genevt(const char* value, int32_t time, cr_terminal* ter);

// Queues an event of the input pattern, as ev_addevt(ev_genevt(...)) does;
// while nothing else was queued it is held in a few bytes until the run
// comes near its time.
void ev_addpat_any(cr_terminal* ter, const char* value, int32_t time);
inline void ev_addpat(cr_terminal* ter, const char* value, int32_t time)
{
  // Mostly one more one-line value of the pin before, no earlier in time.
  ev_patlist& p = ev_all.pat;
  std::vector<ev_patev>* run = p.open;
  if (run && ter == p.ters.back() && time >= run->back().time && value[0] && !value[1] &&
      run->size() < run->capacity() && ev_all.pending == 0) {
    run->push_back(ev_patev{time, static_cast<uint32_t>(p.ters.size() - 1), static_cast<uint8_t>(value[0])});
    return;
  }
  ev_addpat_any(ter, value, time);
}
// Tells that the next n pattern events are one pin's, with rising times as
// a rule.
void ev_patpin(size_t n);

// The same for a one-character value, with the loop's number of ter.
inline ev_event* ev_genbit(char value, int32_t time, cr_terminal* ter, uint32_t tid)
{
  ev_event* e = ev_all.spare ? ev_all.spare : ev_morerec();
  ev_all.spare = e->next;
  e->small[0] = value;
  e->small[1] = '\0';
  e->value = e->small;
  e->time = time;
  e->tid = tid;
  e->ter = ter;
  e->next = nullptr;
  return e;
}

inline void ev_addevt(ev_event* e)
{
  ev_list& l = ev_all;
  e->next = nullptr;
  if (l.pending == 0) {
    l.base = e->time;
    if (l.patmin != INT64_MAX)
      ev_patdue();
  }
  const int64_t off = static_cast<int64_t>(e->time) - l.base;
  if (off >= 0 && off < ev_list::RING) {
    const uint32_t k = static_cast<uint32_t>(e->time) & (ev_list::RING - 1);
    ev_queue& q = l.ring[k];
    if (q.head) {
      q.tail->next = e;
    } else {
      q.head = e;
      l.used[k / 64] |= uint64_t{1} << (k % 64);
    }
    q.tail = e;
  } else {
    ev_addfar(e);
  }
  l.pending++;
}

// Unlinks and returns the earliest event, or null. Its link is left as it
// was: the event of the same time behind it, still queued, or null.
inline ev_event* ev_getevt(void)
{
  ev_list& l = ev_all;
  const uint32_t k = static_cast<uint32_t>(l.base) & (ev_list::RING - 1);
  ev_queue& q = l.ring[k];
  if (!q.head || l.farmin < l.base)
    return ev_getnext();
  ev_event* e = q.head;
  q.head = e->next;
  if (!q.head)
    l.used[k / 64] &= ~(uint64_t{1} << (k % 64));
  l.pending--;
  return e;
}

// Clears the event loop's terminal numbers in every queued event.
void ev_untag(void);
inline bool ev_isempty(void) { return ev_all.pending == 0 && ev_all.patmin == INT64_MAX; }

inline void ev_delevt(ev_event* e)
{
  if (e->value != e->small)
    std::free(e->value);
  e->next = ev_all.spare;
  ev_all.spare = e;
}

// "%s.%s %ld %s" (element.terminal time value), no line end.
void ev_outter(FILE* fp, const ev_event* e);
// "%s %ld %s" (signal time value), no line end.
void ev_outsig(FILE* fp, const ev_event* e);
// A one-line value: exactly "0", "1", "x" or "z".
inline bool ev_isline(const char* v)
{
  return (v[0] == '0' || v[0] == '1' || v[0] == 'x' || v[0] == 'z') && v[1] == '\0';
}
// The file form of a value: "0", "1", "x", "z" as they are, a bus reversed
// and in hexadecimal.
std::string ev_filform(const char* value);

// Bits (most significant first) to hexadecimal; out holds
// (strlen(bits) + 3) / 4 + 1 bytes (EV_BUFSIZE for up to 36 bits).
void ev_bin2hex(const char* bits, char* out);
bool ev_nibeq(const char* group, const char* pattern);
// Hexadecimal to bits, most significant first; out holds EV_BUFSIZE bytes.
// Returns false, leaving out unspecified, for a character outside 0-9, a-f
// or for more than 9 digits.
bool ev_hex2bin(const char* hex, char* out);

void ev_prtevt(const ev_event* e);
bool ev_isnamech(char c);
void ev_prtlist(void);
void ev_cancel1(void);
void ev_cancel(void);

#endif
