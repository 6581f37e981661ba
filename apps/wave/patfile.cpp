#include "patfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "rows.h"
#include "text.h"

namespace {

// A word of up to 39 bytes and its terminator; tx_word tells a longer one.
constexpr size_t WORD_BUF = WV_WORD + 1;

bool decimal16(const char* s, int16_t* v)
{
  const char* p = s;
  if (*p == '+' || *p == '-')
    p++;
  if (*p == '\0')
    return false;
  int32_t n = 0;
  for (; *p; p++) {
    if (*p < '0' || *p > '9')
      return false;
    n = n * 10 + (*p - '0');
    if (n > 32768)
      return false;
  }
  if (s[0] == '-')
    n = -n;
  if (n > INT16_MAX)
    return false;
  *v = static_cast<int16_t>(n);
  return true;
}

// A word of at most WV_WORD bytes; false at the end of the file, when longer
// or when it holds a NUL byte.
bool word(FILE* fp, char* buf)
{
  return tx_word(fp, buf, WV_WORD) > 0;
}

}  // namespace

bool rdpat(FILE* fp)
{
  int16_t r = 0;
  char key[WORD_BUF], name[WORD_BUF], count[WORD_BUF], time[WORD_BUF], value[WORD_BUF];
  for (;;) {
    // Only the key's first letter counts, whatever its length; a key holding
    // a NUL byte is no key.
    int n = tx_word(fp, key, WV_WORD);
    if (n == 0 || n == TX_NULWORD)
      return false;
    if (key[0] == 'e')
      return !ferror(fp);
    if (key[0] != 'a' || r == WV_ROWS)
      return false;
    int16_t pairs;
    if (!word(fp, name) || !word(fp, count) || !decimal16(count, &pairs))
      return false;
    wv_rows[r].name = name;
    // The events go in as they come and the row is put in time order once.
    bool whole = true;
    for (int16_t i = 0; i < pairs && whole; i++) {
      int16_t t;
      whole = word(fp, time) && decimal16(time, &t) && word(fp, value);
      if (whole)
        wv_append(r, newevt(value, t));
    }
    wv_settle(r);
    if (!whole)
      return false;
    r++;
  }
}

bool rdout(FILE* fp)
{
  // Private index from a name to its row, so a long trace reads in linear time.
  std::unordered_map<std::string, int16_t> rows;
  int16_t used = 0;
  std::string line;
  for (int c = tx_getc(fp); c != EOF;) {
    line.clear();
    for (; c != EOF && c != '\n'; c = tx_getc(fp))
      line += static_cast<char>(c);
    if (c == '\n')
      c = tx_getc(fp);
    // %39s would cut a long word; %40s and a length test refuse it.
    // A NUL byte belongs to a word, which it makes a bad one.
    if (line.find('\0') != std::string::npos)
      continue;
    char name[WV_WORD + 2], time[WV_WORD + 2], value[WV_WORD + 2];
    int fields = std::sscanf(line.c_str(), "%40s %40s %40s", name, time, value);
    int16_t t;
    if (fields < 3 || std::strlen(name) > WV_WORD || std::strlen(time) > WV_WORD ||
        std::strlen(value) > WV_WORD || !decimal16(time, &t))
      continue;
    auto found = rows.find(name);
    int16_t r;
    if (found != rows.end()) {
      r = found->second;
    } else {
      if (used == WV_ROWS)
        continue;
      r = used++;
      wv_rows[r].name = name;
      rows.emplace(name, r);
    }
    // Put in time order once the whole trace is read.
    wv_append(r, newevt(value, t));
  }
  for (int16_t r = 0; r < used; r++)
    wv_settle(r);
  return !ferror(fp);
}

bool wrpat(FILE* fp)
{
  for (const wv_row& row : wv_rows) {
    if (row.name.empty() || !row.events)
      continue;
    int32_t n = 0;
    for (const wv_event* e = row.events; e; e = e->next)
      n++;
    std::fprintf(fp, "a %-8s ", row.name.c_str());
    std::fprintf(fp, "%3d ", n);
    int16_t col = 15;
    for (const wv_event* e = row.events; e; e = e->next) {
      std::fprintf(fp, "%4d %s ", e->time, e->value.c_str());
      col += 7;
      if (col >= 70) {
        std::fprintf(fp, "\n");
        std::fprintf(fp, "               ");
        col = 15;
      }
    }
    std::fprintf(fp, "\n");
  }
  std::fprintf(fp, "e\n");
  return !ferror(fp);
}

bool svpat(const char* path)
{
  tx_newfile nf;
  if (tx_beside(path, &nf) != 0)
    return false;
  bool written = wrpat(nf.fp);
  return tx_commit(&nf, written) == 0;
}

int16_t oppat(const char* path, FILE** fp)
{
  *fp = tx_open(path, "r");
  if (*fp)
    return 1;
  struct stat st;
  if (errno == ENOENT && lstat(path, &st) != 0)
    return 0;
  return -1;
}
