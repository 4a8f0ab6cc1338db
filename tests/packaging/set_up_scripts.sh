#!/bin/bash
# The set-up scripts as README.md offers them: ./scripts/run builds only the two
# programs before it starts the calculator, ./scripts/test builds everything and
# runs the tests, and scripts/deps.sh installs every tool the tests call.
# The scripts run from a copy, with cmake, ctest, dpkg-query and the programs
# replaced by stand-ins that record how they were called.
#
#   set_up_scripts.sh <source folder> <build folder>
set -uo pipefail

source_dir="$1" build_dir="$2"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root" bin="$scratch/bin" log="$scratch/log"
mkdir -p "$root/scripts" "$root/build/default/app" "$bin"
cp "$source_dir"/scripts/{run,test,deps.sh} "$root/scripts/"

stand_in() {
    printf '#!/bin/bash\necho "%s $*" >>"%s"\n%s\n' "$1" "$log" "${2:-}" >"$3"
    chmod +x "$3"
}
for tool in cmake ctest xvfb-run; do stand_in "$tool" "" "$bin/$tool"; done
stand_in dpkg-query "printf 'install ok installed'" "$bin/dpkg-query"
stand_in apt-get "" "$bin/apt-get"
stand_in fuzz "" "$root/scripts/fuzz"
stand_in fuzz-replay "" "$root/scripts/fuzz-replay"
stand_in quorvane "" "$root/build/default/app/quorvane"

PATH="$bin:$PATH" "$root/scripts/run" --version >/dev/null || fail "scripts/run exited with $?"
run_builds="$(grep '^cmake --build' "$log")"
echo "scripts/run: $run_builds"
[ "$(wc -l <<<"$run_builds")" = 1 ] || fail "scripts/run built more than once"
targets="$(sed -n 's/.*--target \(.*\)$/\1/p' <<<"$run_builds")"
[ "$targets" = "quorvane quorvane-cli" ] || fail "scripts/run builds '${targets:-everything}', not the two programs"
grep -qx 'quorvane --version' "$log" || fail "scripts/run did not start the calculator with its arguments"
grep -q '^apt-get' "$log" && fail "scripts/run installed packages that are already installed"

: >"$log"
PATH="$bin:$PATH" "$root/scripts/test" >/dev/null || fail "scripts/test exited with $?"
test_builds="$(grep '^cmake --build' "$log")"
echo "scripts/test: $test_builds"
grep -q -- '--target' <<<"$test_builds" && fail "scripts/test builds only some targets"
grep -q '^ctest' "$log" || fail "scripts/test ran no tests"
# Fuzzing in the tests replays the corpus and fuzzes from a fixed seed; the
# random campaign, whose outcome varies, is not part of them.
if command -v clang++ >/dev/null 2>&1; then
    grep -q '^fuzz-replay' "$log" || fail "scripts/test does not replay the fuzz corpus"
fi
grep -q '^fuzz ' "$log" && fail "scripts/test runs the random fuzz campaign"

# The targets scripts/run names exist in the real build.
if [ -f "$build_dir/build.ninja" ]; then
    known="$(cmake --build "$build_dir" --target help)"
    for target in quorvane quorvane-cli; do
        grep -q "^$target:" <<<"$known" || fail "the build has no target $target"
    done
fi

# Every tool the tests call comes with a package that scripts/deps.sh installs.
packages="$(bash -c 'source "$1"; printf "%s\n" "${quorvane_packages[@]}"' _ "$source_dir/scripts/deps.sh")"
for package in lintian appstream-util appstream desktop-file-utils x11-utils xdotool librsvg2-bin \
    qt6-svg-dev libisospec++-dev python3-isospec python3-cffi; do
    grep -qx "$package" <<<"$packages" || fail "scripts/deps.sh does not install $package"
done

[ $failures -eq 0 ] && echo "all checks passed" && exit 0
echo "$failures check(s) failed"
exit 1
