#!/bin/sh
# opennurbs_build.sh SOURCE DEST [windows]: builds openNURBS 7's static library, from its source
# folder SOURCE, in a copy at DEST. SOURCE is never written, so it may be read-only. With `windows`
# it is built with MinGW, for the DLL; otherwise natively, relocatable for the Winelib programs.
# Does nothing when DEST already holds the library.
set -eu
source=$(cd "$1" && pwd)
dest=$2
kind=${3:-native}
jobs=${OPENNURBS_JOBS:-4}

[ -f "$dest/libopennurbs_public.a" ] && exit 0
if [ ! -f "$source/makefile" ] || [ ! -f "$source/opennurbs.h" ]; then
  echo "$source is not an openNURBS 7 source folder (it has no makefile and opennurbs.h)" >&2
  exit 1
fi

rm -rf "$dest"
mkdir -p "$dest"
# Only the sources: objects of an earlier build in SOURCE may be of the other kind.
tar -C "$source" --exclude='*.o' --exclude='*.a' -cf - . | tar -C "$dest" -xf -
chmod -R u+w "$dest"

# The makefile asks for C++14, but opennurbs_lock.h copy-initialises a std::atomic, which only
# C++17 allows. Its archiver flags `qvl` mean something else to binutils 2.40 than `qv`.
sed -i -e 's/-std=c++14/-std=c++17/' "$dest/makefile"
grep -q -- '-std=c++17' "$dest/makefile" || {
  echo "$source/makefile does not set -std=c++14 as openNURBS 7 does" >&2
  exit 1
}

if [ "$kind" = windows ]; then
  # openNURBS's Windows code is written for Microsoft's compiler, which includes for it what the
  # file system functions need; MinGW is told the same with the options below.
  set -- CC=x86_64-w64-mingw32-gcc-posix CCC=x86_64-w64-mingw32-g++-posix \
    AR="x86_64-w64-mingw32-ar qv" RANLIB=x86_64-w64-mingw32-ranlib \
    ON_GNU_OPTIMIZER_FLAGS="-O2 -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601"
else
  set -- AR="ar qv" ON_GNU_OPTIMIZER_FLAGS="-O2 -fPIC"
fi
make -C "$dest" -j"$jobs" "$@" libopennurbs_public.a >"$dest/build.log" 2>&1 || {
  grep -E 'error|Error' "$dest/build.log" | head -40 >&2
  echo "openNURBS did not build; the whole log is $dest/build.log" >&2
  rm -f "$dest/libopennurbs_public.a"
  exit 1
}
