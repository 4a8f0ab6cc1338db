#!/bin/bash
# Formats a manual page with every groff warning on; any message fails the check.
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
echo "$1: formats cleanly"
