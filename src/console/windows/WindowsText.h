// Text between the program's UTF-8 and the UTF-16 of Windows, and a command line split into arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meridante {

// A sequence that is not UTF-8 (or not UTF-16) becomes U+FFFD, as the system converts it.
std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

// The arguments of a command line after the program's name, split as the C runtime splits them
// (blanks between arguments, double quotes around blanks, backslashes before a quote), in UTF-8.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);

}  // namespace meridante
