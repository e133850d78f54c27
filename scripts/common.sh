# Sourced by the scripts beside it: installs what is missing, and builds.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  g++ cmake ninja-build libgtest-dev libbenchmark-dev libeigen3-dev libcli11-dev htmldoc
  clang-format clang-tidy
  g++-mingw-w64-x86-64-posix wine wine64 wine64-tools libwine-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev occt-misc
)
# Only to build openNURBS: scripts/test --opennurbs
opennurbs_packages=(make uuid-dev)

fail() {
  echo "$*" >&2
  exit 3
}

name_packages() {
  echo "Flenvik needs these Debian 12 packages, or their equivalents: ${packages[*]}" >&2
}

install_packages() {
  [ "${preset:-}" != opennurbs ] || packages+=("${opennurbs_packages[@]}")
  if ! command -v apt-get >/dev/null; then
    # Nothing can be installed from here. Say what is needed, until a first build has been set up.
    [ -f "$root/build/default/build.ninja" ] || name_packages
    return
  fi
  local installed missing=() package sudo=()
  installed=$(dpkg-query -W -f '${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
  for package in "${packages[@]}"; do
    [[ $'\n'$installed == *$'\n'"$package installed"* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing ${missing[*]}" >&2
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2 || true
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2 ||
    fail "The packages could not be installed."
}

# build PRESET [TARGET...]
# Silent when there is nothing to do; the compiler's output is shown only when the build fails.
build() {
  local preset=$1 dir=$root/build/$1
  shift
  mkdir -p "$dir"
  (
    cd "$root"
    flock 9 # Two scripts may start at once; Ninja must not.
    {
      { [ -f "$dir/build.ninja" ] || cmake --preset "$preset"; } &&
        cmake --build --preset "$preset" ${1:+--target "$@"}
    } >"$dir/build.log" 2>&1 </dev/null &
    timeout 2 tail --pid=$! --sleep-interval=0.02 -f /dev/null ||
      echo "Building; the first time takes a few minutes (log: $dir/build.log)" >&2
    wait $! || {
      cat "$dir/build.log" >&2
      fail "The build failed."
    }
  ) 9>"$dir/build.lock"
}

# build_opennurbs SOURCE: the native openNURBS of the opennurbs preset, built from a copy of SOURCE.
# A copy of another SOURCE is built anew, and so is the MinGW one beside it.
build_opennurbs() {
  local source dir=$root/build/opennurbs
  source=$(cd "$1" 2>/dev/null && pwd) || fail "$1 is not a folder"
  [ -f "$source/makefile" ] && [ -f "$source/opennurbs.h" ] ||
    fail "$source is not an openNURBS 7 source folder (it has no makefile and opennurbs.h)"
  mkdir -p "$dir"
  if [ "$(cat "$dir/opennurbs-source" 2>/dev/null)" != "$source" ]; then
    rm -rf "$dir/opennurbs" "$dir/opennurbs-windows"
    echo "$source" >"$dir/opennurbs-source"
  fi
  [ -f "$dir/opennurbs/libopennurbs_public.a" ] ||
    echo "Building openNURBS; it takes several minutes (log: $dir/opennurbs/build.log)" >&2
  "$root/cmake/opennurbs_build.sh" "$source" "$dir/opennurbs" || fail "openNURBS did not build."
}
