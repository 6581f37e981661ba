// The editor shell: the program qorsheet around the drawing database.
//
// qorsheet <symbol library file> <drawing file>: checks the arguments, starts
// the mouse, the graphics and the text screen, loads the library and the
// drawing, runs the command loop and, at "終了", writes the drawing back and
// restores the screen.
//
// A command receives the click that chose it (x, y, flags[0] left, flags[1]
// right) and leaves in it the click that ended it, which the loop dispatches
// at once. Clicks are offered to the view buttons first (viwbtn, then
// scrarw), then to the command rectangles in the order of sh_commands; the
// first rectangle that holds the point wins, both bounds included.
#ifndef QOR_SHEET_SHELL_H
#define QOR_SHEET_SHELL_H

#include <cstdint>

#include "render.h"

using sh_command_fn = void (*)(int16_t* x, int16_t* y, int16_t* flags);

struct sh_command {
  sh_rect r;
  const char* label;
  sh_command_fn run;  // null: not part of this build; its click is ignored
};

// The command rectangles, the end button last; sh_command_count rows.
extern const sh_command sh_commands[];
extern const int16_t sh_command_count;

// The command a click at (x, y) chooses, or null outside every rectangle.
const sh_command* fndcmd(int16_t x, int16_t y);
const sh_command* fndcmd(const sh_command* table, int16_t count, int16_t x, int16_t y);

// 1 when (x, y) lies in the drawing area as the commands see it
// (0 <= x <= 536, 0 <= y <= 380).
int16_t inarea(int16_t x, int16_t y);

// Initialises the module state, the list library, the mouse, the graphics
// and the text screen, and the symbol shape library.
void sh_start();

// Waits for clicks and dispatches them until "終了" is clicked. The second
// form runs the loop over another table, whose last row ends it.
void cmdlop();
void cmdlop(const sh_command* table, int16_t count);

// The whole program; returns the exit status.
int sh_main(int argc, char** argv);

#endif
