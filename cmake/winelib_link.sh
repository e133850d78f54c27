#!/bin/sh
# winelib_link.sh WINEG++ COMPILER ARGUMENT...: runs a link command with wineg++ for the compiler.
# Wine's import libraries are archives, so they come after everything that calls them.
linker=$1
shift 2
exec "$linker" -m64 "$@" -lole32 -loleaut32 -luuid -lshell32 -lversion
