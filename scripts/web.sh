#!/bin/sh
# The classroom version: builds the page into build-web/site/ and serves it at
# http://127.0.0.1:${PORT:-8000}/. "scripts/web.sh build" only builds.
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

site="$root/build-web/site"
rm -rf "$site"
mkdir -p "$site"
cp web/boot.js web/page.js web/bridge.js web/input.js web/keys.js web/narration.js web/text.js web/touch.js \
   web/layout.js web/controls.js web/sound.js web/surface.js web/font.js "$site/"
cp build-web/cmake/meridante.mjs build-web/cmake/meridante.wasm "$site/"
# What the page knows of the program, from the program's own tables; then the files that name
# its colors, with the colors written in.
node build-web/cmake/web/tools/meridante_page_facts.js >"$site/facts.js"
node web/tools/fill.mjs "$site/facts.js" "$site" web/index.html web/style.css web/manifest.webmanifest

# The text mode's glyphs from GNU Unifont, in a file of their own with the font's licence beside it.
node web/tools/font.mjs /usr/share/unifont/unifont.hex src/console/CodePage860.h "$site/unifont-cp860.bin"
{
  echo "unifont-cp860.bin holds the 256 glyphs of code page 860 taken from GNU Unifont"
  echo "(Debian's unifont package, /usr/share/unifont/unifont.hex), unchanged. Its terms:"
  echo
  cat /usr/share/doc/unifont/copyright
  echo
  cat /usr/share/common-licenses/GPL-2
} >"$site/unifont-LICENSE.txt"
node web/tools/icons.mjs "$site/unifont-cp860.bin" "$site"

# The offline copy: every file of the site, under a version that changes with any of them.
files=$(cd "$site" && ls | grep -v '^unifont-LICENSE.txt$' | sed "s/.*/'&'/" | paste -sd, -)
version=$(cd "$site" && cat $(ls) | sha256sum | cut -c1-16)
sed -e "s/@VERSION@/$version/" -e "s/@FILES@/$files/" web/sw.js >"$site/sw.js"

if [ "${1:-}" = "build" ]; then
  echo "Página pronta em build-web/site/"
  exit 0
fi
exec python3 scripts/web-serve.py "$site" "${PORT:-8000}"
