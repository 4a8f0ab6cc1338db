#!/bin/sh
# Fails when a source file is not named in its folder's CMakeLists.txt, or a
# folder with a CMakeLists.txt is not added by its parent's: both are listed by
# hand, and what a merge brings in unlisted would otherwise be left out of the
# build (and its tests would silently not run).
root=$1
status=0
for folder in "$root"/*/ "$root"/engine/*/ "$root"/tests/*/; do
    case "$folder" in "$root"/build/* | "$root"/.*) continue ;; esac
    name=$(basename "$folder")
    if [ -e "$folder/CMakeLists.txt" ] &&
        ! grep -q "add_subdirectory($name)" "$(dirname "$folder")/CMakeLists.txt"; then
        echo "not added by the CMakeLists.txt above it: ${folder#"$root"/}"
        status=1
    fi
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
