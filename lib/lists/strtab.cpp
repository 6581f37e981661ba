// The string table: one shared atom per text, in 100 buckets whose chains keep
// the order in which the texts were added. A private index from text to chain
// node sits beside the buckets so that a lookup never walks a long chain.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "internal.h"
#include "lists.h"
#include "text.h"

namespace {

constexpr int BUCKETS = 100;

// A chain node. prev (the node before, or the bucket's head) lets an atom be
// unlinked without walking its chain.
struct HashNode {
  lt_cell* atom;
  HashNode* next;
  HashNode* prev;
};

struct HashTable {
  HashNode head[BUCKETS];    // dummy heads; head.atom stays null
  HashNode* tail[BUCKETS];   // last node of each chain (the head when empty)
  std::unordered_map<std::string_view, HashNode*> index;  // keys are atom texts
};

HashTable& table()
{
  static HashTable* t = new HashTable();
  return *t;
}

int bucket_of(const char* text)
{
  int16_t sum = 0;
  for (const char* s = text; *s != '\0'; s++)
    sum = static_cast<int16_t>(sum + static_cast<signed char>(*s));
  int16_t product = static_cast<int16_t>(sum * 97);
  int32_t magnitude = product < 0 ? -static_cast<int32_t>(product) : product;
  return magnitude % BUCKETS;
}

[[noreturn]] void genhsh_failed(const char* text)
{
  tx_err("lt_genhsh(s) : メモリ－が足りません。\n");
  tx_err("s=%s\n", text);
  std::exit(1);
}

void* genhsh_alloc(size_t size, const char* text)
{
  void* p = std::malloc(size);
  if (p == nullptr)
    genhsh_failed(text);
  return p;
}

}  // namespace

lt_cell* lt_genhsh(const char* text)
{
  HashTable& t = table();
  auto found = t.index.find(std::string_view(text));
  if (found != t.index.end()) {
    lt_cell* atom = found->second->atom;
    // A count that reached the top stays there: the atom is never freed.
    if (atom->u.s.count < INT32_MAX)
      atom->u.s.count++;
    return atom;
  }

  size_t length = std::strlen(text);
  HashNode* node = static_cast<HashNode*>(genhsh_alloc(sizeof(HashNode), text));
  lt_cell* atom = static_cast<lt_cell*>(genhsh_alloc(sizeof(lt_cell), text));
  char* copy = static_cast<char*>(genhsh_alloc(length + 1, text));
  std::memcpy(copy, text, length + 1);
  atom->tag = 's';
  atom->u.s.count = 1;
  atom->u.s.text = copy;

  int b = bucket_of(text);
  node->atom = atom;
  node->next = nullptr;
  node->prev = t.tail[b];
  t.tail[b]->next = node;
  t.tail[b] = node;
  t.index.emplace(std::string_view(copy, length), node);
  return atom;
}

void lt_delhsh(lt_cell* atom)
{
  HashTable& t = table();
  auto found = t.index.find(std::string_view(atom->u.s.text));
  if (found == t.index.end() || found->second->atom != atom)
    return;  // made before the last lt_init: no longer the table's
  if (atom->u.s.count == INT32_MAX)
    return;
  if (atom->u.s.count > 1) {
    atom->u.s.count--;
    return;
  }
  HashNode* node = found->second;
  t.index.erase(found);
  int b = bucket_of(atom->u.s.text);
  node->prev->next = node->next;
  if (node->next != nullptr)
    node->next->prev = node->prev;
  else
    t.tail[b] = node->prev;
  std::free(atom->u.s.text);
  std::free(atom);
  std::free(node);
}

void lt_inithsh(void)
{
  HashTable& t = table();
  // Atoms dropped here stay valid for the lists holding them; their chain
  // nodes are no longer reachable by anyone.
  for (int b = 0; b < BUCKETS; b++) {
    HashNode* node = t.head[b].next;
    while (node != nullptr) {
      HashNode* next = node->next;
      std::free(node);
      node = next;
    }
    t.head[b].atom = nullptr;
    t.head[b].next = nullptr;
    t.head[b].prev = nullptr;
    t.tail[b] = &t.head[b];
  }
  t.index.clear();
}

void lt_prthsh(void)
{
  HashTable& t = table();
  std::printf("\n");
  for (int b = 0; b < BUCKETS; b++) {
    if (t.head[b].next == nullptr)
      continue;
    std::printf("  h[%2d]=", b);
    for (HashNode* node = t.head[b].next; node != nullptr; node = node->next) {
      int32_t count = node->atom->u.s.count;
      std::printf(" (%d)%s", count, node->atom->u.s.text);
      if (count > 100 || count <= 0)
        std::exit(1);
    }
    std::printf("\n");
  }
  std::printf("\n");
}
