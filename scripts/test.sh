#!/usr/bin/env bash
# Builds and tests everything, stage by stage: GCC with every test, the default CMake generator,
# a GCC Release build with tests, the Debian package, the Windows cross build with its unit tests
# under Wine, Clang with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers. Each
# stage's output goes to build-logs/<stage>.log; the terminal gets one line per stage (its time and
# the test counts), or the end of the failing stage's log. JOBS sets the parallel jobs (default:
# every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
export JOBS=${JOBS:-$(nproc)}
logs=build-logs

# The stages' commands. Each runs with errexit, its output in its log.
gcc_build() {
  # The benchmarks are built (not run), so that they keep compiling.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
        -DMERIDANTE_WERROR=ON -DBUILD_TESTING=ON -DMERIDANTE_BENCH=ON
  cmake --build build -j "$JOBS"
  ctest --test-dir build -j "$JOBS" --output-on-failure
}
# What a packager or a new contributor types: no generator, no options.
default_generator_build() {
  cmake -S . -B build-make
  cmake --build build-make -j "$JOBS"
  ctest --test-dir build-make -j "$JOBS" --output-on-failure
}
release_build() {
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
        -DMERIDANTE_WERROR=ON -DBUILD_TESTING=ON
  cmake --build build-release -j "$JOBS"
  ctest --test-dir build-release -j "$JOBS" --output-on-failure
}
# The program and the unit tests cross-compiled for Windows; the tests run under Wine.
windows_build() {
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MingwW64Toolchain.cmake \
        -DCMAKE_BUILD_TYPE=Release -DMERIDANTE_WERROR=ON -DBUILD_TESTING=ON
  cmake --build build-windows -j "$JOBS"
  ctest --test-dir build-windows -j "$JOBS" --output-on-failure
}
sanitizer_build() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
        -DMERIDANTE_WERROR=ON -DBUILD_TESTING=ON -DMERIDANTE_SANITIZE=ON
  cmake --build build-sanitize -j "$JOBS"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize -j "$JOBS" --output-on-failure
}
# A few seconds each (a longer run: see the README).
fuzzers() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DMERIDANTE_WERROR=ON -DBUILD_TESTING=ON -DMERIDANTE_FUZZ=ON
  cmake --build build-fuzz -j "$JOBS"
  ctest --test-dir build-fuzz -L fuzz -j "$JOBS" --output-on-failure
}

duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

# What the CTest runs in a log report: passed out of total, and skipped when any; for a stage
# without CTest, its own last line when that counts tests.
test_counts() {
  local line passed=0 failed=0 total=0
  while read -r line; do
    [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]] || continue
    failed=$((failed + BASH_REMATCH[1]))
    total=$((total + BASH_REMATCH[2]))
  done < <(grep -E 'tests passed, [0-9]+ tests failed out of' "$1")
  if ((total == 0)); then
    tail -n 1 "$1" | sed -n 's/^[a-z-]*: \(.*tests passed.*\)$/\1/p'
    return 0
  fi
  passed=$((total - failed))
  local skipped
  skipped=$(grep -c '(Skipped)$' "$1" || true)
  printf '%d/%d tests passed' "$passed" "$total"
  ((skipped == 0)) || printf ', %d skipped' "$skipped"
}

# stage <name> <command...>: runs the command with its output in build-logs/<name>.log.
stage() {
  local name=$1
  shift
  local log="$logs/$name.log" start=$SECONDS status
  printf '%-9s ' "$name"
  set +e
  (set -e; "$@") >"$log" 2>&1 </dev/null
  status=$?
  set -e
  local took
  took=$(duration $((SECONDS - start)))
  if ((status != 0)); then
    printf 'FAILED (status %d) after %s; the end of %s:\n' "$status" "$took" "$log"
    tail -n 40 "$log" | sed 's/^/  /'
    # CTest prints a failing test's output where it ends, far above the summary: its failed
    # expectations come last, so that the end of the output says what went wrong.
    if grep -q ': Failure$' "$log"; then
      echo "the failed expectations (at most 80 lines):"
      grep -A 14 ': Failure$' "$log" | head -n 80 | sed 's/^/  /'
    fi
    exit 1
  fi
  printf '%s  %s\n' "$took" "$(test_counts "$log")"
  stages=$((stages + 1))
}

# The run, read in full before it starts, so that editing this file meanwhile cannot change it.
main() {
  # Every stage builds in a build* folder of the source folder.
  if [[ ! -w . ]]; then
    echo "test.sh: $(id -un) cannot write in $PWD, where the builds go; run the tests as its owner," \
         "or in a clone of your own" >&2
    exit 1
  fi
  local unusable=() folder
  for folder in build*/; do
    [[ -d $folder ]] || continue
    build_folder_usable "${folder%/}" || unusable+=("${folder%/}")
  done
  if ((${#unusable[@]})); then
    echo "test.sh: $(id -un) cannot write in ${unusable[*]} (made by another user, such as root)." >&2
    echo "Remove what is listed (for example: sudo rm -rf ${unusable[*]}), or run the tests as its owner." >&2
    exit 1
  fi
  mkdir -p "$logs"
  rm -f "$logs"/*.log

  started=$SECONDS
  stages=0
  echo "meridante tests, $JOBS jobs; each stage's output in $logs/"
  stage deps scripts/deps.sh test
  stage gcc gcc_build
  stage make default_generator_build
  stage release release_build
  stage package scripts/package-check.sh build-package
  stage windows windows_build
  stage sanitize sanitizer_build
  stage fuzz fuzzers
  stage web scripts/web-test.sh
  # A new stage is one more line: stage <name> <command...>, building in a build* folder.
  echo "all $stages stages passed in $(duration $((SECONDS - started)))"
}
main "$@"
exit
