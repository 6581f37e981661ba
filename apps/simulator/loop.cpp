// The event loop and the delivery of an event along its signal.
//
// sndevt is the delivery in its plain form, one evaluator call a receiver.
// runsim delivers the same events in the same order, but from a private
// picture of the circuit made when it starts: every signal's terminals in
// one array, and the stored first characters and delays of the gates and
// the _dffr flip-flops packed by element, so that they are evaluated without
// reaching the circuit records. While the loop runs, the packed characters
// are the authoritative ones; they go back into the terminals' value strings
// when it ends. Every other element is evaluated as sndevt does.
#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim.h"

namespace {

// The event as its receiver u is given it; the evaluators never write an
// event's value, so the copies share the delivered one's.
inline ev_event received(const ev_event& e, cr_terminal* u)
{
  ev_event copy = e;
  copy.ter = u;
  copy.tid = 0;
  copy.next = nullptr;
  return copy;
}

}  // namespace

void sndevt(ev_event* e)
{
  cr_terminal* d = e->ter;
  cr_signal* s = d->sig;
  if (!s)
    return;
  sim_terminal* x = simext(d);
  if (x->traced) {
    ev_outsig(sim.out, e);
    std::fputc('\n', sim.out);
    chkwrt(sim.out);
  }
  if (x->flag == 'y') {
    ev_outter(sim.out, e);
    std::fputc('\n', sim.out);
    chkwrt(sim.out);
  }
  for (cr_terminal* u = s->ters; u; u = u->signext) {
    if (u == d)
      continue;
    ev_event copy = received(*e, u);
    if (u->owner == sim.self) {
      ev_outter(sim.out, &copy);
      std::fputc('\n', sim.out);
      chkwrt(sim.out);
      val(u)[0] = e->value[0];
    }
    simext(u->owner->type)->fn(&copy);
  }
}

namespace {

// What a receiving terminal does with an event.
enum rkind : uint8_t {
  R_GATE,  // an input of a packed gate (or the output of a packed exclusive OR)
  R_PIN,   // a pin of the circuit: a trace line and its first character
  R_NONE,  // a constant's terminal: ignored
  R_EVAL,  // any other: its element's evaluator
  R_DFF,   // an input of a packed _dffr
};

enum gop : uint8_t { G_AND, G_NAND, G_OR, G_NOR, G_XOR, G_NOT };

// A receiving terminal in four bytes: its kind, its gate's number and
// 0-based position there for R_GATE and R_DFF, else its terminal number.
struct receiver {
  uint32_t word;
  uint8_t kind() const { return word & 7; }
  uint32_t pos() const { return (word >> 3) & 7; }
  uint32_t slot() const { return word >> 6; }
};

inline receiver make_receiver(uint8_t kind, uint32_t slot, uint32_t pos) { return {slot << 6 | pos << 3 | kind}; }

// A terminal as a driver: its receivers are fan[fan0, fan1) but fan[self].
struct driver {
  uint32_t fan0, fan1, self;
  uint8_t flags;
};

// Where the texts that open its trace lines are in names.
struct driver_names {
  uint32_t signame;  // "signal "
  uint32_t tername;  // "element.terminal "
  uint32_t siglen, terlen;
};

enum : uint8_t { D_WIRED = 1, D_SIGLINE = 2, D_TERLINE = 4 };

// A packed gate's state, eight bytes so that the gates of a large circuit
// stay in the nearest cache; what an output change needs is in gate_out.
struct gate {
  char v[5];     // the inputs' stored first characters, '0' for absent ones,
                 // and the output's at OUT
  uint8_t row;   // the gate's row in the result table: op * 5 + inputs
  uint8_t sum;   // the inputs' classes added up (see classes)
  uint8_t and2;  // _and2: the input's delay adds to the output's
  uint8_t op() const { return row / 5; }
  int n() const { return row % 5; }
};

enum { OUT = 4 };

// Trace line texts are copied this many bytes at a time.
enum { COPY = 32 };

struct gate_out {
  cr_terminal* ter;  // the output
  uint32_t out;      // its terminal number
  int32_t d0, d1, dx;  // dx for a result other than '0' and '1'
  int32_t in[2][2];    // _and2: d0 and d1 of its two inputs
};

// A packed _dffr (D, Q, Q inverted, reset, clock by position): its stored
// first characters, and what a change of Q queues.
struct dff {
  char v[5];
  cr_terminal* ter[2];  // Q, Q inverted
  uint32_t out[2];
  int32_t d[2][3];  // their delays for '0', '1' and any other value
};

namespace dffr { constexpr int D = 0, Q = 1, QN = 2, R = 3, CK = 4; }

struct engine {
  std::vector<cr_terminal*> ters;  // by number - 1
  std::vector<driver> drivers;
  std::vector<driver_names> labels;  // by number - 1
  std::vector<receiver> fan;
  std::vector<gate> gates;
  std::vector<gate_out> outs;  // by gate
  std::vector<dff> dffs;
  std::string names;  // the texts that open trace lines, each with its blank
};

struct gatefn {
  sim_eval fn;
  uint8_t n, op;
};

const gatefn gatefns[] = {
    {simand2, 2, G_AND},  {simand3, 3, G_AND},   {simand4, 4, G_AND},   {simnand2, 2, G_NAND},
    {simnand3, 3, G_NAND}, {simnand4, 4, G_NAND}, {simor2, 2, G_OR},     {simor3, 3, G_OR},
    {simor4, 4, G_OR},     {simnor2, 2, G_NOR},   {simnor3, 3, G_NOR},   {simnor4, 4, G_NOR},
    {simexor2, 2, G_XOR},  {simexor3, 3, G_XOR},  {simexor4, 4, G_XOR},  {simnot, 1, G_NOT},
};

const gatefn* find_gate(sim_eval fn)
{
  for (const gatefn& g : gatefns)
    if (g.fn == fn)
      return &g;
  return nullptr;
}

inline int32_t delay(int32_t d0, int32_t d1, char c)
{
  if (c == '0')
    return d0;
  if (c == '1')
    return d1;
  return d0 > d1 ? d0 : d1;
}

uint32_t add_name(std::string& names, const char* a, const char* b)
{
  uint32_t at = static_cast<uint32_t>(names.size());
  names += a;
  if (b) {
    names += '.';
    names += b;
  }
  names += ' ';
  names += '\0';
  return at;
}

// Per character: 1 for '1', 16 for a character that is none of '0', '1',
// 'x' and 'z' (and that the rules may pass through). A gate keeps the sum
// over its inputs: the number of them at '1', and in the high bits how many
// need the exact rules.
struct char_classes {
  uint8_t c[256];
  constexpr char_classes() : c()
  {
    for (int i = 0; i < 256; i++)
      c[i] = 16;
    c['0'] = c['x'] = c['z'] = 0;
    c['1'] = 1;
  }
};
constexpr char_classes classes;

// Numbers the circuit's terminals and makes the loop's picture of it; false
// when a signal holds a terminal outside the circuit's elements, which the
// plain delivery then handles.
bool build(engine& g)
{
  for (cr_element* e = sim.circuit->eles; e; e = e->next)
    for (cr_terminal* t = e->ters; t; t = t->next) {
      g.ters.push_back(t);
      simext(t)->id = static_cast<uint32_t>(g.ters.size());
    }
  const size_t n = g.ters.size();
  if (n >= (1u << 26))
    return false;
  g.drivers.assign(n, driver{0, 0, 0, 0});
  g.labels.assign(n, driver_names{0, 0, 0, 0});
  // The packed gates, and each terminal's gate and position in it.
  std::vector<uint32_t> gate_of(n, UINT32_MAX);
  std::vector<uint8_t> pos_of(n, 0);
  for (cr_element* e = sim.circuit->eles; e; e = e->next) {
    const gatefn* f = e == sim.self ? nullptr : find_gate(simext(e->type)->fn);
    if (!f)
      continue;
    int count = 0;
    for (cr_terminal* t = e->ters; t; t = t->next)
      count++;
    if (count != f->n + 1)
      continue;
    gate k{};
    gate_out o{};
    k.row = static_cast<uint8_t>(f->op * 5 + f->n);
    for (char& c : k.v)
      c = '0';
    k.and2 = f->fn == simand2;
    int p = 0;
    for (cr_terminal* t = e->ters; t; t = t->next, p++) {
      const int at = p == f->n ? OUT : p;
      k.v[at] = val(t)[0];
      gate_of[simext(t)->id - 1] = static_cast<uint32_t>(g.gates.size());
      pos_of[simext(t)->id - 1] = static_cast<uint8_t>(at);
      if (p == f->n) {
        o.ter = t;
        o.out = simext(t)->id;
      }
    }
    const sim_delay* out = dlyat(e->type, f->n + 1);
    o.d0 = out->d0;
    o.d1 = out->d1;
    o.dx = std::max(out->d0, out->d1);
    if (k.and2)
      for (int i = 0; i < 2; i++) {
        const sim_delay* d = dlyat(e->type, i + 1);
        o.in[i][0] = d->d0;
        o.in[i][1] = d->d1;
      }
    for (int i = 0; i < 4; i++)
      k.sum = static_cast<uint8_t>(k.sum + classes.c[static_cast<uint8_t>(k.v[i])]);
    g.gates.push_back(k);
    g.outs.push_back(o);
  }
  // The packed flip-flops, numbered apart from the gates.
  std::vector<uint32_t> dff_of(n, UINT32_MAX);
  for (cr_element* e = sim.circuit->eles; e; e = e->next) {
    if (e == sim.self || simext(e->type)->fn != simdffr)
      continue;
    int count = 0;
    for (cr_terminal* t = e->ters; t; t = t->next)
      count++;
    if (count != 5)
      continue;
    dff f{};
    int p = 0;
    for (cr_terminal* t = e->ters; t; t = t->next, p++) {
      f.v[p] = val(t)[0];
      dff_of[simext(t)->id - 1] = static_cast<uint32_t>(g.dffs.size());
      pos_of[simext(t)->id - 1] = static_cast<uint8_t>(p);
      if (p == dffr::Q || p == dffr::QN) {
        const sim_delay* d = dlyat(e->type, p + 1);
        f.ter[p - 1] = t;
        f.out[p - 1] = simext(t)->id;
        f.d[p - 1][0] = d->d0;
        f.d[p - 1][1] = d->d1;
        f.d[p - 1][2] = std::max(d->d0, d->d1);
      }
    }
    g.dffs.push_back(f);
  }
  // Each signal's terminals once, in list order, and its range for every
  // terminal on it.
  std::unordered_map<cr_signal*, std::pair<uint32_t, uint32_t>> ranges;
  std::unordered_map<cr_signal*, uint32_t> signames;
  std::vector<uint32_t> at_fan(n, 0);  // each terminal's place in fan
  for (size_t i = 0; i < n; i++) {
    cr_terminal* t = g.ters[i];
    sim_terminal* x = simext(t);
    driver& d = g.drivers[i];
    driver_names& l = g.labels[i];
    if (x->flag == 'y' || t->owner == sim.self) {
      l.tername = add_name(g.names, t->owner->name, t->name);
      l.terlen = static_cast<uint32_t>(g.names.size() - 1 - l.tername);
    }
    if (x->flag == 'y')
      d.flags |= D_TERLINE;
    cr_signal* s = t->sig;
    if (!s)
      continue;
    d.flags |= D_WIRED;
    if (x->traced) {
      d.flags |= D_SIGLINE;
      auto [it, fresh] = signames.try_emplace(s, 0);
      if (fresh)
        it->second = add_name(g.names, s->name, nullptr);
      l.signame = it->second;
      l.siglen = static_cast<uint32_t>(std::strlen(g.names.c_str() + l.signame));
    }
    auto [it, fresh] = ranges.try_emplace(s, 0, 0);
    if (fresh) {
      it->second.first = static_cast<uint32_t>(g.fan.size());
      for (cr_terminal* u = s->ters; u; u = u->signext) {
        uint32_t id = simext(u)->id;
        if (id == 0 || id > n || g.ters[id - 1] != u)
          return false;
        receiver r = make_receiver(R_EVAL, id, 0);
        sim_eval fn = simext(u->owner->type)->fn;
        if (u->owner == sim.self) {
          r = make_receiver(R_PIN, id, 0);
        } else if (fn == simcst || fn == simown) {
          r = make_receiver(R_NONE, id, 0);
        } else if (gate_of[id - 1] != UINT32_MAX) {
          const gate& k = g.gates[gate_of[id - 1]];
          // An event at a gate's output ends the run with the gate's message,
          // but an exclusive OR takes it like an input.
          if (pos_of[id - 1] != OUT || k.op() == G_XOR)
            r = make_receiver(R_GATE, gate_of[id - 1], pos_of[id - 1]);
        } else if (dff_of[id - 1] != UINT32_MAX) {
          // Q and Q inverted only print their message.
          if (pos_of[id - 1] != dffr::Q && pos_of[id - 1] != dffr::QN)
            r = make_receiver(R_DFF, dff_of[id - 1], pos_of[id - 1]);
        }
        at_fan[id - 1] = static_cast<uint32_t>(g.fan.size());
        g.fan.push_back(r);
      }
      it->second.second = static_cast<uint32_t>(g.fan.size());
    }
    d.fan0 = it->second.first;
    d.fan1 = it->second.second;
    d.self = at_fan[i];
  }
  g.names.append(COPY, '\0');  // room for the copies of the last texts
  return true;
}

// The packed characters back into the terminals' value strings.
void unpack(engine& g)
{
  for (const dff& f : g.dffs) {
    cr_terminal* t = f.ter[0]->owner->ters;
    for (int p = 0; p < 5; p++, t = t->next)
      val(t)[0] = f.v[p];
  }
  for (size_t i = 0; i < g.gates.size(); i++) {
    const gate& k = g.gates[i];
    cr_terminal* t = g.ters[g.outs[i].out - 1]->owner->ters;
    for (int p = 0; p <= k.n(); p++, t = t->next)
      val(t)[0] = k.v[p == k.n() ? OUT : p];
  }
}

// Trace lines gather here and go to the trace file in blocks. Whatever else
// writes to it (the evaluators, the plain delivery), the run's end and any
// exit on the way come after a flush.
struct trace_buffer {
  enum { SIZE = 16384, LINE = 256 };
  char b[SIZE];
  size_t n = 0;
};
trace_buffer tbuf;

void write_trace()
{
  if (tbuf.n && sim.out) {
    fwrite_unlocked(tbuf.b, 1, tbuf.n, sim.out);
    tbuf.n = 0;
  }
}

// At an exit the lines go out unchecked: a failure there is the exit's own
// business, and an exit from an exit handler would be undefined.
void flush_trace()
{
  write_trace();
  chkwrt(sim.out);
}

// "00" to "99".
constexpr struct digit_pairs {
  char d[100][2];
  constexpr digit_pairs() : d()
  {
    for (int i = 0; i < 100; i++) {
      d[i][0] = static_cast<char>('0' + i / 10);
      d[i][1] = static_cast<char>('0' + i % 10);
    }
  }
} pairs;

// The decimal text of the time of the trace line written last, as lines
// come in runs of one time; its 12 bytes are copied whole.
struct time_text {
  bool set = false;
  int32_t time = 0;
  size_t n = 0;
  char s[12] = {};
};
time_text last_time;

inline const time_text& time_of(int32_t time)
{
  time_text& tt = last_time;
  if (tt.set && tt.time == time)
    return tt;
  // At most 11 characters, ending at digits + 12; two digits a step.
  char digits[24] = {};
  char* const last = digits + 12;
  char* d = last;
  uint32_t u = time < 0 ? 0u - static_cast<uint32_t>(time) : static_cast<uint32_t>(time);
  while (u >= 100) {
    d -= 2;
    std::memcpy(d, pairs.d[u % 100], 2);
    u /= 100;
  }
  if (u >= 10) {
    d -= 2;
    std::memcpy(d, pairs.d[u], 2);
  } else {
    *--d = static_cast<char>('0' + u);
  }
  if (time < 0)
    *--d = '-';
  std::memcpy(tt.s, d, sizeof tt.s);
  tt.n = static_cast<size_t>(last - d);
  tt.time = time;
  tt.set = true;
  return tt;
}

// "text time value\n" with the value's vn bytes; text has n bytes and the
// bytes behind it are readable up to COPY.
inline void put_line(const char* text, size_t n, const ev_event* e, const char* v, size_t vn)
{
  if (n + vn + 14 > trace_buffer::LINE) {
    flush_trace();
    std::fputs(text, sim.out);
    std::fprintf(sim.out, "%" PRId32 " %s\n", e->time, v);
    chkwrt(sim.out);
    return;
  }
  if (tbuf.n + trace_buffer::LINE > trace_buffer::SIZE)
    flush_trace();
  char* line = tbuf.b + tbuf.n;
  if (n <= COPY)
    std::memcpy(line, text, COPY);  // a fixed size is copied inline
  else
    std::memcpy(line, text, n);
  const time_text& tt = time_of(e->time);
  size_t at = n;
  std::memcpy(line + at, tt.s, sizeof tt.s);
  at += tt.n;
  line[at++] = ' ';
  if (vn == 1)
    line[at] = v[0];
  else
    std::memcpy(line + at, v, vn);
  at += vn;
  line[at++] = '\n';
  tbuf.n += at;
}

[[gnu::noinline]] void put_bus(const char* text, size_t n, const ev_event* e)
{
  const std::string bus = ev_filform(e->value);
  put_line(text, n, e, bus.c_str(), bus.size());
}

// "text time value\n", the value in its file form.
inline void trace(const char* text, size_t n, const ev_event* e)
{
  if (ev_isline(e->value))
    put_line(text, n, e, e->value, 1);
  else
    put_bus(text, n, e);
}

// The gate's result by the exact rules of the one-character logic.
char slow_fold(const gate& k)
{
  char v = k.v[0];
  switch (k.op()) {
    case G_NOT:
      return lognot(v);
    case G_AND:
    case G_NAND:
      for (int i = 1; i < k.n(); i++)
        v = logand(v, k.v[i]);
      return k.op() == G_NAND ? lognot(v) : v;
    case G_OR:
    case G_NOR:
      for (int i = 1; i < k.n(); i++)
        v = logor(v, k.v[i]);
      return k.op() == G_NOR ? lognot(v) : v;
    default:
      for (int i = 1; i < k.n(); i++)
        v = logxor(v, k.v[i]);
      return v;
  }
}


// The result of each operation from the number of inputs at '1' when all
// are '0', '1', 'x' or 'z' (which read as '0'): [op * 5 + inputs][ones].
struct results {
  char r[30][5];
  constexpr results() : r()
  {
    for (int n = 1; n <= 4; n++)
      for (int ones = 0; ones <= n; ones++) {
        bool all = ones == n, any = ones > 0, odd = ones % 2 == 1;
        r[G_AND * 5 + n][ones] = all ? '1' : '0';
        r[G_NAND * 5 + n][ones] = all ? '0' : '1';
        r[G_OR * 5 + n][ones] = any ? '1' : '0';
        r[G_NOR * 5 + n][ones] = any ? '0' : '1';
        r[G_XOR * 5 + n][ones] = odd ? '1' : '0';
        r[G_NOT * 5 + n][ones] = any ? '0' : '1';
      }
  }
};
constexpr results table;

inline char fold(const gate& k)
{
  if (k.sum & 0xf0)
    return slow_fold(k);
  return table.r[k.row][k.sum];
}

void deliver(engine& g, ev_event* e, uint32_t tid)
{
  const driver& d = g.drivers[tid - 1];
  if (!(d.flags & D_WIRED))
    return;
  if (d.flags & D_SIGLINE)
    trace(g.names.c_str() + g.labels[tid - 1].signame, g.labels[tid - 1].siglen, e);
  if (d.flags & D_TERLINE)
    trace(g.names.c_str() + g.labels[tid - 1].tername, g.labels[tid - 1].terlen, e);
  // Locals throughout: the characters written below could alias anything
  // reached through the engine.
  const char c = e->value[0];
  const int32_t t = e->time;
  const receiver* fan = g.fan.data();
  gate* gates = g.gates.data();
  const gate_out* outs = g.outs.data();
  dff* dffs = g.dffs.data();
  const uint32_t end = d.fan1, self = d.self;
  for (uint32_t i = d.fan0; i < end; i++) {
    if (i == self)
      continue;
    const receiver r = fan[i];
    switch (r.kind()) {
      case R_GATE: {
        const uint32_t pos = r.pos();
        // In place, a byte at a time: a copy of the whole gate read back
        // after a byte of it was written would stall.
        gate& k = gates[r.slot()];
        if (pos != OUT)
          k.sum = static_cast<uint8_t>(k.sum + classes.c[static_cast<uint8_t>(c)] -
                                       classes.c[static_cast<uint8_t>(k.v[pos])]);
        k.v[pos] = c;
        const char res = fold(k);
        if (res == k.v[OUT])
          break;
        k.v[OUT] = res;
        const gate_out& o = outs[r.slot()];
        int32_t dl = res == '0' ? o.d0 : res == '1' ? o.d1 : o.dx;
        if (k.and2 && pos < 2)
          dl = static_cast<int32_t>(static_cast<int64_t>(dl) + delay(o.in[pos][0], o.in[pos][1], c));
        const int32_t at = static_cast<int32_t>(static_cast<uint32_t>(t) + static_cast<uint32_t>(dl));
        ev_addevt(ev_genbit(res, at, o.ter, o.out));
        break;
      }
      case R_DFF: {
        // The rules of the flip-flop models: only the clock's rising to '1'
        // and the reset's falling to '0' evaluate; Q inverted is queued
        // without comparing.
        dff& f = dffs[r.slot()];
        const uint32_t pos = r.pos();
        f.v[pos] = c;
        if (!((pos == dffr::CK && c == '1') || (pos == dffr::R && c == '0')))
          break;
        const char data = f.v[dffr::D];
        const char nq = lognot(f.v[dffr::R]) == '1' ? '0' : data == '0' || data == '1' ? data : 'x';
        if (nq == f.v[dffr::Q])
          break;
        const char nqn = lognot(nq);
        f.v[dffr::Q] = nq;
        f.v[dffr::QN] = nqn;
        auto at = [t](const int32_t* d, char v) {
          int32_t dl = v == '0' ? d[0] : v == '1' ? d[1] : d[2];
          return static_cast<int32_t>(static_cast<uint32_t>(t) + static_cast<uint32_t>(dl));
        };
        ev_addevt(ev_genbit(nq, at(f.d[0], nq), f.ter[0], f.out[0]));
        ev_addevt(ev_genbit(nqn, at(f.d[1], nqn), f.ter[1], f.out[1]));
        break;
      }
      case R_NONE:
        break;
      case R_PIN: {
        cr_terminal* u = g.ters[r.slot() - 1];
        trace(g.names.c_str() + g.labels[r.slot() - 1].tername, g.labels[r.slot() - 1].terlen, e);
        val(u)[0] = c;
        if (simext(u->owner->type)->fn == simown)
          break;
        [[fallthrough]];
      }
      default: {
        cr_terminal* u = g.ters[r.slot() - 1];
        ev_event copy = received(*e, u);
        flush_trace();
        simext(u->owner->type)->fn(&copy);
        break;
      }
    }
  }
}

}  // namespace

int32_t runsim(void)
{
  engine g;
  bool packed;
  try {
    packed = sim.circuit && build(g);
  } catch (const std::bad_alloc&) {
    std::printf("メモリが足りません．(qorrun)\n");
    std::exit(1);
  }
  if (!packed)
    g = engine();
  static bool flush_at_exit = false;
  if (!flush_at_exit && std::atexit(write_trace) == 0)
    flush_at_exit = true;
  // Events at zero or negative delay may circle for ever without passing the
  // stop time; past this many without reaching a later time the run stops as
  // if it had reached its stop time. Events that a negative delay puts behind
  // the latest time count to that time, so that a loop swinging between two
  // times is caught like one at a single time.
  const uint64_t bound = std::max<uint64_t>(1000000, 100ull * sim.terminals);
  uint32_t count = 0;
  uint64_t at_once = 0;
  int32_t latest = 0;
  while (ev_event* e = ev_getevt()) {
    count++;
    if (count == 1 || e->time > latest) {
      latest = e->time;
      at_once = 0;
    }
    bool stop = e->time > sim.stoptime;
    if (stop || ++at_once > bound) {
      flush_trace();
      std::printf("時間 %" PRId32 " で強制終了しました．\n", stop ? sim.stoptime : e->time);
      std::printf("回路が発振しているか，回路の中に長い遅延パスがあります．\n");
      break;
    }
    // The loop's own events carry their terminal's number; the others' is
    // looked up.
    uint32_t tid = e->tid;
    if (!tid && packed && e->ter) {
      tid = simext(e->ter)->id;
      if (tid == 0 || tid > g.ters.size() || g.ters[tid - 1] != e->ter)
        tid = 0;
    }
    // The next events of this time are still linked behind this one: start
    // fetching what their deliveries read first, the signal of the next one
    // (its driver was fetched one round ago) and the driver of the one after.
    if (packed && e->next && e->next->tid) {
      const ev_event* n1 = e->next;
      __builtin_prefetch(g.fan.data() + g.drivers[n1->tid - 1].fan0);
      if (n1->next && n1->next->tid)
        __builtin_prefetch(g.drivers.data() + (n1->next->tid - 1));
    }
    if (tid) {
      deliver(g, e, tid);
    } else {
      flush_trace();
      sndevt(e);
    }
    ev_delevt(e);
  }
  // The whole trace reaches the file before the run is reported.
  write_trace();
  if (sim.out)
    std::fflush(sim.out);
  chkwrt(sim.out);
  if (packed)
    unpack(g);
  ev_untag();  // the numbers mean nothing to a later run
  return static_cast<int32_t>(count);
}
