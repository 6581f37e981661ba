// The string table: one shared atom per text, in 100 buckets whose chains keep
// the order in which the texts were added. A private open-addressing index
// from text to chain node sits beside the buckets so that a lookup never walks
// a long chain.
//
// An atom, its chain node and its text are one block, so that releasing an
// atom finds its node at once. A node whose generation is not the table's was
// dropped by lt_inithsh: its atom is no longer the table's.
//
// An atom whose last reference goes is taken out of its chain but its block
// stays in the index, resting, with a count of 0, up to a bound: a list file
// names the same texts again and again, each list freed before the next is
// read, and a resting block comes back to the end of its chain as a new atom
// would, without an allocation. lt_inithsh frees the resting blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "internal.h"
#include "lists.h"
#include "text.h"

namespace {

constexpr int BUCKETS = 100;

struct HashNode {
  lt_cell* atom;
  HashNode* next;
  HashNode* prev;  // the node before, or the bucket's head
  uint32_t hash;   // of the text, for the index
  uint32_t generation;
  int bucket;
};

struct Interned {
  lt_cell atom;  // first, so that the atom's address is the block's
  HashNode node;
  // the text follows
};

Interned* block_of(lt_cell* atom)
{
  return reinterpret_cast<Interned*>(atom);
}

// Open addressing with linear probing; a slot is empty when node is null.
class TextIndex {
public:
  void reset()
  {
    NewHandlerScope scope;
    slots_.assign(INITIAL, Slot{0, nullptr});
    used_ = 0;
  }

  HashNode* find(const char* text, uint32_t hash) const
  {
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i].node != nullptr; i = (i + 1) & mask) {
      if (slots_[i].hash == hash && std::strcmp(slots_[i].node->atom->u.s.text, text) == 0)
        return slots_[i].node;
    }
    return nullptr;
  }

  void insert(HashNode* node)
  {
    if (2 * (used_ + 1) > slots_.size())
      grow();
    place(node);
    used_++;
  }

  void erase(HashNode* node)
  {
    size_t mask = slots_.size() - 1;
    size_t i = node->hash & mask;
    while (slots_[i].node != node)
      i = (i + 1) & mask;
    // Shift later members of the probe run back into the hole.
    for (size_t j = (i + 1) & mask; slots_[j].node != nullptr; j = (j + 1) & mask) {
      size_t home = slots_[j].hash & mask;
      bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (!stays) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{0, nullptr};
    used_--;
  }

private:
  static constexpr size_t INITIAL = 1024;
  struct Slot {
    uint32_t hash;
    HashNode* node;
  };

  void place(HashNode* node)
  {
    size_t mask = slots_.size() - 1;
    size_t i = node->hash & mask;
    while (slots_[i].node != nullptr)
      i = (i + 1) & mask;
    slots_[i] = Slot{node->hash, node};
  }

  void grow()
  {
    NewHandlerScope scope;
    std::vector<Slot> old(slots_.size() * 2, Slot{0, nullptr});
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.node != nullptr)
        place(s.node);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(INITIAL, Slot{0, nullptr});
  size_t used_ = 0;
};

// Resting blocks at most; past it a released atom is freed at once. Under the
// address sanitizer none rest, so that an atom used after its release is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t MAX_RESTING = 0;
#else
constexpr size_t MAX_RESTING = 65536;
#endif

struct lt_hash {
  HashNode head[BUCKETS];   // dummy heads
  HashNode* tail[BUCKETS];  // last node of each chain (the head when empty)
  uint32_t generation = 0;
  TextIndex index;
  HashNode resting;  // head of the resting nodes, linked through next and prev
  size_t resting_count = 0;
};

lt_hash* new_table()
{
  NewHandlerScope scope;
  return new lt_hash();
}

lt_hash& table()
{
  static lt_hash* t = new_table();
  return *t;
}

// The bucket: the bytes summed as signed 8-bit numbers into 16 bits, times 97
// in 16 bits, its magnitude modulo 100.
int bucket_of(const char* text)
{
  int16_t sum = 0;
  for (const char* s = text; *s != '\0'; s++)
    sum = static_cast<int16_t>(sum + static_cast<signed char>(*s));
  int16_t product = static_cast<int16_t>(sum * 97);
  int32_t magnitude = product < 0 ? -static_cast<int32_t>(product) : product;
  return magnitude % BUCKETS;
}

uint32_t hash_of(const char* text, size_t* length)
{
  uint32_t h = 2166136261u;
  const char* s = text;
  for (; *s != '\0'; s++)
    h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
  *length = static_cast<size_t>(s - text);
  // Mix the high bits down: the index uses the low ones.
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}

}  // namespace

lt_cell* lt_genhsh(const char* text)
{
  lt_hash& t = table();
  size_t length = 0;
  uint32_t hash = hash_of(text, &length);
  HashNode* found = t.index.find(text, hash);
  if (found != nullptr) {
    lt_cell* atom = found->atom;
    if (atom->u.s.count == 0) {
      // A resting block: out of the resting list, to the end of its chain.
      found->prev->next = found->next;
      if (found->next != nullptr)
        found->next->prev = found->prev;
      t.resting_count--;
      atom->u.s.count = 1;
      found->next = nullptr;
      found->prev = t.tail[found->bucket];
      t.tail[found->bucket]->next = found;
      t.tail[found->bucket] = found;
      return atom;
    }
    // A count that reached the top stays there: the atom is never freed.
    if (atom->u.s.count < INT32_MAX)
      atom->u.s.count++;
    return atom;
  }

  Interned* block = static_cast<Interned*>(std::malloc(sizeof(Interned) + length + 1));
  if (block == nullptr) {
    tx_err("lt_genhsh(s) : メモリ－が足りません。\n");
    tx_err("s=%s\n", text);
    std::exit(1);
  }
  char* copy = reinterpret_cast<char*>(block + 1);
  std::memcpy(copy, text, length + 1);
  lt_cell* atom = &block->atom;
  atom->tag = 's';
  atom->u.s.count = 1;
  atom->u.s.text = copy;

  int b = bucket_of(text);
  HashNode* node = &block->node;
  node->atom = atom;
  node->next = nullptr;
  node->prev = t.tail[b];
  node->hash = hash;
  node->generation = t.generation;
  node->bucket = b;
  t.tail[b]->next = node;
  t.tail[b] = node;
  t.index.insert(node);
  return atom;
}

void lt_delhsh(lt_cell* atom)
{
  lt_hash& t = table();
  HashNode* node = &block_of(atom)->node;
  if (node->generation != t.generation)
    return;  // made before the last lt_init: no longer the table's
  if (atom->u.s.count == INT32_MAX || atom->u.s.count <= 0)
    return;
  if (atom->u.s.count > 1) {
    atom->u.s.count--;
    return;
  }
  node->prev->next = node->next;
  if (node->next != nullptr)
    node->next->prev = node->prev;
  else
    t.tail[node->bucket] = node->prev;
  if (t.resting_count < MAX_RESTING) {
    atom->u.s.count = 0;
    node->prev = &t.resting;
    node->next = t.resting.next;
    if (node->next != nullptr)
      node->next->prev = node;
    t.resting.next = node;
    t.resting_count++;
    return;
  }
  t.index.erase(node);
  std::free(block_of(atom));
}

void lt_inithsh(void)
{
  lt_hash& t = table();
  // Atoms dropped here stay valid, with their nodes, for the lists holding them;
  // the resting blocks belong to no list.
  t.generation++;
  for (HashNode* node = t.resting.next; node != nullptr;) {
    HashNode* next = node->next;
    std::free(block_of(node->atom));
    node = next;
  }
  t.resting.next = nullptr;
  t.resting_count = 0;
  for (int b = 0; b < BUCKETS; b++) {
    t.head[b].atom = nullptr;
    t.head[b].next = nullptr;
    t.head[b].prev = nullptr;
    t.tail[b] = &t.head[b];
  }
  t.index.reset();
}

void lt_prthsh(void)
{
  lt_hash& t = table();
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
