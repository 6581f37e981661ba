// The text console: the 80 x 25 text screen over the graphics screen, driven
// by escape sequences and control codes written to the standard output (so
// they go out in order with the program's other output). Numbers inside the
// sequences are two decimal digits.
#ifndef QOR_SCREEN_CONSOLE_H
#define QOR_SCREEN_CONSOLE_H

#include <cstdint>

void cn_bell();
void cn_curon();
void cn_curoff();
void cn_cls();
// Nonzero shows the function-key line, 0 hides it.
void cn_fkey(int16_t flag);
void cn_home();
// Cursor to line y, column x (0-80, 0-25; otherwise nothing is written).
void cn_locate(int16_t x, int16_t y);
// Counts outside 1-99 become 1.
void cn_dellines(int16_t n);
void cn_inslines(int16_t n);
void cn_bottom();
void cn_scrdown();
// Cursor to the line start, then n places to the right.
void cn_column(int16_t n);
// 20 or 25 lines; other counts write nothing.
void cn_lines(int16_t n);
// Text colour 0-7: black, blue, red, magenta, green, cyan, yellow, white.
void cn_color(int16_t colour);
// Asks the console for the cursor position; x the column, y the line.
void cn_getpos(int16_t* x, int16_t* y);
// The character waiting at the keyboard, or 0, without waiting.
int16_t cn_inkey();

#endif
