#!/bin/bash
# Formats a manual page with every groff warning on; any message fails the check.
# The page must also hold the sections a reader looks for, in the order of
# man-pages(7).
# Usage: check_man_page.sh <page>
set -uo pipefail

if ! command -v groff >/dev/null; then
    echo "SKIPPED: groff is not installed (Debian package groff-base)"
    exit 77
fi
messages="$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 "$1" 2>&1)" || { echo "$messages"; exit 1; }
if [ -n "$messages" ]; then
    printf '%s\n' "$messages"
    echo "FAILED: groff warned about $1"
    exit 1
fi
if grep -n '@[A-Z_]*@' "$1"; then
    echo "FAILED: $1 has unreplaced placeholders"
    exit 1
fi
# Each wanted section, in this order; others may stand between them.
wanted=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" BUGS AUTHORS "SEE ALSO")
mapfile -t sections < <(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$1")
next=0
for section in "${sections[@]}"; do
    [ $next -lt ${#wanted[@]} ] && [ "$section" = "${wanted[$next]}" ] && next=$((next + 1))
done
if [ $next -lt ${#wanted[@]} ]; then
    echo "sections: ${sections[*]}"
    echo "FAILED: $1 lacks the section ${wanted[$next]}, or has it out of order"
    exit 1
fi
echo "$1: formats cleanly"
