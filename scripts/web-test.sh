#!/bin/sh
# The classroom page's browser tests: builds the site (scripts/web.sh build) and the model's
# reference pictures, then walks the lesson in headless Chromium. Quiet on success, one line.
set -eu
cd "$(dirname "$0")/.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT

fail() {
  echo "web-test: $1" >&2
  cat "$log" >&2
  exit 1
}

dpkg -s chromium >/dev/null 2>&1 || {
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends chromium; } >"$log" 2>&1 ||
    fail "could not install chromium (the browser tests run in it)"
}

scripts/web.sh build >"$log" 2>&1 || fail "the site did not build"

# The reference pictures come from the model, built natively.
build=build-web/native
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || fail "the reference tool did not configure"
cmake --build "$build" -j"${JOBS:-8}" --target meridante_plot_reference >"$log" 2>&1 || fail "the reference tool did not build"

MERIDANTE_PLOT_REFERENCE="$build/tests/meridante_plot_reference" \
  node --test --test-reporter=tap tests/web/ >"$log" 2>&1 || fail "browser tests failed"
echo "web-test: $(sed -n 's/^# pass //p' "$log") browser tests passed"
