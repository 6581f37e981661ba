// The net table: wires grouped into nets by shared end points.
//
// Slots are kept in the order nets were opened, with merged nets dropping
// out, which is the order of a table that closes up behind every merge. An
// index from end point to net stands in for scanning every slot's wires: it
// finds the same nets, since a wire end lying on a net's end point is exactly
// what joins the wire to that net.
#include <algorithm>
#include <cstdio>

#include "netconv.h"

cv_state cv;

namespace {

uint32_t pointkey(int16_t x, int16_t y)
{
  return static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 | static_cast<uint16_t>(y);
}

int32_t standing(int32_t net)
{
  int32_t root = net;
  while (cv.nets[root].into >= 0)
    root = cv.nets[root].into;
  while (cv.nets[net].into >= 0) {
    int32_t next = cv.nets[net].into;
    cv.nets[net].into = root;
    net = next;
  }
  return root;
}

// The net holding an end point at (x, y), or -1.
int32_t netat(int16_t x, int16_t y)
{
  auto it = cv.ends.find(pointkey(x, y));
  return it == cv.ends.end() ? -1 : standing(it->second);
}

}  // namespace

void getend(lt_cell* wire, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2)
{
  x1 = static_cast<int16_t>(lt_geti(lt_cxr("a", wire)));
  y1 = static_cast<int16_t>(lt_geti(lt_cxr("da", wire)));
  x2 = static_cast<int16_t>(lt_geti(lt_cxr("dda", wire)));
  y2 = static_cast<int16_t>(lt_geti(lt_cxr("ddda", wire)));
}

void addnet(int32_t net, lt_cell* wire)
{
  cv_net& n = cv.nets[net];
  cv.nodes.push_back(cv_node{wire, n.head});
  n.head = &cv.nodes.back();
  if (n.tail == nullptr)
    n.tail = n.head;
}

void mrgnet(int32_t a, int32_t b)
{
  cv_net& na = cv.nets[a];
  cv_net& nb = cv.nets[b];
  if (na.head == nullptr) {
    na.head = nb.head;
  } else {
    na.tail->next = nb.head;
  }
  if (nb.tail != nullptr)
    na.tail = nb.tail;
  nb.head = nb.tail = nullptr;
  nb.into = a;
}

void grpwir(lt_cell* drawing)
{
  for (lt_cell* p = lt_cxr("dda", drawing); !lt_isnil(p); p = lt_cdr(p)) {
    lt_cell* wire = lt_car(p);
    int16_t x1, y1, x2, y2;
    getend(wire, x1, y1, x2, y2);
    int32_t a = netat(x1, y1);
    int32_t b = netat(x2, y2);
    // The lower slot takes the wire, and the higher one, if the wire joins
    // two nets.
    int32_t low = a < 0 ? b : (b < 0 ? a : std::min(a, b));
    int32_t high = a >= 0 && b >= 0 && a != b ? std::max(a, b) : -1;
    if (low < 0) {
      low = static_cast<int32_t>(cv.nets.size());
      cv.nets.emplace_back();
    }
    addnet(low, wire);
    if (high >= 0)
      mrgnet(low, high);
    cv.ends[pointkey(x1, y1)] = low;
    cv.ends[pointkey(x2, y2)] = low;
  }
}

std::vector<int32_t> cv_slots()
{
  std::vector<int32_t> slots;
  for (size_t k = 0; k < cv.nets.size(); k++)
    if (cv.nets[k].into < 0)
      slots.push_back(static_cast<int32_t>(k));
  return slots;
}

cr_signal* sigpos(int16_t x, int16_t y)
{
  int32_t net = netat(x, y);
  return net < 0 ? nullptr : cv.nets[net].sig;
}

void dmpnet(int32_t net)
{
  for (cv_node* n = cv.nets[net].head; n != nullptr; n = n->next)
    lt_print(stdout, n->wire);
  std::fputs("\n", stdout);
}
