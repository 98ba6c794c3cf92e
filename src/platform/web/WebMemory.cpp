// The page's program allocates without a new-handler: out of memory it ends, as the standard
// operator new would once no handler is set. Asyncify takes the handler's indirect call for a
// possible wait and would otherwise instrument every function that allocates.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  std::abort();
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
}
