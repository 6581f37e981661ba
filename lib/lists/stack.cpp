// The work stack that stands in for recursion everywhere in the library.
// The header's next is the header itself when the stack is empty; the bottom
// node's next is that node itself.
#include <cstdio>
#include <cstdlib>

#include "internal.h"
#include "lists.h"

struct lt_stack {
  void* value;
  lt_stack* next;
};

namespace {

// Nodes of popped elements and freed stacks wait here for reuse, since every
// walk pushes and pops once per cell; the pool keeps at most POOL_MAX.
constexpr int POOL_MAX = 4096;
lt_stack* pool = nullptr;
int pooled = 0;

lt_stack* get_node()
{
  if (pool == nullptr)
    return static_cast<lt_stack*>(lt_malloc(sizeof(lt_stack)));
  lt_stack* node = pool;
  pool = node->next;
  pooled--;
  return node;
}

void put_node(lt_stack* node)
{
  if (pooled >= POOL_MAX) {
    std::free(node);
    return;
  }
  node->next = pool;
  pool = node;
  pooled++;
}

}  // namespace

lt_stack* lt_genstk(void)
{
  lt_stack* header = get_node();
  header->value = nullptr;
  header->next = header;
  return header;
}

void lt_pushstk(lt_stack* stack, void* value)
{
  lt_stack* node = get_node();
  node->value = value;
  node->next = lt_emptystk(stack) ? node : stack->next;
  stack->next = node;
}

void* lt_popstk(lt_stack* stack)
{
  if (lt_emptystk(stack)) {
    lt_errmsg("popstk");
    return nullptr;
  }
  lt_stack* top = stack->next;
  void* value = top->value;
  stack->next = top->next == top ? stack : top->next;
  put_node(top);
  return value;
}

int lt_emptystk(lt_stack* stack)
{
  return stack->next == stack;
}

void lt_freestk(lt_stack* stack)
{
  lt_stack* node = stack->next;
  bool empty = node == stack;
  put_node(stack);
  if (empty)
    return;
  for (;;) {
    lt_stack* next = node->next;
    put_node(node);
    if (next == node)
      break;
    node = next;
  }
}

void lt_prtstk(lt_stack* stack)
{
  std::printf("stack=");
  if (!lt_emptystk(stack)) {
    lt_stack* node = stack->next;
    for (;;) {
      std::printf("%c ", static_cast<lt_cell*>(node->value)->tag);
      if (node->next == node)
        break;
      node = node->next;
    }
  }
  std::printf("\n");
}
