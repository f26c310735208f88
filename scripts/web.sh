#!/bin/sh
# The classroom version: builds the page into build-web/site/ (and the lesson in one file,
# build-web/meridante.html) and serves it at http://127.0.0.1:${PORT:-8000}/. "scripts/web.sh build"
# only builds.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

# Debian's emscripten and what it runs on, and the font the page's glyphs come from.
need=""
for package in emscripten cmake ninja-build python3 nodejs unifont; do
  dpkg -s "$package" >/dev/null 2>&1 || need="$need $package"
done
command -v npm >/dev/null 2>&1 || need="$need npm"
if [ -n "$need" ]; then
  echo "Instalando:$need"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq $need >/dev/null
fi

# Debian's emscripten needs Debian's node modules (acorn and others).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

(cd web && npm ci --no-audit --no-fund --silent)

emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF >/dev/null
cmake --build build-web/cmake -j"${JOBS:-8}" >/dev/null

# The site in build-web/site/ and the whole lesson in one file, build-web/meridante.html.
node web/tools/site.mjs build-web/cmake build-web

if [ "${1:-}" = "build" ]; then
  echo "Página pronta em build-web/site/, e a lição num arquivo só em build-web/meridante.html"
  exit 0
fi
exec python3 scripts/web-serve.py "$root/build-web/site" "${PORT:-8000}"
