// A monotonic time in milliseconds, for waits and deadlines; async-signal-safe.
#pragma once

#include <cstdint>

namespace meridante {

std::int64_t monotonicMs();

}  // namespace meridante
