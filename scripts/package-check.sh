#!/usr/bin/env bash
# Builds the Debian package from a configured build directory, unpacks it into a scratch
# root, runs the unpacked program's --version and checks the package with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f "$build/CPackConfig.cmake" ]] || { echo "package check: $build is not a configured build directory" >&2; exit 1; }

out="$build/package"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$out"/*.deb)
((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || { echo "package check: expected one .deb in $out" >&2; exit 1; }
deb=${debs[0]}
echo "package check: built $deb"

fail() { echo "package check: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

version=$(field Version)
[[ "$(field Package)" == meridante ]] || fail "package name is '$(field Package)'"
[[ -n "$(field Depends)" ]] || fail "no computed dependencies"
echo "package check: meridante $version, section $(field Section), depends: $(field Depends)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/meridante usr/share/man/man6/meridante.6.gz usr/share/man/pt_BR/man6/meridante.6.gz \
         usr/share/doc/meridante/copyright usr/share/doc/meridante/changelog.gz; do
  [[ -e "$root/$f" ]] || fail "$f is missing from the package"
done
changelogVersion=$(zcat "$root/usr/share/doc/meridante/changelog.gz" | sed -n '1s/^meridante (\([^)]*\)).*/\1/p')
[[ "$changelogVersion" == "$version" ]] ||
  fail "packaging/changelog starts with version '$changelogVersion', the package is $version"

# The unpacked program, not the one in the build tree, must answer.
status=0
reported=$("$root/usr/bin/meridante" --version </dev/null) || status=$?
((status == 0)) || fail "the installed meridante --version exited with status $status"
[[ "$reported" == *"$version"* ]] || fail "the installed meridante --version printed '$reported', not $version"
echo "package check: installed program reports: ${reported%%$'\n'*}"

lintian --fail-on error --info "$deb" || fail "lintian found errors"
echo "package check: passed"
