#!/usr/bin/env bash
# Installs what building the program needs (when missing), builds it and starts it in this
# terminal; the arguments are the program's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
scripts/deps.sh run

build=build
if ! build_folder_usable "$build"; then
  build=${XDG_CACHE_HOME:-$HOME/.cache}/meridante/build
  echo "run.sh: $(id -un) cannot write in $PWD/build (made by another user, such as root);" \
       "building in $build instead (remove $PWD/build, as its owner or with sudo, to build there again)" >&2
  mkdir -p "$build"
fi
# A folder configured before (by this script or by the tests) is used as it is.
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target meridante
exec "$build/meridante" "$@"
