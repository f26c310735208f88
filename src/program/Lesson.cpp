// Running the lesson: the console on the platform, the navigation, and how it ended.
#include "program/Lesson.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "console/ProgramExit.h"
#include "console/TextConsole.h"
#include "screens/Navigator.h"

namespace meridante {

int runLesson(Platform platform, const std::function<void()>& giveTerminalBack,
              std::function<void(ScreenId)> onScreen) {
  // On the heap: the screen state is large for a browser's small stack.
  const auto console = std::make_unique<TextConsole>(platform);
  try {
    Navigator(*console, std::move(onScreen)).run();
  } catch (const ProgramExit& end) {
    return end.status;
  } catch (const std::exception& failure) {
    giveTerminalBack();
    std::fprintf(stderr, "meridante: erro interno: %s\n", failure.what());
    return kExitFatal;
  }
}

}  // namespace meridante
