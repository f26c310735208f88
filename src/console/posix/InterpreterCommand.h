// Which program runs a command line, and with which arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meridante {

// The interpreter is the program that SHELL names, or /bin/sh when SHELL is unset or empty.
// The empty command line runs it interactively (no arguments); any other runs that one command
// with "-c", the console's own commands given as their POSIX equivalents ("cls" is "clear -x").
std::vector<std::string> interpreterArguments(std::optional<std::string_view> shellVariable,
                                              std::string_view commandLine);

// True for the command lines whose effect the terminal can give directly when the interpreter
// does not: "cls", the screen cleared and the cursor at the top left.
bool clearsScreen(std::string_view commandLine);

}  // namespace meridante
