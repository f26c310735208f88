#!/usr/bin/env bash
# Builds the Debian package twice, from clean build folders at different paths, and checks that
# both are the same bytes; then checks the package: its fields and files, the unpacked program's
# --version, lintian --pedantic and hardening-check on the packaged program; and the source
# archive.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-build-package}
jobs=${JOBS:-$(nproc)}

fail() { echo "package check: $*" >&2; exit 1; }

# One clean build: the program only, as a packager builds it, with debug information (where
# build paths would show) before it is stripped.
build_tree() {
  local folder=$1
  rm -rf "$folder"
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DMERIDANTE_WERROR=ON >/dev/null
  cmake --build "$folder" -j "$jobs"
}

# make_package <build folder> <output folder>: the .deb of a build, unpacked into its members
# beside it (debian-binary, control.tar.gz, data.tar.gz).
make_package() {
  local folder=$1 out=$2
  rm -rf "$out"
  cpack --config "$folder/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
    { cat "$out.log" >&2; fail "cpack failed for $folder"; }
  local debs=("$out"/*.deb)
  ((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || fail "expected one .deb in $out"
  mkdir "$out/members"
  (cd "$out/members" && ar x "../$(basename "${debs[0]}")")
}

# same <what> <file> <other file>: fails, with both folders' member checksums, unless the two
# are the same bytes.
same() {
  cmp -s "$2" "$3" && return 0
  echo "package check: $1 differ; the members' checksums:" >&2
  local folder
  for folder in "$(dirname "$2")" "$(dirname "$3")"; do
    echo "  $folder" >&2
    (cd "$folder/members" && sha256sum ./*) | sed 's/^/    /' >&2
  done
  fail "the package is not reproducible"
}

# Two builds in folders whose paths differ in length too, so that no path can hide in padding:
# the same .deb. Then the second packaged again with another umask: the same contents (cpack
# writes the .deb's own members with the umask's modes, which dpkg ignores).
first="$base/first"
second="$base/second-build-folder"
build_tree "$first"
build_tree "$second"
make_package "$first" "$first/package"
make_package "$second" "$second/package"
deb=$(echo "$first"/package/*.deb)
same "the two builds' packages" "$deb" "$(echo "$second"/package/*.deb)"
(umask 077 && make_package "$second" "$second/package-umask-077")
for member in control.tar.gz data.tar.gz; do
  same "the contents packaged with umask 022 and 077" "$first/package/members/$member" \
       "$second/package-umask-077/members/$member"
done
echo "package check: built $deb twice in different folders: the same $(stat -c %s "$deb") bytes," \
     "and the same contents with another umask"

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[[ "$(field Package)" == meridante ]] || fail "package name is '$(field Package)'"
[[ -n "$(field Depends)" ]] || fail "no computed dependencies"
echo "package check: meridante $version, section $(field Section), depends: $(field Depends)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/meridante usr/share/man/man1/meridante.1.gz usr/share/man/pt_BR/man1/meridante.1.gz \
         usr/share/doc/meridante/copyright usr/share/doc/meridante/changelog.gz \
         usr/share/lintian/overrides/meridante; do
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

# Every tag, pedantic ones included, fails the check; the package's overrides say why they hold.
status=0
tags=$(lintian --pedantic --fail-on error,warning,info,pedantic --info "$deb" 2>&1) || status=$?
if ((status != 0)); then
  grep -v '^running with root privileges' <<<"$tags" >&2
  fail "lintian reported tags"
fi
echo "package check: lintian --pedantic: clean"

# Control-flow protection: the linker marks a program for IBT and shadow stacks only when every
# object in it is marked. Where the C library's own start files are not (Debian 12), no program
# can be; the check is then that the program's code has its landing pads.
program="$root/usr/bin/meridante"
hardening=()
startFile=$(${CXX:-c++} -print-file-name=Scrt1.o)
if ! readelf -n "$startFile" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
  if readelf -hW "$program" | grep -q 'X86-64'; then
    landingPads=$(objdump -d --no-show-raw-insn "$program" | grep -c 'endbr64' || true)
    ((landingPads > 0)) || fail "the program has no endbr64 landing pads: built without -fcf-protection"
    echo "package check: $startFile carries no IBT/SHSTK mark, so no program linked here can;" \
         "the program has $landingPads endbr64 landing pads"
  fi
  hardening+=(--nocfprotection)
fi
hardening-check "${hardening[@]}" "$program" || fail "hardening-check failed"

# The source archive of `package_source`: the sources, without build folders.
rm -rf "$base/source"
cpack --config "$first/CPackSourceConfig.cmake" -B "$base/source" >"$base/source.log" 2>&1 ||
  { cat "$base/source.log" >&2; fail "package_source failed"; }
archive="$base/source/meridante-$version.tar.xz"
[[ -f $archive ]] || fail "package_source made no $archive"
listing=$(tar tJf "$archive")
grep -qx "meridante-$version/CMakeLists.txt" <<<"$listing" || fail "$archive has no CMakeLists.txt at its top"
! grep -q "^meridante-$version/build" <<<"$listing" || fail "$archive holds build folders"
echo "package check: $archive: $(grep -vc '/$' <<<"$listing") files"
echo "package check: passed"
