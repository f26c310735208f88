#!/usr/bin/env bash
# Installs the Debian packages of one set when any of them is missing: "run" (what building and
# running the program needs) or "test" (that, and everything scripts/test.sh uses). Only the
# installation needs root: a normal user is asked for sudo, and told which packages are needed
# and why when that is not possible.
set -euo pipefail

declare -A why=(
  [cmake]="configures the build"
  [g++]="compiles the program"
  [ninja-build]="runs the build"
  [zlib1g-dev]="compresses the sine plot's PNG picture"
  [make]="the test of the default CMake generator"
  [pkg-config]="finds libvterm for the tests"
  [libgtest-dev]="the unit and end-to-end tests"
  [libgmock-dev]="the unit and end-to-end tests"
  [libbenchmark-dev]="the benchmarks (built by the tests)"
  [libncurses-dev]="the benchmarks' ncurses peer, which the repaint's bytes are measured against"
  [ncurses-term]="the terminal types the ncurses peer draws for (xterm-direct), and st's, PuTTY's and rxvt's entries for the terminfo keys test"
  [libvterm-dev]="reads back the screen in the tests"
  [locales]="makes an ISO 8859-1 locale (localedef) for the tests of Latin-1 terminals"
  [libtinfo-dev]="reads what the terminal's terminfo entry promises (erases, colors)"
  [clang]="the sanitizer build and the fuzzers"
  [dpkg-dev]="builds the Debian package"
  [file]="finds the packaged program's libraries"
  [lintian]="checks the Debian package"
  [devscripts]="hardening-check on the packaged program"
  [g++-mingw-w64-x86-64-posix]="the Windows cross build"
  [libz-mingw-w64-dev]="the Windows cross build"
  [googletest]="GoogleTest's sources, built for the Windows unit tests"
  [wine]="runs the Windows unit tests"
  [wine64]="runs the Windows unit tests (64-bit programs)"
  [openssh-server]="the SSH lab test runs its sshd on a loopback port (never the system's SSH service)"
  [openssh-client]="the SSH lab test logs in with ssh -tt, with keys that it makes (ssh-keygen)"
)
run_set=(cmake g++ ninja-build zlib1g-dev libtinfo-dev)
test_set=("${run_set[@]}" make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev ncurses-term
          libvterm-dev locales clang dpkg-dev file lintian devscripts g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
          googletest wine wine64 openssh-server openssh-client)

case ${1:-} in
  run) wanted=("${run_set[@]}") ;;
  test) wanted=("${test_set[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Installs those of the given packages that are missing, as root or through sudo.
install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  local as=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null && sudo -v; then
      as=(sudo)
    else
      {
        echo "These Debian packages are needed and not installed:"
        for p in "${missing[@]}"; do printf '  %-28s %s\n' "$p" "${why[$p]:-}"; done
        echo "Installing them needs root, and sudo is not available to $(id -un)."
        echo "As root: apt-get install --no-install-recommends ${missing[*]}"
      } >&2
      exit 1
    fi
  fi
  echo "installing: ${missing[*]}"
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ssh_server_was_there=false
installed openssh-server && ssh_server_was_there=true
install_missing "${wanted[@]}"

# The tests need only the sshd program: a system SSH service that came with it here (Debian starts
# and enables it where systemd runs) is stopped and disabled again.
if [[ $1 == test && $ssh_server_was_there == false ]] && [[ -d /run/systemd/system ]]; then
  as=()
  ((EUID == 0)) || as=(sudo)
  "${as[@]}" systemctl disable --now ssh.service ssh.socket >/dev/null 2>&1 || true
fi

# The sanitizers' and libFuzzer's runtime of the installed Clang, whatever its version.
if [[ $1 == test ]]; then
  version=$(clang++ -dumpversion)
  version=${version%%.*}
  runtime=libclang-rt-$version-dev
  why[$runtime]="the runtime of clang $version's sanitizers and libFuzzer"
  install_missing "$runtime"
fi
