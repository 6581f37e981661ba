// Picking: the record of the drawing that a click means, by nearness.
//
// Each search visits the 3 x 3 cells around the point (the point's cell as
// sh_cell gives it, one more on each side within the grid), columns ascending,
// inside a column rows ascending, inside a cell from the head. Distances are
// squared, in drawing units, computed in 64 bits, so no 16-bit coordinate can
// overflow them. A record replaces the one found only when it is strictly
// nearer: on equal distances the one met first wins. A search that finds
// nothing gives null and 100000000.
#ifndef QOR_SHEET_PICK_H
#define QOR_SHEET_PICK_H

#include <cstdint>

#include "sheet.h"

enum : int64_t {
  PK_FAR = 100000000,  // distance of a search that found nothing
  PK_NONE = 10000,     // distance of nrstrc when it took nothing
  PK_TRC = 16,         // nrstrc takes a terminal or junction within this
  PK_CON = 36,         // nrsany prefers a junction within this
};

// Nearest element origin, terminal, junction.
ele* nrsele(int16_t x, int16_t y, int64_t& d);
ter* nrster(int16_t x, int16_t y, int64_t& d);
con* nrscon(int16_t x, int16_t y, int64_t& d);
// Nearest wire segment: before end 1 or beyond end 2 the distance to that end,
// else the squared distance to the line, its cross product and squared length
// scaled down (by 16 and 256) until the cross product is below 10000 in
// magnitude, as the design computes it.
lin* nrslin(int16_t x, int16_t y, int64_t& d);

// The wire when it is strictly nearer than the nearest element, else the
// element (maybe null); the other result is null.
int64_t nrselin(int16_t x, int16_t y, ele*& e, lin*& w);
// The terminal when it is within 16 and no farther than the junction, else
// the junction when within 16; else both null and PK_NONE.
int64_t nrstrc(int16_t x, int16_t y, ter*& t, con*& c);
// The element (maybe null) unless the wire or the junction is strictly nearer;
// then the junction when within 36, even if the wire is nearer, else the wire.
// At most one result is set.
int64_t nrsany(int16_t x, int16_t y, ele*& e, lin*& w, con*& c);

#endif
