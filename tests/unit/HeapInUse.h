// The bytes of the C library's heap in use, for the tests that hold the program's memory constant.
#pragma once

#include <malloc.h>

#include <cstddef>

namespace meridante::testing {

#ifdef _WIN32
// The C runtime's heap, block by block: Windows keeps no running total.
inline std::size_t heapInUse() {
  _HEAPINFO entry{};
  std::size_t used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += entry._size;
  }
  return used;
}
#else
inline std::size_t heapInUse() { return mallinfo2().uordblks; }
#endif

}  // namespace meridante::testing
