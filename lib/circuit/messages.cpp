// The library's keyed messages and its debug dump.
#include "internal.h"
#include "text.h"

namespace {

// bad_name in the reader passes the two maknet keys, then prints the offending name and exits with
// status 1.
const tx_msg messages[] = {
    {"malloc", "メモリが足りません．(cr.lib)"},
    {"maknet 1", "回路ファイルの素子名が間違っています．"},
    {"maknet 2", "回路ファイルの信号名が間違っています．"},
};

}  // namespace

void cr_errmsg(const char* key)
{
  tx_keymsg(stdout, messages, sizeof messages / sizeof messages[0], key);
}

void cr_dump(cr_circuit* c)
{
  std::printf("%s\n\n", c->name);
  for (cr_element* e = c->eles; e; e = e->next) {
    std::printf("%-8s", e->name);
    std::printf("(%s)\n", e->type ? e->type->name : "null");
    for (cr_terminal* t = e->ters; t; t = t->next) {
      if (t->sig)
        std::printf("    %4s->%-8s ", t->name, t->sig->name);
      else
        std::printf("    %4s->null     ", t->name);
      // Read without a null check, so each terminal needs its owner set before a dump.
      std::printf("(%s)\n", t->owner->name);
    }
  }
  std::printf("\n");
  for (cr_signal* s = c->sigs; s; s = s->next) {
    std::printf("%s\n", s->name);
    for (cr_terminal* t = s->ters; t; t = t->signext) {
      // The signal is printed from t->sig, not s, so a terminal whose back pointer disagrees with
      // the list holding it shows up here.
      std::printf("    %4s->%-8s ", t->name, t->owner->name);
      std::printf("(%s)\n", t->sig->name);
    }
  }
}
