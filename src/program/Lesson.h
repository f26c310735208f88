// The lesson from its title to its end on a platform, as every start-up runs it.
#pragma once

#include <functional>

#include "console/Platform.h"
#include "pages/ScreenId.h"

namespace meridante {

// Runs the lesson on the platform and returns the program's exit status: that of its end, or
// kExitFatal after an internal error, which is written to standard error once
// giveTerminalBack has run. onScreen, when given, learns each screen as it starts.
int runLesson(Platform platform, const std::function<void()>& giveTerminalBack,
              std::function<void(ScreenId)> onScreen = {});

}  // namespace meridante
