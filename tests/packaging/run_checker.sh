#!/bin/bash
# Runs a validator over a file; skips (exit 77) when the tool is not installed.
# Usage: run_checker.sh <debian-package> <strict|silent|tagged|plain> <command> [args...]
# strict: warnings and errors in the output fail the check even when the tool exits 0.
# silent: any output at all (hints included) fails the check.
# tagged: lines tagged "E:" or "W:" (appstreamcli, lintian) fail the check; "I:", "P:"
# and "N:" lines are shown and pass.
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
if [ "$mode" = strict ] && grep -Eqi '(^|[: ])(error|warning)s?:' <<<"$output"; then
    echo "FAILED: $* reported problems"
    exit 1
fi
exit 0
