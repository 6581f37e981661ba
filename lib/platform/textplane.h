// The text screen: 80 columns by 25 lines of 8 x 16 dot cells shown over the
// graphics, kept by reading the bytes the program writes to the standard
// output (the console's escape sequences and control codes, and Shift-JIS
// text, a two-byte character over two cells). Once the backend has started,
// the standard output is a stream that feeds this plane with every byte and
// passes it on unchanged, save to a terminal while a window shows the plane.
//
// Understood: ESC "[2J" clear and home, ESC "[l;cH" cursor to line l, column
// c (counted from 1; 0 counts as 1), ESC "[nM" / ESC "[nL" delete / insert n
// lines at the cursor, ESC "[nA" / ESC "[nB" up / down, ESC "M" reverse index,
// ESC "[3Xm" / ESC "[m" colours, ESC "[>1h/l" function-key row hidden /
// shown, ESC "[>3h/l" 20 / 25 lines, ESC "[>5h/l" cursor hidden / shown,
// ESC "[6n" (no answer: the keyboard stays the standard input), 0x1E home,
// CR, LF (to the start of the next line), 0x0C right, BEL. Anything else
// after ESC is skipped.
#ifndef QOR_PLATFORM_TEXTPLANE_H
#define QOR_PLATFORM_TEXTPLANE_H

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t TP_COLUMNS = 80;
constexpr int32_t TP_LINES = 25;

// Interprets bytes as the console would show them.
void tp_feed(const char* bytes, size_t n);

// A line (1-25) as Shift-JIS bytes, blanks for empty cells, trailing blanks
// dropped.
std::string tp_line(int32_t line);

// The text colour of a cell (0-7 in the console's order: black, blue, red,
// magenta, green, cyan, yellow, white); column and line from 1.
int32_t tp_colour(int32_t column, int32_t line);

struct tp_status {
  int32_t column, line;  // the cursor, from 1
  bool cursor;           // cursor shown
  bool keys;             // function-key row shown
  int32_t lines;         // 20 or 25
};
tp_status tp_state();

// Moves the cursor back over the last n cells of the line and blanks them:
// the echo of a Backspace.
void tp_erase(int32_t n);

// Bumped at every change of what the plane shows.
uint64_t tp_generation();

// The plane's dots over a 640 x 400 screen: 0 where the graphics show
// through, else 8 + the colour value (bit 2 red, bit 1 green, bit 0 blue).
// Returns false, leaving dots untouched, when nothing is to be drawn.
bool tp_dots(uint8_t* dots);

// Sends the standard output through the plane (done once, by the backend).
void tp_attach();

// Whether a window shows the plane. While one does and the standard output
// is a terminal, the bytes feed the plane alone; to a pipe or a file they
// still go unchanged.
void tp_shown(bool shown);

// Back to the state at start: clear, cursor home and shown, keys shown,
// 25 lines, white.
void tp_reset();

#endif
