// The graphics wrapper's print area, for the other modules of the screen
// layer (the hard copies print it).
#ifndef QOR_SCREEN_GRAPHICS_STATE_H
#define QOR_SCREEN_GRAPHICS_STATE_H

#include <cstdint>

void g_areaof(int16_t& xmin, int16_t& ymin, int16_t& xmax, int16_t& ymax);

#endif
