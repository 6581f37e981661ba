// Writer and readers of the drawing file.
#include "drawfile.h"

namespace {

// Paths of lt_cxr to items 1 to 8 of a list.
const char* const item_path[] = {"a",     "da",     "dda",     "ddda",
                                 "dddda", "ddddda", "dddddda", "ddddddda"};

// Item 3 takes "dda": two steps along cdr, then car. n must be 1 to 8, the entries of the table. A
// trailing attribute list that a record leaves off comes back as nil.
lt_cell* item(lt_cell* list, int n)
{
  return lt_cxr(item_path[n - 1], list);
}

int16_t getint(lt_cell* list, int n)
{
  return static_cast<int16_t>(lt_geti(item(list, n)));
}

// The text belongs to the atom in the list, so callers copy it or take its first letter while the
// list still lives.
const char* getstr(lt_cell* list, int n)
{
  return lt_gets(item(list, n));
}

}  // namespace

df_list& df_list::operator=(df_list&& o) noexcept
{
  // Moved onto itself, a holder would otherwise delete the very list it is to keep.
  if (this != &o) {
    if (var_ != nullptr)
      lt_delvar(&var_);
    var_ = o.var_;
    o.var_ = nullptr;
  }
  return *this;
}

df_list::~df_list()
{
  if (var_ != nullptr)
    lt_delvar(&var_);
}

void df_list::set(lt_cell* p)
{
  // Most records hold nil: no variable is made for it.
  if (var_ == nullptr && lt_isnil(p))
    return;
  if (var_ == nullptr)
    lt_newvar(&var_);
  // lt_copy builds the copy before it frees the old list, so p may be part of the list already
  // held. Nil given to a holder with a variable is stored there, and the variable stays.
  lt_copy(p, var_);
}

lt_cell* df_list::get() const
{
  return var_ != nullptr ? lt_getvar(var_) : lt_nil;
}

void df_writehead(FILE* fp, const char* name)
{
  std::fprintf(fp, lt_needquote(name) ? "(\"%s\")\n" : "(%s)\n", name);
}

void df_writeempty(FILE* fp, const char* name)
{
  std::fprintf(fp, lt_needquote(name) ? "(\"%s\")()()()\n" : "(%s)()()()\n", name);
}

void df_writeend(FILE* fp)
{
  std::fputs("()\n", fp);
}

void df_putletter(FILE* fp, char c)
{
  if (c == '\0' || c == '"' || c == '\x1a') {
    std::fputc('?', fp);
    return;
  }
  // lt_needquote takes a string, hence the second byte. The letter 1 is quoted, since bare it
  // would read back as an integer and getstr would end the program.
  const char text[2] = {c, '\0'};
  std::fprintf(fp, lt_needquote(text) ? "\"%c\"" : "%c", c);
}

void df_eleopen(FILE* fp, int16_t x, int16_t y, const char* instance, const char* symbol,
                int16_t orient, char pol)
{
  // A quoted instance name drops the padding of a bare symbol name.
  const char* format;
  // Padding stands only after bare names; inside the quotes it would become part of the name. A
  // name longer than 8 characters is written whole.
  if (!lt_needquote(instance))
    format = lt_needquote(symbol) ? "(%4d %4d %-8s \"%s\" %d " : "(%4d %4d %-8s %-8s %d ";
  else
    format = lt_needquote(symbol) ? "(%4d %4d \"%s\" \"%s\" %d " : "(%4d %4d \"%s\" %s %d ";
  std::fprintf(fp, format, x, y, instance, symbol, orient);
  df_putletter(fp, pol);
  std::fputs(" (", fp);
}

// Finishes what df_eleopen began. The terminals go between the two calls, as the first ")" closes
// their list and the last one the element.
void df_eleclose(FILE* fp, lt_cell* attrs)
{
  std::fputs(")", fp);
  if (!lt_isnil(attrs))
    lt_print(fp, attrs);
  std::fputs(")\n", fp);
}

void df_putter(FILE* fp, int16_t x, int16_t y, const char* name, char pol, lt_cell* attrs)
{
  std::fprintf(fp, lt_needquote(name) ? "(%4d %4d \"%s\" " : "(%4d %4d %s ", x, y, name);
  df_putletter(fp, pol);
  std::fputc(' ', fp);
  if (!lt_isnil(attrs))
    lt_print(fp, attrs);
  std::fputs(")", fp);
}

void df_putwire(FILE* fp, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool term1,
                bool term2, const char* name, lt_cell* attrs)
{
  std::fprintf(fp, "(%4d %4d %4d %4d ", x1, y1, x2, y2);
  std::fputs(term1 ? "t " : "c ", fp);
  std::fputs(term2 ? "t " : "c ", fp);
  std::fprintf(fp, lt_needquote(name) ? "\"%s\" " : "%s ", name);
  if (!lt_isnil(attrs))
    lt_print(fp, attrs);
  std::fputs(")\n", fp);
}

void df_writeter(FILE* fp, const df_terminal& t)
{
  df_putter(fp, t.x, t.y, t.name.c_str(), t.pol, t.attrs.get());
}

void df_writeele(FILE* fp, const df_element& e)
{
  df_eleopen(fp, e.x, e.y, e.instance.c_str(), e.symbol.c_str(), e.orient, e.pol);
  for (const df_terminal& t : e.terminals)
    df_writeter(fp, t);
  df_eleclose(fp, e.attrs.get());
}

// DF_FREE and DF_JUNC both fail the test for DF_TERM and are written as c, so a free end reads
// back as a junction.
void df_writewire(FILE* fp, const df_wire& w)
{
  df_putwire(fp, w.x1, w.y1, w.x2, w.y2, w.end1 == DF_TERM, w.end2 == DF_TERM, w.name.c_str(),
             w.attrs.get());
}

int df_write(FILE* fp, const df_drawing& d)
{
  df_writehead(fp, d.name.c_str());
  for (const df_element& e : d.elements)
    df_writeele(fp, e);
  df_writeend(fp);
  for (const df_wire& w : d.wires)
    df_writewire(fp, w);
  df_writeend(fp);
  df_writeend(fp);
  // The error flag of a stream stays set, so one test here covers every write above.
  return std::ferror(fp) ? -1 : 0;
}

int df_getter(lt_cell* list, df_terminal& t)
{
  t.x = getint(list, 1);
  t.y = getint(list, 2);
  t.name = getstr(list, 3);
  if (t.name.empty())
    return DF_EMPTY;
  // Only the first character counts: pin gives p. An empty string gives NUL here, which is how it
  // is found.
  t.pol = getstr(list, 4)[0];
  if (t.pol == '\0')
    return DF_EMPTY;
  t.attrs.set(item(list, 5));
  return DF_OK;
}

int df_getele(lt_cell* list, df_element& e)
{
  e.x = getint(list, 1);
  e.y = getint(list, 2);
  e.instance = getstr(list, 3);
  if (e.instance.empty())
    return DF_EMPTY;
  e.symbol = getstr(list, 4);
  if (e.symbol.empty())
    return DF_EMPTY;
  e.orient = getint(list, 5);
  e.pol = getstr(list, 6)[0];
  if (e.pol == '\0')
    return DF_EMPTY;
  e.attrs.set(item(list, 8));
  e.terminals.clear();
  for (lt_cell* p = item(list, 7); !lt_isnil(p); p = lt_cdr(p)) {
    df_terminal t;
    if (df_getter(lt_car(p), t) != DF_OK)
      return DF_EMPTY;
    e.terminals.push_back(std::move(t));
  }
  return DF_OK;
}

void df_getwire(lt_cell* list, df_wire& w)
{
  w.x1 = getint(list, 1);
  w.y1 = getint(list, 2);
  w.x2 = getint(list, 3);
  w.y2 = getint(list, 4);
  char e1 = getstr(list, 5)[0];
  char e2 = getstr(list, 6)[0];
  w.name = getstr(list, 7);
  w.attrs.set(item(list, 8));
  auto binds = [](char c) { return c == DF_TERM || c == DF_JUNC; };
  // An unknown letter at either end leaves both ends unbound.
  if (binds(e1) && binds(e2)) {
    w.end1 = e1;
    w.end2 = e2;
  } else {
    w.end1 = w.end2 = DF_FREE;
  }
}

int df_readflat(FILE* fp, df_drawing& d)
{
  lt_var v = nullptr;
  lt_newvar(&v);
  int status = DF_OK;
  // Nothing past a refused element is read.
  for (lt_read(fp, v); !lt_varnil(v); lt_read(fp, v)) {
    // One variable serves the whole section: the next lt_read frees this list, so the record must
    // hold copies. Both "()" and the end of the file give nil and end the loop.
    df_element e;
    status = df_getele(lt_getvar(v), e);
    if (status != DF_OK)
      break;
    d.elements.push_back(std::move(e));
  }
  // After a refusal the stream still stands among the elements, and reading on would take them for
  // wires.
  if (status == DF_OK) {
    for (lt_read(fp, v); !lt_varnil(v); lt_read(fp, v)) {
      df_wire w;
      df_getwire(lt_getvar(v), w);
      d.wires.push_back(std::move(w));
    }
  }
  lt_delvar(&v);
  return status;
}

int df_readlist(lt_cell* list, df_drawing& d)
{
  lt_cell* name = item(list, 1);
  if (lt_iss(name))
    d.name = lt_gets(name);
  for (lt_cell* p = item(list, 2); !lt_isnil(p); p = lt_cdr(p)) {
    df_element e;
    if (df_getele(lt_car(p), e) != DF_OK)
      return DF_EMPTY;
    d.elements.push_back(std::move(e));
  }
  for (lt_cell* p = item(list, 3); !lt_isnil(p); p = lt_cdr(p)) {
    df_wire w;
    df_getwire(lt_car(p), w);
    d.wires.push_back(std::move(w));
  }
  return DF_OK;
}

int df_read(FILE* fp, df_drawing& d)
{
  lt_var v = nullptr;
  lt_newvar(&v);
  lt_read(fp, v);
  // first points into v, which must live until the name and the records are copied; df_readflat
  // reads into a variable of its own.
  lt_cell* first = lt_getvar(v);
  int status;
  if (lt_isnil(lt_cdr(first))) {
    // first may be nil or an atom here, and u.c.car may be used only in a cons.
    if (lt_isc(first) && lt_iss(first->u.c.car))
      d.name = lt_gets(first->u.c.car);
    status = df_readflat(fp, d);
  } else {
    status = df_readlist(first, d);
  }
  lt_delvar(&v);
  return status;
}
