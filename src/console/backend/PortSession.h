// A session as every platform holds it: its port, the backend core over it, its clock and its command interpreter.
#pragma once

#include <type_traits>
#include <utility>

#include "console/Platform.h"
#include "console/backend/Backend.h"
#include "console/terminal/Blinking.h"
#include "console/terminal/TerminalSession.h"

namespace meridante {

// The interpreter runs on the core, and on the port where it needs one (a process group to take
// the terminal back from).
template <typename Port, typename Clock, typename Interpreter>
class PortSession : public TerminalSession {
 public:
  template <typename... PortArguments>
  explicit PortSession(BlinkStyle blink, PortArguments&&... arguments)
      : port_(std::forward<PortArguments>(arguments)...), backend_(port_, blink), interpreter_(makeInterpreter()) {}

  Platform platform() final { return Platform{backend_, backend_, clock_, interpreter_}; }
  void release() final { backend_.release(); }

 protected:
  Port port_;
  Backend backend_;

 private:
  Interpreter makeInterpreter() {
    if constexpr (std::is_constructible_v<Interpreter, Backend&, Port&>) {
      return Interpreter(backend_, port_);
    } else {
      return Interpreter(backend_);
    }
  }

  Clock clock_;
  Interpreter interpreter_;
};

}  // namespace meridante
