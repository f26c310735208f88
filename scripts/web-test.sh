#!/bin/sh
# The classroom page's browser tests: builds the site and the single file (scripts/web.sh build) and
# the model's reference pictures, then walks the lesson in headless Chromium, in Firefox ESR and in
# WebKit, and serves the site from Debian's own nginx, Apache and Python servers. Quiet on success,
# one line.
set -eu
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
log=$(mktemp)
policy=""
cleanup() {
  rm -f "$log"
  if [ -n "$policy" ]; then $sudo rm -f "$policy"; fi
}
trap cleanup EXIT

fail() {
  echo "web-test: $1" >&2
  cat "$log" >&2
  exit 1
}

# The browsers, WebKit's WebDriver and the display it draws on, and the web servers a school may have.
need=""
for package in chromium firefox-esr webkit2gtk-driver xvfb nginx-light apache2; do
  dpkg -s "$package" >/dev/null 2>&1 || need="$need $package"
done
if [ -n "$need" ]; then
  # The servers are only started by the tests, as their own processes: their packages do not start
  # the system's services as they install (Debian's policy-rc.d answer "not now").
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    policy=/usr/sbin/policy-rc.d
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null && $sudo chmod 755 "$policy"
  fi
  # shellcheck disable=SC2086
  { $sudo apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $need; } >"$log" 2>&1 ||
    fail "could not install$need (the browser tests run in them)"
  if [ -n "$policy" ]; then $sudo rm -f "$policy" && policy=""; fi
fi

scripts/web.sh build >"$log" 2>&1 || fail "the site did not build"

# The reference pictures come from the model, built natively.
build=build-web/native
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || fail "the reference tool did not configure"
cmake --build "$build" -j"${JOBS:-8}" --target meridante_plot_reference >"$log" 2>&1 || fail "the reference tool did not build"

MERIDANTE_PLOT_REFERENCE="$build/tests/meridante_plot_reference" \
  node --test --test-reporter=tap tests/web/ >"$log" 2>&1 || fail "browser tests failed"
echo "web-test: $(sed -n 's/^# pass //p' "$log") browser tests passed"
