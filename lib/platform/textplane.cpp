// The text plane and the standard output stream that feeds it.
#include "textplane.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "backend.h"
#include "platform.h"
#include "text.h"

namespace {

enum class half : uint8_t { single, lead, trail };

struct cell {
  uint8_t b1 = 0, b2 = 0;  // 0: empty
  uint8_t colour = 7;
  half part = half::single;
};

enum class mode { text, escape, csi };

struct plane {
  cell cells[TP_LINES][TP_COLUMNS];
  int32_t col = 0, row = 0;  // from 0
  uint8_t colour = 7;
  bool cursor = true, keys = true;
  int32_t lines = 25;
  uint64_t generation = 1;
  // Set when a cell or a switch changed while bytes were fed, so that a
  // readout written again unchanged at every turn of a loop is no change.
  bool touched = false;
  // The parser between bytes.
  mode m = mode::text;
  bool priv = false;
  int32_t params[4] = {};
  int32_t nparams = 0;
  int lead = -1;  // a lead byte waiting for its trail byte
};

plane g_p;

void changed() { ++g_p.generation; }


bool blank(const cell& c) { return !c.b1 && c.colour == 7 && c.part == half::single; }

void blank_row(int32_t r) {
  for (cell& c : g_p.cells[r])
    if (!blank(c)) c = cell(), g_p.touched = true;
}

// Scrolling happens in the lines above the function-key row.
int32_t bottom() { return g_p.lines - (g_p.keys ? 2 : 1); }

// Moves lines [from, bottom] down by n, blanks coming in at from.
void insert_lines(int32_t from, int32_t n) {
  int32_t last = g_p.lines - 1;
  if (from > last) return;
  if (n > last - from + 1) n = last - from + 1;
  g_p.touched = true;
  for (int32_t r = last; r >= from + n; --r) std::memcpy(g_p.cells[r], g_p.cells[r - n], sizeof g_p.cells[r]);
  for (int32_t r = from; r < from + n; ++r) blank_row(r);
}

void delete_lines(int32_t from, int32_t n) {
  int32_t last = g_p.lines - 1;
  if (from > last) return;
  if (n > last - from + 1) n = last - from + 1;
  g_p.touched = true;
  for (int32_t r = from; r + n <= last; ++r) std::memcpy(g_p.cells[r], g_p.cells[r + n], sizeof g_p.cells[r]);
  for (int32_t r = last - n + 1; r <= last; ++r) blank_row(r);
}

void scroll_up() {
  int32_t b = bottom();
  g_p.touched = true;
  for (int32_t r = 0; r < b; ++r) std::memcpy(g_p.cells[r], g_p.cells[r + 1], sizeof g_p.cells[r]);
  blank_row(b);
}

void new_line() {
  g_p.col = 0;
  if (g_p.row >= bottom()) {
    scroll_up();
    g_p.row = bottom();
  } else {
    ++g_p.row;
  }
}

// A cell about to be overwritten must not leave half a character beside it.
void clear_halves(int32_t r, int32_t c) {
  cell* row = g_p.cells[r];
  if (row[c].part == half::trail && c > 0) row[c - 1] = cell();
  if (row[c].part == half::lead && c + 1 < TP_COLUMNS) row[c + 1] = cell();
  row[c] = cell();
}

void put(uint8_t b1, uint8_t b2) {
  int32_t width = b2 ? 2 : 1;
  if (g_p.col + width > TP_COLUMNS) new_line();
  cell* row = g_p.cells[g_p.row];
  // The cells this may change: the new ones and a half on either side.
  int32_t lo = g_p.col > 0 ? g_p.col - 1 : 0;
  int32_t hi = g_p.col + width < TP_COLUMNS ? g_p.col + width : TP_COLUMNS - 1;
  cell before[4];
  std::memcpy(before, row + lo, sizeof(cell) * (hi - lo + 1));
  for (int32_t k = 0; k < width; ++k) clear_halves(g_p.row, g_p.col + k);
  row[g_p.col] = {b1, b2, g_p.colour, b2 ? half::lead : half::single};
  if (b2) row[g_p.col + 1] = {b1, b2, g_p.colour, half::trail};
  if (std::memcmp(before, row + lo, sizeof(cell) * (hi - lo + 1)) != 0) g_p.touched = true;
  g_p.col += width;
}

int32_t param(int32_t i, int32_t fallback) {
  return i < g_p.nparams && g_p.params[i] > 0 ? g_p.params[i] : fallback;
}

void clamp_cursor() {
  if (g_p.row > g_p.lines - 1) g_p.row = g_p.lines - 1;
  if (g_p.row < 0) g_p.row = 0;
  if (g_p.col > TP_COLUMNS - 1) g_p.col = TP_COLUMNS - 1;
  if (g_p.col < 0) g_p.col = 0;
}

void set_colour() {
  // ANSI order (bit 0 red, bit 1 green, bit 2 blue) to the console's.
  static const uint8_t from_ansi[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  if (g_p.nparams == 0) g_p.colour = 7;
  for (int32_t i = 0; i < g_p.nparams; ++i) {
    int32_t v = g_p.params[i];
    if (v == 0) g_p.colour = 7;
    else if (v >= 30 && v <= 37) g_p.colour = from_ansi[v - 30];
  }
}

void private_mode(char final) {
  bool on = final == 'l';  // 'l' shows, 'h' hides or switches to 20 lines
  bool cursor = g_p.cursor, keys = g_p.keys;
  int32_t lines = g_p.lines;
  switch (param(0, 0)) {
    case 1:
      g_p.keys = on;
      break;
    case 3:
      g_p.lines = on ? 25 : 20;
      if (!on)
        for (int32_t r = 20; r < TP_LINES; ++r) blank_row(r);
      clamp_cursor();
      break;
    case 5:
      g_p.cursor = on;
      break;
    default:
      break;
  }
  if (cursor != g_p.cursor || keys != g_p.keys || lines != g_p.lines) g_p.touched = true;
}

void sequence(char final) {
  if (g_p.priv) {
    if (final == 'h' || final == 'l') private_mode(final);
    return;
  }
  switch (final) {
    case 'J':
      if (param(0, 0) == 2) {
        for (int32_t r = 0; r < TP_LINES; ++r) blank_row(r);
        g_p.row = g_p.col = 0;
      }
      break;
    case 'H':
    case 'f':
      g_p.row = param(0, 1) - 1;
      g_p.col = param(1, 1) - 1;
      clamp_cursor();
      break;
    case 'A':
      g_p.row -= param(0, 1);
      clamp_cursor();
      break;
    case 'B':
      g_p.row += param(0, 1);
      clamp_cursor();
      break;
    case 'M':
      delete_lines(g_p.row, param(0, 1));
      g_p.col = 0;
      break;
    case 'L':
      insert_lines(g_p.row, param(0, 1));
      g_p.col = 0;
      break;
    case 'm':
      set_colour();
      break;
    default:  // 'n' (position report) and the rest show nothing
      break;
  }
}

void feed_byte(uint8_t b) {
  switch (g_p.m) {
    case mode::escape:
      if (b == '[') {
        g_p.m = mode::csi;
        g_p.priv = false;
        g_p.nparams = 0;
        std::memset(g_p.params, 0, sizeof g_p.params);
        return;
      }
      if (b == 'M') {
        if (g_p.row == 0) insert_lines(0, 1);
        else --g_p.row;
      }
      g_p.m = mode::text;
      return;
    case mode::csi:
      if (b == '>' && g_p.nparams == 0) {
        g_p.priv = true;
      } else if (b >= '0' && b <= '9') {
        if (g_p.nparams == 0) g_p.nparams = 1;
        int32_t& v = g_p.params[g_p.nparams - 1];
        if (v < 1000) v = v * 10 + (b - '0');
      } else if (b == ';') {
        if (g_p.nparams == 0) g_p.nparams = 1;
        if (g_p.nparams < 4) ++g_p.nparams;
      } else {
        g_p.m = mode::text;
        sequence(static_cast<char>(b));
      }
      return;
    case mode::text:
      break;
  }
  if (g_p.lead >= 0) {
    uint8_t lead = static_cast<uint8_t>(g_p.lead);
    g_p.lead = -1;
    if (b >= 0x40 && b != 0x7F) {
      put(lead, b);
      return;
    }
    put('?', 0);
  }
  switch (b) {
    case 0x1B:
      g_p.m = mode::escape;
      return;
    case '\r':
      g_p.col = 0;
      return;
    case '\n':
      new_line();
      return;
    case 0x0C:
      if (g_p.col < TP_COLUMNS - 1) ++g_p.col;
      return;
    case 0x1E:
      g_p.row = g_p.col = 0;
      return;
    default:
      break;
  }
  if (b < 0x20 || b == 0x7F) return;
  if (tx_sjislead(b)) {
    g_p.lead = b;
    return;
  }
  put(b, 0);
}

// A Shift-JIS cell's glyph in the system font.
const pf_glyph* glyph_of(const cell& c) {
  char s[2] = {static_cast<char>(c.b1), static_cast<char>(c.b2)};
  uint32_t cp = pf_sjis_code(s, c.b2 ? 2 : 1);
  return cp ? pf_face_glyph("system", cp) : nullptr;
}

uint8_t dot_of(uint8_t colour) {
  // The console's order (bit 0 blue, bit 1 red, bit 2 green) to a colour value.
  return static_cast<uint8_t>(8 | (colour & 2 ? 4 : 0) | (colour & 4 ? 2 : 0) | (colour & 1));
}

// The stream that stands in for the standard output.
struct tee {
  FILE* real = nullptr;
  // The window shows the plane and the real standard output is a terminal:
  // the bytes go to the window alone, never to that terminal, where they
  // would clear and garble what the user keeps there.
  bool window_only = false;
};
tee g_tee;

ssize_t tee_write(void*, const char* buf, size_t n) {
  tp_feed(buf, n);
  if (g_tee.window_only) return static_cast<ssize_t>(n);
  size_t done = std::fwrite(buf, 1, n, g_tee.real);
  if (std::fflush(g_tee.real) != 0 || done != n) return done == 0 ? -1 : static_cast<ssize_t>(done);
  return static_cast<ssize_t>(n);
}

}  // namespace

void tp_feed(const char* bytes, size_t n) {
  int32_t col = g_p.col, row = g_p.row;
  uint8_t colour = g_p.colour;  // the cursor's
  g_p.touched = false;
  for (size_t i = 0; i < n; ++i) feed_byte(static_cast<uint8_t>(bytes[i]));
  if (g_p.touched || col != g_p.col || row != g_p.row || colour != g_p.colour) changed();
}

std::string tp_line(int32_t line) {
  std::string s;
  if (line < 1 || line > TP_LINES) return s;
  for (const cell& c : g_p.cells[line - 1]) {
    if (c.part == half::trail) continue;
    if (!c.b1) {
      s += ' ';
      continue;
    }
    s += static_cast<char>(c.b1);
    if (c.b2) s += static_cast<char>(c.b2);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int32_t tp_colour(int32_t column, int32_t line) {
  if (column < 1 || column > TP_COLUMNS || line < 1 || line > TP_LINES) return 0;
  return g_p.cells[line - 1][column - 1].colour;
}

// Behind the last column the cursor waits there for the next character.
static int32_t cursor_column() { return g_p.col < TP_COLUMNS ? g_p.col : TP_COLUMNS - 1; }

tp_status tp_state() { return {cursor_column() + 1, g_p.row + 1, g_p.cursor, g_p.keys, g_p.lines}; }

void tp_erase(int32_t n) {
  for (; n > 0 && g_p.col > 0; --n) {
    --g_p.col;
    g_p.cells[g_p.row][g_p.col] = cell();
  }
  changed();
}

uint64_t tp_generation() { return g_p.generation; }

bool tp_dots(uint8_t* dots) {
  bool any = g_p.cursor || g_p.keys;
  for (int32_t r = 0; r < g_p.lines && !any; ++r)
    for (const cell& c : g_p.cells[r])
      if (c.b1 && c.b1 != ' ') any = true;
  if (!any) return false;
  std::memset(dots, 0, PF_WIDTH * PF_HEIGHT);
  int32_t pitch = PF_HEIGHT / g_p.lines;
  auto cell_dots = [&](int32_t r, int32_t c, uint16_t bits, int32_t row, uint8_t v) {
    uint8_t* d = dots + (r * pitch + row) * PF_WIDTH + c * 8;
    for (int32_t k = 0; k < 8; ++k)
      if (bits & (0x80u >> k)) d[k] = v;
  };
  int32_t text_rows = g_p.keys ? g_p.lines - 1 : g_p.lines;
  for (int32_t r = 0; r < text_rows; ++r) {
    for (int32_t c = 0; c < TP_COLUMNS; ++c) {
      const cell& x = g_p.cells[r][c];
      if (!x.b1 || x.part == half::trail) continue;
      const pf_glyph* g = glyph_of(x);
      if (!g) continue;
      uint8_t v = dot_of(x.colour);
      for (int32_t row = 0; row < 16; ++row) {
        uint16_t bits = g->rows[row];
        cell_dots(r, c, static_cast<uint16_t>(bits >> 8), row, v);
        if (g->width == 16 && x.part == half::lead && c + 1 < TP_COLUMNS)
          cell_dots(r, c + 1, static_cast<uint16_t>(bits & 0xFF), row, v);
      }
    }
  }
  if (g_p.keys) {
    // Ten key boxes in two groups of five, in reverse video.
    int32_t r = g_p.lines - 1;
    for (int32_t k = 0; k < 10; ++k) {
      int32_t first = 1 + k * 7 + (k >= 5 ? 4 : 0);
      for (int32_t c = first; c < first + 6; ++c)
        for (int32_t row = 0; row < 15; ++row) cell_dots(r, c, 0xFF, row, dot_of(7));
    }
  }
  if (g_p.cursor && g_p.row < text_rows) {
    int32_t c = cursor_column();
    for (int32_t row = 14; row < 16; ++row) cell_dots(g_p.row, c, 0xFF, row, dot_of(g_p.colour));
  }
  return true;
}

void tp_attach() {
  if (g_tee.real) return;
  cookie_io_functions_t io{};
  io.write = tee_write;
  FILE* fp = fopencookie(nullptr, "w", io);
  if (!fp) return;
  // Buffered as the standard output was, so that its bytes go out in the
  // same pieces.
  std::fflush(stdout);
  struct stat st;
  size_t size = fstat(1, &st) == 0 && st.st_blksize > 0 ? static_cast<size_t>(st.st_blksize) : BUFSIZ;
  setvbuf(fp, nullptr, isatty(1) ? _IOLBF : _IOFBF, size);
  g_tee.real = stdout;
  stdout = fp;
}

void tp_shown(bool shown) {
  std::fflush(stdout);
  g_tee.window_only = shown && g_tee.real && isatty(fileno(g_tee.real));
}

void tp_reset() {
  std::fflush(stdout);
  uint64_t generation = g_p.generation + 1;
  g_p = plane();
  g_p.generation = generation;
}
