#!/bin/sh
# Fails when a source file is not named in its folder's CMakeLists.txt: sources
# are listed by hand, and a file that a merge brings in unlisted would otherwise
# be left out of the build (and its tests would silently not run).
root=$1
status=0
for folder in "$root"/*/ "$root"/tests/*/; do
    case "$folder" in "$root"/build/* | "$root"/.*) continue ;; esac
    for file in "$folder"*.cpp "$folder"*.h "$folder"*.qrc; do
        [ -e "$file" ] || continue
        name=$(basename "$file")
        if ! grep -qwF "$name" "$folder/CMakeLists.txt" 2>/dev/null; then
            echo "not listed in ${folder#"$root"/}CMakeLists.txt: $name"
            status=1
        fi
    done
done
exit $status
