// Record sizes, allocation and the extension area behind each record.
#include <cstdlib>
#include <cstring>
#include <new>

#include "internal.h"

cr_circuit* cr_cirlist = nullptr;
cr_type* cr_typlist = nullptr;

namespace {

// The sizes given to cr_init, on the 4-byte-pointer scale.
struct {
  int16_t cir = CR_CIR_PART;
  int16_t ele = CR_ELE_PART;
  int16_t sig = CR_SIG_PART;
  int16_t ter = CR_TER_PART;
  int16_t typ = CR_TYP_PART;
} sizes;

// The extension starts behind the native record, aligned for pointers and
// doubles, whatever the program keeps there.
constexpr size_t ext_align = alignof(void*) > alignof(double) ? alignof(void*) : alignof(double);

// Rounds sizeof(T) up to the next multiple of ext_align. With an alignment of 8, a record of 44
// bytes gives (44 + 7) / 8 * 8 = 48, and one of 48 bytes stays at 48.
template <class T>
constexpr size_t ext_offset()
{
  return (sizeof(T) + ext_align - 1) / ext_align * ext_align;
}

// calloc zeroes the native fields and the extension together, so a new record starts with null
// links. The record owns its copy of the name, and cr_freerec releases the two together.
template <class T>
T* alloc_record(const char* name, int16_t size, int part)
{
  // The name first, so that a failed record leaves nothing behind.
  char* copy = cr_copyname(name);
  void* p = std::calloc(1, ext_offset<T>() + cr_extbytes(size, part));
  if (!p)
    cr_nomem();
  T* r = static_cast<T*>(p);
  r->name = copy;
  return r;
}

template <class T>
void* ext_of(T* r)
{
  return reinterpret_cast<char*>(r) + ext_offset<T>();
}

int size_ok(int16_t size)
{
  return size >= 1 && size <= 1000;
}

}  // namespace

// Does not return, so callers use their pointer straight after the null check.
void cr_nomem(void)
{
  cr_errmsg("malloc");
  std::exit(1);
}

char* cr_copyname(const char* name)
{
  size_t n = std::strlen(name) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (!copy)
    cr_nomem();
  std::memcpy(copy, name, n);
  return copy;
}

// All five sizes are checked before the first is stored. They act on later allocations only, so a
// record keeps the extension it was allocated with.
void cr_init(int16_t cir, int16_t ele, int16_t sig, int16_t ter, int16_t typ)
{
  if (!size_ok(cir) || !size_ok(ele) || !size_ok(sig) || !size_ok(ter) || !size_ok(typ)) {
    std::printf("error : cr_init\n");
    std::printf("引数が誤っている．\n");
    std::exit(2);
  }
  sizes.cir = cir;
  sizes.ele = ele;
  sizes.sig = sig;
  sizes.ter = ter;
  sizes.typ = typ;
  cr_cirlist = nullptr;
  cr_typlist = nullptr;
}

cr_circuit* cr_alloccir(const char* name)
{
  return alloc_record<cr_circuit>(name, sizes.cir, CR_CIR_PART);
}

cr_element* cr_allocele(const char* name)
{
  return alloc_record<cr_element>(name, sizes.ele, CR_ELE_PART);
}

cr_type* cr_alloctyp(const char* name)
{
  return alloc_record<cr_type>(name, sizes.typ, CR_TYP_PART);
}

cr_signal* cr_allocsig(const char* name)
{
  return alloc_record<cr_signal>(name, sizes.sig, CR_SIG_PART);
}

cr_terminal* cr_allocter(const char* name)
{
  return alloc_record<cr_terminal>(name, sizes.ter, CR_TER_PART);
}

// The name comes as its own argument because a void pointer gives no access to the record's
// fields.
void cr_freerec(void* record, char* name)
{
  std::free(name);
  std::free(record);
}

// One overload for each record type, since the offset depends on sizeof of the static type.
void* cr_ext(cr_circuit* c) { return ext_of(c); }
void* cr_ext(cr_element* e) { return ext_of(e); }
void* cr_ext(cr_signal* s) { return ext_of(s); }
void* cr_ext(cr_terminal* t) { return ext_of(t); }
void* cr_ext(cr_type* t) { return ext_of(t); }
