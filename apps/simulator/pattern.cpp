// The input pattern file: waveforms of the circuit's pins and the first
// contents of memory elements.
//
// At the top level the file is read a character at a time: 'a' and 'm' open
// a record, 'e' or the end of the file ends the file, everything else is
// passed over. Inside a record words are read.
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "names.h"
#include "sim.h"
#include "text.h"

namespace {

enum { NAME_WORD = 19, VALUE_WORD = 39, MEM_WORD = 9 };

[[noreturn]] void bad_record()
{
  tx_err("入力パターンファイルの記述が間違っている．\n");
  std::exit(1);
}

[[noreturn]] void bad_pair()
{
  tx_err("入力パターンファイルの記述（時間，信号値）が間違っている．\n");
  std::exit(1);
}

[[noreturn]] void bad_memory(const char* line, const char* word)
{
  tx_err(line, word);
  tx_err("正しい書き方は以下のとおり．\n");
  tx_err("m mem <素子名> <番地1> <値1> ... <番地n> <値n> z\n");
  std::exit(1);
}

[[noreturn]] void bad_memory() { bad_memory("%s", "メモリデータの記述が間違っている．\n"); }

// A hexadecimal word as a bit string, least significant bit first.
bool hexbits(const char* hex, char* out)
{
  if (!ev_hex2bin(hex, out))
    return false;
  size_t n = std::strlen(out);
  for (size_t i = 0; i < n / 2; i++) {
    char c = out[i];
    out[i] = out[n - 1 - i];
    out[n - 1 - i] = c;
  }
  return true;
}

// A blank that ends a word and is read as it is (every one but CR).
inline bool plain_blank(char c) { return tx_blank(static_cast<unsigned char>(c)) && tx_asis(static_cast<unsigned char>(c)); }

// The decimal digits that open the eight bytes at p, up to eight of them:
// their value goes to *value and their count is returned. Eight bytes at a
// time: a byte is a digit when its high half is 3 and adding 6 leaves it so
// (a carry out of a byte only comes from a byte that is no digit, after the
// digits counted).
inline int eight_digits(const char* p, uint32_t* value)
{
  uint64_t w;
  std::memcpy(&w, p, 8);
  const uint64_t high = 0xF0F0F0F0F0F0F0F0u, threes = 0x3030303030303030u;
  const uint64_t other = ((w & high) ^ threes) | (((w + 0x0606060606060606u) & high) ^ threes);
  const int n = other ? __builtin_ctzll(other) / 8 : 8;
  if (n == 0)
    return 0;
  // The digits moved to the top, "0"s below them, then folded in pairs.
  uint64_t v = n == 8 ? w : w << (8 * (8 - n)) | threes >> (8 * n);
  v -= threes;
  v = v * 10 + (v >> 8);
  v = ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
       ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >> 32;
  *value = static_cast<uint32_t>(v);
  return n;
}

// A pair in the form nearly every pattern line has, taken straight from the
// bytes read ahead, [p, end): a time of one to nine plain digits and a
// one-line value, each ending at a blank other than CR. It reads as the two
// words would, the blank behind the value left for the next read: returns
// where that blank is, or null for anything else (a pair running past end
// too), which is left to the words.
const char* quick_pair(const char* p, const char* end, int32_t* time, char* value)
{
  while (p < end && plain_blank(*p))
    p++;
  const char* const digits = p;
  uint32_t t = 0;
  if (end - p >= 9) {
    p += eight_digits(p, &t);
    unsigned d;
    if (p - digits == 8 && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
      t = t * 10 + d;
      p++;
    }
  } else {
    const char* const most = end - p > 9 ? p + 9 : end;
    for (unsigned d; p < most && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; p++)
      t = t * 10 + d;
  }
  if (p == digits || p >= end || !plain_blank(*p))
    return nullptr;
  while (p < end && plain_blank(*p))
    p++;
  if (end - p < 2 || !(*p == '0' || *p == '1' || *p == 'x' || *p == 'z') || !plain_blank(p[1]))
    return nullptr;
  *time = static_cast<int32_t>(t);
  *value = *p;
  return p + 1;
}

void inpter(FILE* fp)
{
  char name[NAME_WORD + 1], count[NAME_WORD + 1];
  int64_t n;
  if (tx_word(fp, name, NAME_WORD) <= 0 || tx_word(fp, count, NAME_WORD) <= 0 ||
      !decimal(count, INT16_MIN, INT16_MAX, &n))
    bad_record();
  cr_terminal* pin = sim.self ? findter(sim.self, name) : nullptr;
  if (!pin) {
    tx_err("入力パターンファイルにおいて，端子名 %s が間違っている．\n", name);
    std::exit(1);
  }
  char time[NAME_WORD + 1], word[VALUE_WORD + 1];
  char bits[EV_BUFSIZE];
  if (n > 0)
    ev_patpin(static_cast<size_t>(n));
  // The bytes read ahead, from at to end, while pairs are taken from there.
  const char* at = nullptr;
  const char* end = nullptr;
  for (int64_t i = 0; i < n; i++) {
    int64_t t;
    int32_t quick;
    if (!at)
      end = tx_buffered(fp, &at);
    if (const char* next = at ? quick_pair(at, end, &quick, word) : nullptr) {
      at = next;
      word[1] = '\0';
      t = quick;
    } else {
      if (at)
        tx_consume(fp, at);
      at = nullptr;
      if (tx_word(fp, time, NAME_WORD) <= 0 || tx_word(fp, word, VALUE_WORD) <= 0 ||
          !decimal(time, INT32_MIN, INT32_MAX, &t))
        bad_pair();
    }
    const char* value = word;
    if (!ev_isline(word)) {
      if (!hexbits(word, bits))
        bad_pair();
      value = bits;
    }
    ev_addpat(pin, value, static_cast<int32_t>(t));
    val(pin)[0] = value[0];
    if (t > sim.maxtime)
      sim.maxtime = static_cast<int32_t>(t);
  }
  if (at)
    tx_consume(fp, at);
}

void inpdat(FILE* fp, cr_element* e)
{
  char addr[MEM_WORD + 1], value[MEM_WORD + 1];
  char abits[EV_BUFSIZE], vbits[EV_BUFSIZE];
  for (;;) {
    if (tx_word(fp, addr, MEM_WORD) <= 0)
      bad_memory();
    if (std::strcmp(addr, "z") == 0) {
      prtmem(e, "0", "(input)", -1);
      return;
    }
    if (tx_word(fp, value, MEM_WORD) <= 0 || !hexbits(addr, abits) || !hexbits(value, vbits))
      bad_memory();
    if (fndmem(e, abits)) {
      std::printf("メモリデータが２重に記述されている．\n");
      std::printf("番地 = %s\n", addr);
      std::exit(1);
    }
    insmem(e, abits, vbits);
  }
}

void inpmem(FILE* fp)
{
  char function[NAME_WORD + 1], element[NAME_WORD + 1];
  if (tx_word(fp, function, NAME_WORD) <= 0 || tx_word(fp, element, NAME_WORD) <= 0)
    bad_memory();
  cr_element* e = findele(element);
  if (!e)
    bad_memory("メモリデータの記述（素子名 %s）が間違っている．\n", element);
  const char* type = e->type->name;
  if (!type[0] || std::strcmp(type + 1, function) != 0)
    bad_memory("メモリデータの記述（機能名 %s）が間違っている．\n", function);
  if (std::strcmp(function, "mem") == 0)
    inpdat(fp, e);
}

}  // namespace

void inpwav(FILE* fp)
{
  sim.maxtime = 0;
  for (;;) {
    int c = tx_getc(fp);
    if (c == EOF || c == 'e')
      break;
    if (c == 'a')
      inpter(fp);
    else if (c == 'm')
      inpmem(fp);
  }
  sim.stoptime = addtime(sim.maxtime, 100);
}
