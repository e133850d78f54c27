#!/usr/bin/env bash
# scripts/run as its users see it: exit codes, messages and files.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
run=$root/scripts/run

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/my pärts 12:30" && cd "$scratch/my pärts 12:30" || exit 1
cp "$root"/samples/*.step .
export LC_ALL=C # Names must pass whatever the locale.

failures=0
complain() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect STATUS PATTERN ARGUMENT...: the one line that is printed, on the stream that fits STATUS.
expect() {
  local expected=$1 pattern=$2 status=0 said=$scratch/out silent=$scratch/err
  shift 2
  "$run" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$expected" = 0 ] || said=$scratch/err silent=$scratch/out
  if [ "$status" != "$expected" ] || [ -s "$silent" ] || [ "$(wc -l <"$said")" != 1 ] ||
    ! grep -qE -- "$pattern" "$said"; then
    complain "$* gave $status: $(cat "$scratch/out" "$scratch/err")"
  fi
}

# refuse STATUS PATTERN ARGUMENT...: and an output file that exists is left as it was.
refuse() {
  echo old >kept.svg
  expect "$@" -o kept.svg
  [ "$(cat kept.svg)" = old ] || complain "${*:3} changed the output file"
}

"$run" --help | grep -q -- --direction || complain "--help does not show the options"
"$run" list duct.step | grep -qE '^ +2 +cylinder +[0-9.]+ ' || complain "list does not show the bend"

# The tube has the radius 200 and the height 300.
name='żółć "管" \'
cp tube.step "$name.step"
expect 0 '^unfolded surface_1: [0-9]+ splines, (1256\.63. x 300\.000|300\.000 x 1256\.63.) mm$' \
  unfold "$name.step" --faces 1 -o "../$name.svg"
grep -q '<path d="M ' "../$name.svg" || complain "no picture under a name with odd letters"
cmp -s tube.step "$name.step" || complain "the part was changed"

# Each option reaches the add-in, also when the runs overlap.
variants=('' '--at -1000,0,0' '--direction 1' '--edges 2' '--steps 9' '--symmetric')
for i in "${!variants[@]}"; do
  # shellcheck disable=SC2086
  "$run" unfold dome.step --faces all ${variants[i]} -o "variant$i.svg" >/dev/null &
done
"$run" gap dome.step --faces 1,2 -o variant-gap.svg >/dev/null &
"$run" gap dome.step --faces 1,2 --inner -o variant-inner.svg >/dev/null &
wait
[ "$(cksum variant*.svg | cut -d' ' -f1 | sort -u | wc -l)" = 8 ] || complain "an option has no effect"

ln -s kept.svg link.svg
echo old >kept.svg
expect 0 'surface_0: ' ruled duct.step --faces 3,2,1,2 --steps 500 -o link.svg
{ [ -L link.svg ] && grep -q '<svg' kept.svg; } || complain "a link was not followed"

refuse 1 'no sketch.*All the surfaces must be ruled' ruled dome.step --faces all
refuse 1 'no sketch.*two faces' ruled duct.step --faces 1

: >empty.step
head -c 2000 duct.step >cut.step
refuse 2 'missing.step: no such file' unfold missing.step --faces 1
refuse 2 'empty' unfold empty.step --faces 1
refuse 2 'cut off' unfold cut.step --faces 1
refuse 2 'not a STEP file' unfold variant0.svg --faces 1
refuse 2 'no face 4' gap duct.step --faces 1,4
refuse 2 'no face 0' unfold duct.step --faces 0
refuse 2 'no edge 99' unfold duct.step --faces 1,2 --direction 99
refuse 2 'no edge 98' unfold duct.step --faces 1 --edges 1,98
refuse 2 '9 to 500' unfold duct.step --faces 1 --steps 501
refuse 2 '10 to 500' ruled duct.step --faces 1,2 --steps 9
refuse 2 '--faces takes' unfold duct.step --faces 1,,2
refuse 2 '--at takes' unfold duct.step --faces 1 --at 1,nan,3
refuse 2 '--faces is required' unfold duct.step
refuse 2 '--inner' unfold duct.step --faces 1 --inner
refuse 2 'not valid UTF-8' unfold $'\xe4.step' --faces 1
refuse 2 'not a command' flatten duct.step --faces 1

for output in missing/out.svg . /proc/out.svg /dev/full duct.step; do
  expect 2 'cannot be written' unfold duct.step --faces 1 -o "$output"
done
cmp -s duct.step "$root/samples/duct.step" || complain "the part was overwritten"
[ -z "$(find . -name '.flenvik*')" ] || complain "a draft was left behind"

# Wine may end a program with a code of its own, which must not pass for the stand-in's.
mkdir "$scratch/wine"
wine_that() {
  printf '#!/bin/sh\n%s\n' "$1" >"$scratch/wine/wine"
  chmod +x "$scratch/wine/wine"
}
wine_that 'exit 1' # As when it fails before the program starts, and says nothing.
PATH=$scratch/wine:$PATH refuse 3 'Wine did not start the stand-in \(status 1, at each of 3 tries' \
  unfold duct.step --faces 1
# Now and then, when many start at once, it fails so once; the stand-in is then started again.
wine_that "[ -e '$scratch/wine/failed' ] || { : >'$scratch/wine/failed'; exit 1; }; exec $(command -v wine) \"\$@\""
PATH=$scratch/wine:$PATH expect 0 '^unfolded surface_1: ' unfold duct.step --faces 1 -o retried.svg
wine_that "$(command -v wine) \"\$@\"; exit 0" # As when its server is stopped.
status=0
PATH=$scratch/wine:$PATH "$run" ruled duct.step --faces 1 -o none.svg 2>"$scratch/err" || status=$?
{ [ "$status" = 3 ] && grep -q 'with the status 0 after it had finished with 1' "$scratch/err"; } ||
  complain "a status of Wine's passed for the stand-in's: $status $(cat "$scratch/err")"

[ "$failures" = 0 ]
