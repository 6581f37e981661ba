// The list library's error reporter: a key names the failing operation.
#include <cstring>

#include "lists.h"
#include "text.h"

namespace {

// Turns a short key into one formatted line through tx_err. The table pairs each key with the
// call's form and a reason, and lt_errmsg searches it from the top. It then returns, leaving the
// caller to go on or exit.
struct ErrorRow {
  const char* key;
  const char* label;
  const char* text;
};

// The label names the call and the key picks the reason, so "cxr 1" and "cxr 2" both show
// lt_cxr(s,p). Callers pass keys as literals: one changed only here falls through to the unknown
// form.
const ErrorRow ERRORS[] = {
  {"append", "lt_append(p,l)", "tail of list of position p is not nil."},
  {"car", "lt_car(p)", "list of position p is atom."},
  {"cdr", "lt_cdr(p)", "list of position p is atom."},
  {"cxr 1", "lt_cxr(s,p)", "atom detected."},
  {"cxr 2", "lt_cxr(s,p)", "characters in string s are not 'a' nor 'd'."},
  {"delete", "lt_delete(p)", "list of position p is atom."},
  {"geti", "lt_geti(p)", "list of position p is not integer atom."},
  {"getr", "lt_getr(p)", "list of position p is not real atom."},
  {"gets", "lt_gets(p)", "list of position p is not string atom."},
  {"geta", "lt_geta(p)", "list of position p is not address atom."},
  {"insert", "lt_insert(p,l)", "list of position p is atom or nil."},
  {"malloc", "lt_malloc(size)", "memory is null."},
  {"popstk", "lt_popstk(stack)", "can not pop up because stack is null."},
  {"read )", "lt_read(file,l)", "left parenthesis of dotted pair does not exist."},
  {"read d", "lt_read(file,l)", "first character is dot."},
  {"read b", "lt_read(file,l)", "first character is left parenthesis."},
  {"read ad", "lt_read(file,l)", "next of parenthesis is dot."},
  {"read db", "lt_read(file,l)", "next of dot is right parenthesis."},
  {"read f", "lt_read(file,l)", "eof detected."},
  {"read dd", "lt_read(file,l)", "next of dot is dot."},
  {"read e", "lt_read(file,l)", "invalid atom detected."},
  {"separate", "lt_separate(p,l)", "list of position p is atom or nil."},
  {"xxxxxxxx", "########", "xxxxxxxxxxxxxxxxxxxx."},
};

}  // namespace

void lt_errmsg(const char* key)
{
  for (const ErrorRow& row : ERRORS) {
    if (std::strcmp(row.key, key) == 0) {
      tx_err("\n**error**  %s : %s\n", row.label, row.text);
      return;
    }
  }
  tx_err("\n**error** %s : ??????????\n", key);
}
