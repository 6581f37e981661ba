// The S-expression tokenizer and reader.
//
// Blanks are space, tab and newline; delimiters are the blanks, '(', ')' and
// end of file. The reader holds one character of look-ahead, which belongs to
// the stream it was read from: a stream not read last starts with a blank.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "lists.h"
#include "text.h"

namespace {

struct ReaderState {
  int look = ' ';          // look-ahead byte, or EOF
  FILE* stream = nullptr;  // the stream it came from ...
  uint64_t ident = 0;      // ... and that stream's identity
};

ReaderState reader;

// Errors reported inside an expression since the program started; lt_init
// leaves it alone, so a reader that re-initialises the library keeps it.
unsigned long inner_errors = 0;

bool is_blank(int c)
{
  return c == ' ' || c == '\t' || c == '\n';
}

bool is_delimiter(int c)
{
  return is_blank(c) || c == '(' || c == ')' || c == EOF;
}

bool is_digit(int c)
{
  return c >= '0' && c <= '9';
}

int hex_value(int c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The text of one token, kept to LT_TOKEN_MAX characters; what comes after
// marks the token as too long.
class Token {
public:
  explicit Token(char* buf) : buf_(buf) { buf_[0] = '\0'; }
  void add(int c)
  {
    if (length_ < LT_TOKEN_MAX) {
      buf_[length_++] = static_cast<char>(c);
      buf_[length_] = '\0';
    } else {
      too_long_ = true;
    }
  }
  void set(const char* text)
  {
    length_ = 0;
    while (*text != '\0')
      add(*text++);
  }
  bool too_long() const { return too_long_; }

private:
  char* buf_;
  int length_ = 0;
  bool too_long_ = false;
};

// A stream not read last (another FILE*, or a new stream under an old FILE*)
// starts with a blank look-ahead.
void sync_stream(FILE* fp)
{
  uint64_t ident = tx_ident(fp);
  if (fp != reader.stream || ident != reader.ident) {
    reader.stream = fp;
    reader.ident = ident;
    reader.look = ' ';
  }
}

class Scanner {
public:
  explicit Scanner(FILE* fp) : fp_(fp) {}
  int look() const { return reader.look; }
  // The end of the stream, once seen, stays for that stream.
  void advance()
  {
    if (reader.look != EOF)
      reader.look = tx_getc(fp_);
  }
  void skip_blanks()
  {
    while (is_blank(reader.look))
      advance();
  }
  // Takes the look-ahead into the token and reads on.
  void take(Token& t)
  {
    t.add(reader.look);
    advance();
  }
  void take_run(Token& t)
  {
    while (!is_delimiter(reader.look))
      take(t);
  }

private:
  FILE* fp_;
};

int bare_atom(Scanner& in, Token& t, char* buf)
{
  in.take_run(t);
  if (t.too_long())
    return LT_TOK_BAD;
  if (std::strcmp(buf, "nil") == 0 || std::strcmp(buf, "NIL") == 0) {
    t.set("nil");
    return LT_TOK_NIL;
  }
  return LT_TOK_STR;
}

int quoted_string(Scanner& in, Token& t)
{
  in.advance();
  while (in.look() != '"' && in.look() != EOF)
    in.take(t);
  if (in.look() == EOF)
    return LT_TOK_BAD;
  in.advance();
  return t.too_long() ? LT_TOK_BAD : LT_TOK_STR;
}

// An invalid number: the offending character joins the text and is read past.
int bad_number(Scanner& in, Token& t)
{
  if (in.look() != EOF)
    in.take(t);
  return LT_TOK_BAD;
}

int number_body(Scanner& in, Token& t, bool negative)
{
  int code = LT_TOK_INT;
  if (in.look() == '0') {
    in.take(t);
    if (in.look() == '.') {
      in.take(t);
      while (is_digit(in.look()))
        in.take(t);
      code = LT_TOK_REAL;
    } else if (in.look() == 'x') {
      in.take(t);
      while (hex_value(in.look()) >= 0)
        in.take(t);
      code = LT_TOK_ADDR;
    } else if (is_delimiter(in.look())) {
      return negative ? LT_TOK_BAD : LT_TOK_INT;  // "-0" keeps its delimiter
    } else {
      return bad_number(in, t);
    }
  } else {
    while (is_digit(in.look()))
      in.take(t);
    if (in.look() == '.') {
      in.take(t);
      while (is_digit(in.look()))
        in.take(t);
      code = LT_TOK_REAL;
    }
  }
  if (!is_delimiter(in.look()))
    return bad_number(in, t);
  return code;
}

int number(Scanner& in, Token& t, char* buf)
{
  bool negative = in.look() == '-';
  if (negative) {
    in.take(t);
    // A '-' without a digit is a name; it never takes a delimiter in.
    if (!is_digit(in.look()))
      return bare_atom(in, t, buf);
  }
  int code = number_body(in, t, negative);
  if (t.too_long()) {
    in.take_run(t);
    return LT_TOK_BAD;
  }
  return code;
}

int16_t int_value(const char* text)
{
  bool negative = *text == '-';
  if (negative)
    text++;
  uint16_t value = 0;
  for (; *text != '\0'; text++)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*text - '0'));
  if (negative)
    value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

uint32_t addr_value(const char* text)
{
  bool negative = *text == '-';
  if (negative)
    text++;
  uint32_t value = 0;
  for (text += 2; *text != '\0'; text++)
    value = value * 16u + static_cast<uint32_t>(hex_value(*text));
  return negative ? 0u - value : value;
}

// The value of an atom or nil token.
lt_cell* token_value(int code, const char* text)
{
  switch (code) {
  case LT_TOK_INT:
    return lt_newint(int_value(text));
  case LT_TOK_REAL:
    return lt_newreal(std::strtod(text, nullptr));
  case LT_TOK_ADDR:
    return lt_newaddr(addr_value(text));
  case LT_TOK_STR:
    return lt_newstr(text);
  default:
    return lt_nil;
  }
}

bool is_value(int code)
{
  return code == LT_TOK_INT || code == LT_TOK_REAL || code == LT_TOK_ADDR ||
         code == LT_TOK_STR || code == LT_TOK_NIL;
}

// The next token of a stream whose look-ahead is its own.
int next_token(FILE* fp, char* buf)
{
  Scanner in(fp);
  Token t(buf);
  in.skip_blanks();
  int c = in.look();
  if (c == EOF) {
    t.set("EOF");
    return LT_TOK_EOF;
  }
  if (c == '(') {
    in.advance();
    in.skip_blanks();
    if (in.look() == ')') {
      in.advance();
      t.set("nil");
      return LT_TOK_NIL;
    }
    t.set("(");
    return LT_TOK_LEFT;
  }
  if (c == ')') {
    in.advance();
    t.set(")");
    return LT_TOK_RIGHT;
  }
  if (c == '.') {
    in.take(t);
    if (is_delimiter(in.look()))
      return LT_TOK_DOT;
    in.take(t);
    return LT_TOK_BAD;
  }
  if (c == '"')
    return quoted_string(in, t);
  if (is_digit(c) || c == '-')
    return number(in, t, buf);
  return bare_atom(in, t, buf);
}


// Gives every empty field of the open cells nil, so that the partial list is
// whole, and prints it.
void repair(lt_stack* open, lt_cell* marker, lt_var v, const char* key, const char* bad)
{
  inner_errors++;
  lt_errmsg(key);
  while (!lt_emptystk(open)) {
    lt_cell* c = static_cast<lt_cell*>(lt_popstk(open));
    if (c == marker)
      continue;
    if (c->u.c.car == nullptr)
      c->u.c.car = lt_nil;
    if (c->u.c.cdr == nullptr)
      c->u.c.cdr = lt_nil;
  }
  std::printf("list=");
  lt_printvar(stdout, v);
  if (bad != nullptr)
    std::printf("\ninvalid atom=%s\n", bad);
  else
    std::printf("\n");
}

const char* list_error(int code)
{
  switch (code) {
  case LT_TOK_EOF:
    return "read f";
  case LT_TOK_BAD:
    return "read e";
  case LT_TOK_RIGHT:
    return "read db";
  default:
    return "read dd";
  }
}

// The body of a list whose '(' has been read, into v.
void lt_rdlist(FILE* fp, lt_var v)
{
  char buf[LT_TOKEN_MAX + 1];
  lt_cell* marker = lt_newpair('d');
  lt_stack* open = lt_genstk();
  lt_cell* first = lt_newcons(nullptr, nullptr);
  lt_setvar(v, first);
  lt_pushstk(open, first);
  while (!lt_emptystk(open)) {
    int code = next_token(fp, buf);
    lt_cell* cur = static_cast<lt_cell*>(lt_popstk(open));
    const char* error = nullptr;
    if (cur == marker) {
      if (code != LT_TOK_RIGHT)
        error = "read )";
      // a ')' closes the dotted list: the marker is dropped
    } else if (is_value(code)) {
      lt_cell* value = token_value(code, buf);
      if (cur->u.c.car == nullptr) {
        cur->u.c.car = value;
        lt_pushstk(open, cur);
      } else {
        lt_cell* next = lt_newcons(value, nullptr);
        cur->u.c.cdr = next;
        lt_pushstk(open, next);
      }
    } else if (code == LT_TOK_LEFT) {
      lt_cell* inner = lt_newcons(nullptr, nullptr);
      if (cur->u.c.car == nullptr) {
        cur->u.c.car = inner;
        lt_pushstk(open, cur);
      } else {
        lt_cell* outer = lt_newcons(inner, nullptr);
        cur->u.c.cdr = outer;
        lt_pushstk(open, outer);
      }
      lt_pushstk(open, inner);
    } else if (code == LT_TOK_RIGHT) {
      if (cur->u.c.car == nullptr)
        cur->u.c.car = lt_nil;
      cur->u.c.cdr = lt_nil;
    } else if (code == LT_TOK_EOF || code == LT_TOK_BAD) {
      error = code == LT_TOK_EOF ? "read f" : "read e";
    } else if (cur->u.c.car == nullptr) {
      error = "read ad";
    } else {
      code = next_token(fp, buf);
      if (is_value(code)) {
        cur->u.c.cdr = token_value(code, buf);
        lt_pushstk(open, marker);
      } else if (code == LT_TOK_LEFT) {
        lt_cell* tail = lt_newcons(nullptr, nullptr);
        cur->u.c.cdr = tail;
        lt_pushstk(open, marker);
        lt_pushstk(open, tail);
      } else {
        error = list_error(code);
      }
    }
    if (error != nullptr) {
      lt_pushstk(open, cur);
      bool bad = code == LT_TOK_BAD && cur != marker;
      repair(open, marker, v, error, bad ? buf : nullptr);
    }
  }
  lt_freestk(open);
  lt_freepair(marker);
}

}  // namespace

unsigned long lt_rderrors(void) { return inner_errors; }

void lt_rdreset(void)
{
  reader.look = ' ';
}

int lt_token(FILE* fp, char* buf)
{
  sync_stream(fp);
  return next_token(fp, buf);
}

namespace {

// The bytes of a flat list taken from the stream's buffer; any byte that the
// quick way does not cover (the buffer's end, CR, Ctrl-Z) gives up.
class Ahead {
public:
  explicit Ahead(FILE* fp) { end_ = tx_buffered(fp, &p_); }
  // The next byte, or -1 to give up.
  int next()
  {
    if (p_ == end_)
      return -1;
    unsigned char c = static_cast<unsigned char>(*p_);
    if (!tx_asis(c))
      return -1;
    p_++;
    return c;
  }
  const char* at() const { return p_; }

private:
  const char* p_ = nullptr;
  const char* end_ = nullptr;
};

// Reads the items of a flat list as next_token and lt_rdlist would, without
// cells; false, with nothing read, where they would do anything else.
bool flat_list(FILE* fp, lt_flatitem* items, int max, int* count)
{
  Ahead in(fp);
  int c = reader.look;
  while (is_blank(c))
    c = in.next();
  if (c != '(')
    return false;
  c = in.next();
  int n = 0;
  // c is the look-ahead: every item is met at its first byte and leaves the
  // byte after it.
  for (;;) {
    while (is_blank(c))
      c = in.next();
    if (c < 0)
      return false;
    if (c == ')') {
      if (n == 0)
        return false;  // the empty list
      c = in.next();
      if (c < 0)
        return false;
      break;
    }
    const char* text = nullptr;
    size_t length = 0;
    if (c == '(') {
      do
        c = in.next();
      while (is_blank(c));
      if (c != ')')
        return false;  // a list inside
      c = in.next();
    } else if (c == '"') {
      text = in.at();
      while ((c = in.next()) != '"') {
        if (c < 0)
          return false;
      }
      length = static_cast<size_t>(in.at() - 1 - text);
      c = in.next();
    } else if (is_digit(c) || c == '-' || c == '.') {
      return false;  // a number or a dot
    } else {
      text = in.at() - 1;
      do
        c = in.next();
      while (c >= 0 && !is_delimiter(c));
      length = static_cast<size_t>(in.at() - 1 - text);
      if (length == 3 && (std::memcmp(text, "nil", 3) == 0 || std::memcmp(text, "NIL", 3) == 0))
        text = nullptr;
    }
    if (c < 0 || length > LT_TOKEN_MAX)
      return false;
    if (n < max) {
      items[n].nil = text == nullptr;
      if (text != nullptr)
        std::memcpy(items[n].text, text, length);
      items[n].text[length] = '\0';
    }
    n++;
  }
  tx_consume(fp, in.at());
  reader.look = c;
  *count = n;
  return true;
}

}  // namespace

int lt_readflat(FILE* fp, lt_var v, lt_flatitem* items, int max)
{
  lt_maken(v);
  sync_stream(fp);
  int count = 0;
  if (flat_list(fp, items, max, &count))
    return count;
  lt_read(fp, v);
  return -1;
}

void lt_read(FILE* fp, lt_var v)
{
  char buf[LT_TOKEN_MAX + 1];
  lt_maken(v);
  sync_stream(fp);
  int code = next_token(fp, buf);
  if (is_value(code)) {
    lt_setvar(v, token_value(code, buf));
    return;
  }
  switch (code) {
  case LT_TOK_LEFT:
    lt_rdlist(fp, v);
    break;
  case LT_TOK_RIGHT:
    inner_errors++;
    lt_errmsg("read b");
    std::printf("list= ) \n");
    break;
  case LT_TOK_DOT:
    inner_errors++;
    lt_errmsg("read d");
    std::printf("list= . \n");
    break;
  case LT_TOK_BAD:
    inner_errors++;
    lt_errmsg("read e");
    std::printf("list=%s\n", buf);
    break;
  default:
    lt_errmsg("read f");
    break;
  }
}
