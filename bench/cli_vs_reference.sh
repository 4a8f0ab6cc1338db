#!/usr/bin/env bash
# Whole-process time per line of quorvane-cli against the hand-written reference
# loop (bench/reference_molar_mass.cpp), both pinned to one core, over the same
# file of real formulas; prints both and their ratio. Best of five runs each.
# Usage: bench/cli_vs_reference.sh [build dir] [lines] [core]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
lines=${2:-1000000}
core=${3:-$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')}
cli=$build/cli/quorvane-cli
reference=$build/bench/reference_molar_mass
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tail -n +2 tests/data/formulas.tsv | cut -f1 >"$work/formulas"
awk -v n="$lines" '{ f[NR] = $0 } END { for (i = 0; i < n; ++i) print f[i % NR + 1] }' \
  "$work/formulas" >"$work/lines.tsk"
best_seconds() {  # command... -> the shortest elapsed time of five runs
  local best="" t
  for _ in 1 2 3 4 5; do
    t=$( { /usr/bin/time -f '%e' taskset -c "$core" "$@" >/dev/null; } 2>&1 | tail -n 1)
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}
cli_s=$(best_seconds "$cli" "$work/lines.tsk")
ref_s=$(best_seconds "$reference" "$work/lines.tsk")
awk -v n="$lines" -v c="$cli_s" -v r="$ref_s" -v core="$core" 'BEGIN {
  printf "%d lines of real formulas on core %s\n", n, core
  printf "quorvane-cli:        %.2fs = %.0f ns per line\n", c, c * 1e9 / n
  printf "reference loop:      %.2fs = %.0f ns per line\n", r, r * 1e9 / n
  printf "ratio (cli / loop):  %.2f\n", (r > 0 ? c / r : 0)
}'
