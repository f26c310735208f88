// Compile-time checks of the code page table.
#include "console/CodePage860.h"

namespace meridante {

static_assert(codePage860Byte(U' ') == 0x20);
static_assert(codePage860Byte(U'ç') == 0x87);
static_assert(codePage860Byte(U'⌂') == 0x7F);
static_assert(codePage860Byte(U'☺') == 0x01);
static_assert(!codePage860Byte(U'€'));

}  // namespace meridante
