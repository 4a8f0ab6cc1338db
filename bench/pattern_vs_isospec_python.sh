#!/bin/bash
# Times the whole quorvane-cli run of bovine serum albumin's fine pattern at 99.9 %
# (887,634 isotopologues, written as --tsv to /dev/null) against IsoSpec called
# from Python (Debian's python3-isospec) for the same pattern, both as whole
# processes, and prints the ratio.
#
#   bench/pattern_vs_isospec_python.sh [path/to/quorvane-cli]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="${1:-$root/build/default/cli/quorvane-cli}"
formula=C2934H4615N781O897S39
# Debian's own Python, where python3-isospec is installed.
python="${PYTHON:-/usr/bin/python3}"
command -v hyperfine >/dev/null || { echo "hyperfine is missing" >&2; exit 1; }
"$python" -c 'import IsoSpecPy' 2>/dev/null ||
    { echo "IsoSpecPy is missing (Debian packages python3-isospec python3-cffi)" >&2; exit 1; }

json="$(mktemp)"
trap 'rm -f "$json"' EXIT
hyperfine --warmup 2 --runs 15 --export-json "$json" \
    --command-name "quorvane-cli --fine-pattern --tsv" \
    "$cli --fine-pattern --tsv -e $formula > /dev/null" \
    --command-name "IsoSpecPy.IsoTotalProb" \
    "$python -c \"import IsoSpecPy; IsoSpecPy.IsoTotalProb(formula='$formula', prob_to_cover=0.999)\""
"$python" - "$json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
cli, python = (r["median"] for r in results)
print(f"quorvane-cli {cli * 1000:.0f} ms, IsoSpec from Python {python * 1000:.0f} ms: "
      f"{cli / python:.2f} times as long (the target: at most 4)")
PY
