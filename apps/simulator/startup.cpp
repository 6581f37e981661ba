// The start of a run and the end-of-run report of the terminals left at "x".
#include <cstring>

#include "lists.h"
#include "sim.h"
#include "text.h"

void inisim(void)
{
  lt_init();
  cr_init(16, 20, 12, 28, 16);
  ev_init();
  sim.stoptime = 0;
}

void chkval(void)
{
  bool any = false;
  for (cr_element* e = sim.circuit->eles; e; e = e->next)
    for (cr_terminal* t = e->ters; t; t = t->next)
      if (std::strcmp(val(t), "x") == 0) {
        tx_err("素子=%s\t(%s)\t端子=%s\n", e->name, e->type->name, t->name);
        any = true;
      }
  if (!any)
    return;
  tx_err("以上の素子の端子の信号値が不定(x)のままです．\n");
  tx_err("回路または入力パターンにおいて，誤りがある可能性があります．\n");
  askcq();
}
