// Building every screen on the one console, and finding a state's screen.
#include "screens/ScreenSet.h"

#include <cassert>

namespace meridante {

namespace {

// Every screen takes the console: one copy of the reference per element of the set.
template <std::size_t>
TextConsole& theConsole(TextConsole& console) {
  return console;
}

template <typename Objects, std::size_t... I>
Objects makeObjects(TextConsole& console, std::index_sequence<I...>) {
  return Objects{theConsole<I>(console)...};
}

}  // namespace

ScreenSet::ScreenSet(TextConsole& console)
    : objects_(makeObjects<Objects>(console, std::make_index_sequence<kStatesWithAScreen>{})) {
  std::apply([&](auto&... screen) { byState_ = {&screen...}; }, objects_);
}

Screen& ScreenSet::operator[](ScreenId id) const {
  const auto index = static_cast<std::size_t>(id);
  assert(index < byState_.size());
  return *byState_[index];
}

}  // namespace meridante
