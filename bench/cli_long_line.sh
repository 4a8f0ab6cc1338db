#!/usr/bin/env bash
# Peak memory (maximum resident set) of quorvane-cli on a file of one long line
# of real formulas joined by "+", at a few lengths: it must stay a small multiple
# of the line. Writes and removes a temporary file as long as the longest line.
# Usage: bench/cli_long_line.sh [path/to/quorvane-cli] [megabytes...]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default/cli/quorvane-cli}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20 200)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One chunk of about 1 MB: the formulas of the table joined by "+".
tail -n +2 tests/data/formulas.tsv | cut -f1 | tr '\n' '+' >"$work/unit"
while [ "$(stat -c %s "$work/unit")" -lt 1000000 ]; do cat "$work/unit" "$work/unit" >"$work/unit2"; mv "$work/unit2" "$work/unit"; done
head -c 1000000 "$work/unit" >"$work/mb"
for mb in "${sizes[@]}"; do
  : >"$work/line.tsk"
  for _ in $(seq "$mb"); do cat "$work/mb" >>"$work/line.tsk"; done
  echo 1 >>"$work/line.tsk"  # ends the sum and the line
  read -r seconds rss <<<"$(/usr/bin/time -f '%e %M' "$cli" "$work/line.tsk" 2>&1 >/dev/null | tail -n 1)"
  bytes=$(stat -c %s "$work/line.tsk")
  ratio=$(awk -v r="$rss" -v b="$bytes" 'BEGIN { printf "%.1f", r * 1024 / b }')
  echo "one line of ${mb} MB: peak RSS ${rss} kB (${ratio}x the line) in ${seconds}s"
done
