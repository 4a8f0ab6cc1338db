#!/bin/bash
# Keeps docs/glossary.md true to the code: every name in its tables (a design
# name, a class, an accessor) is still in the code, every file it names exists,
# and the header of every class it names as holding a design name links to it.
# Usage: check_glossary.sh <source folder>
set -uo pipefail

root="$1"
glossary="$root/docs/glossary.md"
code=(app cli compact_window engine files main_window platform window_common)
status=0
fail() {
    echo "$*"
    status=1
}
# As a word, or with the "_" of a member or an array item after it (cmdNum_).
inCode() {
    (cd "$root" && grep -rqE --include='*.cpp' --include='*.h' -e "\\b$1(\\b|_)" "${code[@]}")
}
# The header that declares class or struct `name`.
declaringHeader() {
    (cd "$root" && grep -rlE --include='*.h' "^(class|struct) $1( :| \\{| final|$)" "${code[@]}" | head -n1)
}

classes=()
header=""
while IFS= read -r row; do
    case "$row" in
    "|---"*) continue ;;
    "|"*) ;;
    *) header="" && continue ;;
    esac
    # The first row of a table is its header; the prefixes' table holds no names.
    if [ -z "$header" ]; then
        header="$row"
        continue
    fi
    [[ "$header" == "| Prefix "* ]] && continue
    while IFS= read -r token; do
        [ -n "$token" ] || continue
        if [[ "$token" == */* ]]; then
            [ -e "$root/$token" ] || fail "docs/glossary.md names a missing file: $token"
            continue
        fi
        # Class::member(...) or a bare name; quoted captions are not in backticks.
        name="${token%%(*}"
        [[ "$name" =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)?$ ]] || continue
        for part in ${name//::/ }; do
            inCode "$part" || fail "docs/glossary.md names '$part', which the code no longer has"
        done
        if [[ "$name" == *::* ]]; then
            classes+=("${name%%::*}")
        elif [ -n "$(declaringHeader "$name")" ]; then
            classes+=("$name")
        fi
    done < <(grep -o '`[^`]*`' <<<"$row" | tr -d '`')
done <"$glossary"

for class in $(printf '%s\n' "${classes[@]}" | sort -u); do
    file="$(declaringHeader "$class")"
    if [ -z "$file" ]; then
        fail "docs/glossary.md names the class $class, which no header declares"
    elif ! grep -q 'docs/glossary.md' "$root/$file"; then
        fail "$file: the comment of $class does not point to docs/glossary.md"
    fi
done
exit $status
