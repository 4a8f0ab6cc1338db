#!/usr/bin/env bash
# Whole-process throughput of quorvane-cli with and without --exact (and with
# --exact and two --adduct), on every core, over two files of a million lines:
# the corpus of real formulas repeated, and a million distinct generated
# formulas (so that the isotopologue cache sees many element counts). Best of
# three runs each; prints lines per second and the ratio to the plain run.
# Usage: bench/cli_exact_throughput.sh [path/to/quorvane-cli] [lines]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default/cli/quorvane-cli}
lines=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tail -n +2 tests/data/formulas.tsv | cut -f1 >"$work/formulas"
awk -v n="$lines" '{ f[NR] = $0 } END { for (i = 0; i < n; ++i) print f[i % NR + 1] }' \
  "$work/formulas" >"$work/corpus.tsk"
# C1-100, H0-99 and N, O, S, Cl counts from a mixed radix: every line differs.
awk -v n="$lines" 'BEGIN {
  for (i = 0; i < n; ++i) {
    k = i; c = k % 100 + 1; k = int(k / 100); h = k % 100; k = int(k / 100)
    o = k % 10; k = int(k / 10); nn = k % 5; k = int(k / 5); s = k % 3; k = int(k / 3); cl = k % 4
    line = "C" c
    if (h) line = line "H" h
    if (nn) line = line "N" nn
    if (o) line = line "O" o
    if (s) line = line "S" s
    if (cl) line = line "Cl" cl
    print line
  }
}' >"$work/distinct.tsk"
best_seconds() {  # command... -> the shortest elapsed time of three runs
  local best="" t
  for _ in 1 2 3; do
    t=$( { /usr/bin/time -f '%e' "$@" >/dev/null; } 2>&1 | tail -n 1)
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}
for file in corpus distinct; do
  plain=$(best_seconds "$cli" "$work/$file.tsk")
  exact=$(best_seconds "$cli" --exact "$work/$file.tsk")
  adducts=$(best_seconds "$cli" --exact --adduct '[M+H]+' --adduct '[M+Na]+' "$work/$file.tsk")
  awk -v n="$lines" -v f="$file" -v p="$plain" -v e="$exact" -v a="$adducts" 'BEGIN {
    printf "%s file, %d lines:\n", f, n
    printf "  plain:                  %6.2fs = %8.0f lines/s\n", p, n / p
    printf "  --exact:                %6.2fs = %8.0f lines/s (%.0f %% of plain)\n", e, n / e, 100 * p / e
    printf "  --exact, two --adduct:  %6.2fs = %8.0f lines/s (%.0f %% of plain)\n", a, n / a, 100 * p / a
  }'
done
