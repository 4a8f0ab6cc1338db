#!/bin/bash
# Keeps the engine's rooms in one direction of use: a room includes only its
# own headers and those of the rooms below it, besides the standard library's,
# and code outside the engine (tests excepted) includes only a room's public
# header, engine/ROOM/ROOM.h.
# The order, bottom first; chemistry and notes stand side by side at the top.
# Usage: check_engine_rooms.sh <source folder>
set -uo pipefail

root="$1"
declare -A below=(
    [numbers]=""
    [elements]="numbers"
    [passes]="numbers elements"
    [chemistry]="numbers elements passes"
    [notes]="numbers elements passes"
)
status=0
fail() {
    echo "$*"
    status=1
}
# Each include of an engine header as "FILE:LINE:ROOM/HEADER".
engineIncludes() {
    grep -nE '^#include "engine/' "$@" /dev/null | sed -E 's|^([^:]+:[0-9]+):#include "engine/([^"]*)".*|\1:\2|'
}

cd "$root" || exit 1
for folder in engine/*/; do
    room=$(basename "$folder")
    [ -n "${below[$room]+known}" ] || fail "engine/$room/ is no room of the engine; add it to the order in $0"
done
[ -z "$(find engine -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h')" ] ||
    fail "engine/ holds sources outside its rooms: $(find engine -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' | tr '\n' ' ')"

for room in "${!below[@]}"; do
    [ -d "engine/$room" ] || { fail "engine/$room/ is missing"; continue; }
    [ -e "engine/$room/$room.h" ] || fail "engine/$room/ has no public header $room.h"
    while IFS=: read -r file line included; do
        [ -n "$file" ] || continue
        target=${included%%/*}
        if [ "$target" = "$included" ]; then
            fail "$file:$line: includes engine/$included, which is in no room"
        elif [ "$target" != "$room" ] && [[ " ${below[$room]} " != *" $target "* ]]; then
            fail "$file:$line: $room includes engine/$included from $target, which is not below it"
        fi
    done < <(engineIncludes $(find "engine/$room" -name '*.cpp' -o -name '*.h' -o -name '*.inc'))
done

# The standard library's headers have names without a dot or a capital.
while IFS=: read -r file line header; do
    [ -n "$file" ] || continue
    fail "$file:$line: the engine uses the standard library only, not $header"
done < <(grep -nE '^#include' $(find engine -name '*.cpp' -o -name '*.h') /dev/null |
    grep -vE ':#include (<[a-z_0-9]+>|"engine/)' | sed -E 's|^([^:]+:[0-9]+):#include ([^ ]*).*$|\1:\2|')

outside=$(git ls-files '*.cpp' '*.h' '*.cc' 2>/dev/null | grep -vE '^(engine|tests)/')
[ -n "$outside" ] || outside=$(find . -path ./build -prune -o -path ./engine -prune -o -path ./tests -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
while IFS=: read -r file line included; do
    [ -n "$file" ] || continue
    room=${included%%/*}
    [ "$included" = "$room/$room.h" ] ||
        fail "$file:$line: includes engine/$included; outside the engine only engine/$room/$room.h"
done < <(engineIncludes $outside)
exit $status
