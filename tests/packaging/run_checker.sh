#!/bin/bash
# Runs a validator over a file; skips (exit 77) when the tool is not installed.
# Usage: run_checker.sh <debian-package> <strict|silent|tagged|only:TAG,...|plain> <command> [args...]
# strict: warnings and errors in the output fail the check even when the tool exits 0.
# silent: any output at all (hints included) fails the check.
# tagged: lines tagged "E:" or "W:" (appstreamcli, lintian) fail the check; "I:", "P:"
# and "N:" lines are shown and pass.
# only:TAG,...: every tagged line ("E:", "W:", "I:", "P:") fails the check unless
# it names one of the TAGs (appstreamcli --pedantic with the hints accepted).
set -uo pipefail

package="$1" mode="$2"
shift 2
if ! command -v "$1" >/dev/null; then
    echo "SKIPPED: $1 is not installed (Debian package $package; scripts/test installs it)"
    exit 77
fi

output="$("$@" 2>&1)"
status=$?
printf '%s\n' "$output"
if [ $status -ne 0 ]; then
    echo "FAILED: $* exited with $status"
    exit 1
fi
if [ "$mode" = silent ] && [ -n "$output" ]; then
    echo "FAILED: $* printed something"
    exit 1
fi
if [ "$mode" = tagged ] && grep -Eq '^[EW]: ' <<<"$output"; then
    echo "FAILED: $* reported errors or warnings"
    exit 1
fi
if [[ "$mode" == only:* ]]; then
    IFS=, read -r -a allowed <<<"${mode#only:}"
    unexpected=0
    while IFS= read -r line; do
        [[ "$line" =~ ^[EWIP]:\  ]] || continue
        accepted=0
        for tag in "${allowed[@]}"; do
            [[ "$line" == *" $tag "* || "$line" == *" $tag" ]] && accepted=1
        done
        [ $accepted -eq 1 ] || { echo "unexpected: $line"; unexpected=1; }
    done <<<"$output"
    if [ $unexpected -ne 0 ]; then
        echo "FAILED: $* reported more than ${mode#only:}"
        exit 1
    fi
fi
if [ "$mode" = strict ] && grep -Eqi '(^|[: ])(error|warning)s?:' <<<"$output"; then
    echo "FAILED: $* reported problems"
    exit 1
fi
exit 0
