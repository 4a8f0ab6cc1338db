#!/usr/bin/env bash
# Whole-process throughput of quorvane-cli over a generated file of real formulas,
# and its peak memory at two file lengths (it must not grow with the length).
# Usage: bench/cli_throughput.sh [path/to/quorvane-cli] [lines] [options...]
# (options such as --notes go to every run)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default/cli/quorvane-cli}
lines=${2:-1000000}
shift $(($# < 2 ? $# : 2))
options=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
formulas=$(tail -n +2 tests/data/formulas.tsv | cut -f1)
make_file() {  # lines, file
  local count=$1 out=$2
  local have
  : >"$out"
  while have=$(wc -l <"$out"); [ "$have" -lt "$count" ]; do printf '%s\n' "$formulas" >>"$out"; done
  head -n "$count" "$out" >"$out.cut" && mv "$out.cut" "$out"
}
make_file "$lines" "$work/big.tsk"
make_file $((lines / 10)) "$work/small.tsk"
measure() {  # file -> "seconds maxrss_kb"
  /usr/bin/time -f '%e %M' "$cli" "${options[@]}" "$1" 2>&1 >/dev/null | tail -n 1
}
read -r seconds rss <<<"$(measure "$work/big.tsk")"
read -r _ small_rss <<<"$(measure "$work/small.tsk")"
rate=$(awk -v n="$lines" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
echo "quorvane-cli${options[*]:+ ${options[*]}}: $lines lines of real formulas in ${seconds}s = ${rate} lines/s"
echo "peak memory: ${rss} kB at $lines lines, ${small_rss} kB at $((lines / 10)) lines"
