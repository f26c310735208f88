#!/usr/bin/env bash
# Builds everything with GCC and with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test in both builds; checks the Debian package
# built from the GCC build, and cross-compiles the program for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

# The benchmarks are built (not run), so that they keep compiling.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DMERIDANTE_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

scripts/package-check.sh build

# Windows: the library and the program only (no tests), so that the console backend there
# keeps compiling; nothing is run.
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MingwW64Toolchain.cmake \
      -DCMAKE_BUILD_TYPE=Release -DMERIDANTE_TESTS=OFF >/dev/null
cmake --build build-windows -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DMERIDANTE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

# The fuzzers, a few seconds each (a longer run: see the README).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DMERIDANTE_FUZZ=ON -DMERIDANTE_TESTS=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz -L fuzz -j "$jobs" --output-on-failure

# The classroom page: built with emscripten and walked in headless Chromium.
scripts/web-test.sh
