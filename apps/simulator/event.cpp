// The event list, event records, value conversions and trace line formats.
#include "event.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

#include "models.h"

namespace {

// The list and its index: for each pending time, the last event of that time.
// The index's first entry is always the head's time.
struct event_list {
  ev_event* head = nullptr;
  std::map<int32_t, ev_event*> last;
  // The entry that the latest insertion used, so that a run of insertions at
  // one time finds it without a search.
  std::map<int32_t, ev_event*>::iterator hint = last.end();
  // Chained through next.
  ev_event* spare = nullptr;  // freed records, reused before malloc
};

event_list evl;

[[noreturn]] void ev_nomem()
{
  std::printf("メモリが足りません．(ev_genevt)\n");
  std::exit(1);
}

}  // namespace

// The hint must be reset along with the index, because clearing the map invalidates it. The spare
// records stay available for reuse.
void ev_init(void)
{
  evl.head = nullptr;
  evl.last.clear();
  evl.hint = evl.last.end();
}

ev_event* ev_genevt(const char* value, int32_t time, cr_terminal* ter)
{
  ev_event* e = evl.spare;
  if (e) {
    evl.spare = e->next;
  } else {
    e = static_cast<ev_event*>(std::malloc(sizeof(ev_event)));
    if (!e)
      ev_nomem();
  }
  size_t n = std::strlen(value) + 1;
  // Up to 23 characters and the terminator fit in the record itself; longer values get their own
  // allocation.
  if (n <= sizeof e->small) {
    e->value = e->small;
  } else {
    e->value = static_cast<char*>(std::malloc(n));
    if (!e->value) {
      e->next = evl.spare;
      evl.spare = e;
      ev_nomem();
    }
  }
  std::memcpy(e->value, value, n);
  e->time = time;
  e->ter = ter;
  e->next = nullptr;
  return e;
}

// Finds the place through the index alone. With events at 5, 5 and 9, a new one at 7 gets a fresh
// entry, takes the second 5 from the entry before it and is linked behind that; a further 7 goes
// behind the first 7.
void ev_addevt(ev_event* e)
{
  auto& last = evl.last;
  auto it = evl.hint;
  if (it == last.end() || it->first != e->time) {
    try {
      // An entry that already exists is left as it is; a new one holds null until the event is
      // linked.
      it = last.try_emplace(e->time, nullptr).first;
    } catch (const std::bad_alloc&) {
      ev_nomem();
    }
  }
  evl.hint = it;
  ev_event* behind = it->second;
  if (!behind && it != last.begin())
    behind = std::prev(it)->second;  // a new time: behind the latest earlier one
  if (behind) {
    e->next = behind->next;
    behind->next = e;
  } else {
    // No event of equal or earlier time is queued, so this one becomes the head.
    e->next = evl.head;
    evl.head = e;
  }
  it->second = e;
}

// The event taken out belongs to the caller, who hands it back with ev_delevt.
ev_event* ev_getevt(void)
{
  ev_event* e = evl.head;
  if (!e)
    return nullptr;
  evl.head = e->next;
  auto first = evl.last.begin();
  // The head is the last event of its time only if the first entry points to it. That entry must
  // then go, and the hint with it, or the next insertion would use an erased entry.
  if (first->second == e) {
    if (evl.hint == first)
      evl.hint = evl.last.end();
    evl.last.erase(first);
  }
  return e;
}

bool ev_isempty(void) { return evl.head == nullptr; }

void ev_delevt(ev_event* e)
{
  // A value outside the small buffer was allocated by ev_genevt and is freed here; the record
  // itself is kept for reuse.
  if (e->value != e->small)
    std::free(e->value);
  e->next = evl.spare;
  evl.spare = e;
}

static bool is_line(const char* v)
{
  return (v[0] == '0' || v[0] == '1' || v[0] == 'x' || v[0] == 'z') && v[1] == '\0';
}

// A bus is turned round before conversion: "0011" becomes "1100" and is written as "c". A
// one-character value passes through unchanged.
std::string ev_filform(const char* value)
{
  if (is_line(value))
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
  if (!evl.head) {
    std::printf("NULL ");
    return;
  }
  for (ev_event* e = evl.head; e; e = e->next) {
    ev_prtevt(e);
    std::printf(" ");
  }
}

// Unlinks an event from the list, keeping the index: the entry of its time
// moves to its predecessor when it was the last of that time.
static void ev_unlink(ev_event* prev, ev_event* e)
{
  if (prev)
    prev->next = e->next;
  else
    evl.head = e->next;
  auto it = evl.last.find(e->time);
  if (it != evl.last.end() && it->second == e) {
    // The predecessor takes over as last only if it has the same time; otherwise no event of that
    // time is left and the entry goes.
    if (prev && prev->time == e->time) {
      it->second = prev;
    } else {
      if (evl.hint == it)
        evl.hint = evl.last.end();
      evl.last.erase(it);
    }
  }
}

// Removes the head together with the first event of the same time and terminal that has the
// opposite value, judged by the first character. Values starting with x or z cancel nothing, and
// pairs that do not include the head are left alone.
void ev_cancel1(void)
{
  ev_event* h = evl.head;
  if (!h || !h->next)
    return;
  ev_event* prev = h;
  for (ev_event* p = h->next; p && p->time == h->time; prev = p, p = p->next) {
    bool opposite = (h->value[0] == '0' && p->value[0] == '1') || (h->value[0] == '1' && p->value[0] == '0');
    if (p->ter == h->ter && opposite) {
      // The later event goes first, while its predecessor, possibly the head itself, is still
      // linked. The head then has no predecessor.
      ev_unlink(prev, p);
      ev_delevt(p);
      ev_unlink(nullptr, h);
      ev_delevt(h);
      return;
    }
  }
}

// Repeats while a pair was removed, which shows as a changed head. For one terminal at one time, 0
// 1 1 0 loses its first two events, then the other two.
void ev_cancel(void)
{
  ev_event* before;
  do {
    before = evl.head;
    ev_cancel1();
  } while (evl.head != before);
}
