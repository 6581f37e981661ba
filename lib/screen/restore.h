// The screen restore at the end of an editor run: the whole graphics screen is
// cleared and the text screen is cleared with its cursor and function-key line
// showing. It works before g_init, so that a program may restore the screen
// and print its usage text before it has initialised anything.
#ifndef QOR_SCREEN_RESTORE_H
#define QOR_SCREEN_RESTORE_H

void cn_endscr();

// Shows the text cursor and the function-key line only.
void cn_endtxt();

#endif
