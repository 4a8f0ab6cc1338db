#!/usr/bin/env bash
# Whole-process throughput of quorvane-cli with and without --exact (and with
# --exact and two --adduct), on every core, over two files: the corpus of real
# formulas repeated, and distinct generated formulas (so that the isotopologue
# cache sees many element counts). Whole runs of a million lines take a tenth of
# a second, where other work on the machine and the start of the process weigh
# much, so the files are five million lines long by default, the three runs of a
# file take turns (a change in the machine's load falls on all three alike) and
# each is repeated: the fastest wall-clock time counts, the median is shown
# beside it. The load average is printed before and after.
# Usage: bench/cli_exact_throughput.sh [path/to/quorvane-cli] [lines] [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default/cli/quorvane-cli}
lines=${2:-5000000}
repetitions=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tail -n +2 tests/data/formulas.tsv | cut -f1 >"$work/formulas"
awk -v n="$lines" '{ f[NR] = $0 } END { for (i = 0; i < n; ++i) print f[i % NR + 1] }' \
  "$work/formulas" >"$work/corpus.tsk"
# C1-100, H0-99 and N, O, S, Cl counts from a mixed radix: every line of the
# first six million differs.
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
load() { cut -d' ' -f1-3 /proc/loadavg; }
seconds() {  # command... -> its wall-clock time in seconds
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}
fastest_and_median() {  # times... -> "fastest median"
  printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { printf "%s %s\n", t[1], t[int((NR + 1) / 2)] }'
}
echo "$(nproc) cores; load average before: $(load)"
for file in corpus distinct; do
  plain=() exact=() adducts=()
  for _ in $(seq "$repetitions"); do
    plain+=("$(seconds "$cli" "$work/$file.tsk")")
    exact+=("$(seconds "$cli" --exact "$work/$file.tsk")")
    adducts+=("$(seconds "$cli" --exact --adduct '[M+H]+' --adduct '[M+Na]+' "$work/$file.tsk")")
  done
  read -r p pm <<<"$(fastest_and_median "${plain[@]}")"
  read -r e em <<<"$(fastest_and_median "${exact[@]}")"
  read -r a am <<<"$(fastest_and_median "${adducts[@]}")"
  awk -v n="$lines" -v f="$file" -v r="$repetitions" -v p="$p" -v e="$e" -v a="$a" \
    -v pm="$pm" -v em="$em" -v am="$am" 'BEGIN {
    printf "%s file, %d lines, fastest of %d runs (median):\n", f, n, r
    printf "  plain:                  %7.3fs (%7.3fs) = %9.0f lines/s\n", p, pm, n / p
    printf "  --exact:                %7.3fs (%7.3fs) = %9.0f lines/s (%.0f %% of plain; median %.0f %%)\n", e, em, n / e, 100 * p / e, 100 * pm / em
    printf "  --exact, two --adduct:  %7.3fs (%7.3fs) = %9.0f lines/s (%.0f %% of plain; median %.0f %%)\n", a, am, n / a, 100 * p / a, 100 * pm / am
  }'
done
echo "load average after: $(load)"
