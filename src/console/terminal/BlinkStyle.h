// How blinking cells blink: by the terminal (SGR 5), drawn by the program itself, or not at all.
#pragma once

namespace meridante {

enum class BlinkStyle { Terminal, Program, Off };

}  // namespace meridante
