// Start-up: creates the console on the terminal and runs the lesson.
#include <cstdio>

int main() {
  std::fputs("meridante: the terminal front end is not built yet\n", stderr);
  return 2;
}
