#!/bin/bash
# The Debian package as a user gets it: built by CPack, unpacked with dpkg -x into a
# scratch root, and its programs run from there.
#
#   deb_package.sh build  <CPackConfig.cmake> <work>
#   deb_package.sh fields <work> <version> <gui ON|OFF>
#   deb_package.sh files  <work> <prefix> <data folder> <gui ON|OFF> <source data folder>
#   deb_package.sh cli    <work> <prefix> <version>
#   deb_package.sh hardening <work> <prefix> <gui ON|OFF>
#   deb_package.sh sections <work> <prefix> <gui ON|OFF>
set -uo pipefail

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
finish() {
    [ $failures -eq 0 ] && echo "all checks passed" && exit 0
    echo "$failures check(s) failed"
    exit 1
}
need() {
    command -v "$1" >/dev/null || { echo "SKIPPED: $1 is not installed (Debian package $2)"; exit 77; }
}

command="$1"
shift

case "$command" in
build)
    config="$1" work="$2"
    need dpkg-deb dpkg
    if [ ! -f "$config" ]; then
        echo "FAILED: $config is missing: the top-level CMakeLists.txt must include cmake/Packaging.cmake"
        exit 1
    fi
    rm -rf "$work" && mkdir -p "$work/out" || exit 1
    cpack --config "$config" -G DEB -B "$work/out" || { echo "FAILED: cpack"; exit 1; }
    debs=("$work"/out/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: expected one .deb, found: ${debs[*]}"; exit 1; }
    cp "${debs[0]}" "$work/quorvane.deb" && dpkg -x "$work/quorvane.deb" "$work/root" ||
        { echo "FAILED: dpkg -x"; exit 1; }
    echo "built and unpacked $(basename "${debs[0]}")"
    ;;

fields)
    work="$1" version="$2" gui="$3"
    deb="$work/quorvane.deb"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = quorvane ] || fail "Package is '$(field Package)'"
    [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
    [ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
    # A name and an address, as Debian's contact fields want.
    grep -Eq '^[^<>]+ <[^<>@ ]+@example\.org>$' <<<"$(field Maintainer)" ||
        fail "Maintainer is '$(field Maintainer)', not a name and an address under example.org"
    grep -Eq '^https://' <<<"$(field Homepage)" || fail "Homepage is '$(field Homepage)'"
    [ -n "$(field Description)" ] || fail "no Description"
    depends="$(field Depends)"
    echo "Depends: $depends"
    # IsoSpec's runtime for the isotopologues of quorvane-cli and the window,
    # libedit's for the terminal calculator.
    expected=(libc6 libstdc++6 libqt6core6 libisospec++2 libedit2)
    [ "$gui" = ON ] && expected+=(libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6)
    for package in "${expected[@]}"; do
        grep -Eq "(^|, )$(sed 's/+/\\+/g' <<<"$package")( |,|$)" <<<"$depends" || fail "Depends lacks $package"
    done
    finish
    ;;

files)
    work="$1" prefix="$2" datadir="$3" gui="$4" source_data="$5"
    root="$work/root"
    share="$root$prefix/share"
    programs=(quorvane-cli)
    [ "$gui" = ON ] && programs+=(quorvane)
    for program in "${programs[@]}"; do
        binary="$root$prefix/bin/$program"
        [ -x "$binary" ] || { fail "$prefix/bin/$program is missing"; continue; }
        missing="$(ldd "$binary" | grep 'not found')"
        [ -z "$missing" ] || fail "$program needs libraries that are not installed: $missing"
    done
    for file in units.con physical.con Prefix.con; do
        installed="$root$datadir/$file"
        if [ ! -f "$installed" ]; then
            fail "$datadir/$file is missing"
        elif ! cmp -s "$installed" "$source_data/$file"; then
            fail "$datadir/$file differs from data/$file"
        fi
    done
    for size in 16 22 24 32 48 64 128 256; do
        icon="$share/icons/hicolor/${size}x${size}/apps/quorvane.png"
        if [ ! -f "$icon" ]; then
            fail "icon ${size}x${size} is missing"
            continue
        fi
        # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
        read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
        width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
        height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
        [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
    done
    for file in icons/hicolor/scalable/apps/quorvane.svg \
        applications/io.github.quorvane.Quorvane.desktop \
        metainfo/io.github.quorvane.Quorvane.metainfo.xml \
        man/man1/quorvane.1.gz man/man1/quorvane-cli.1.gz \
        doc/quorvane/copyright doc/quorvane/changelog.gz; do
        [ -s "$share/$file" ] || fail "$prefix/share/$file is missing"
    done
    # Compressed with gzip -9n: no file name and no time stamp in the header.
    for file in man/man1/quorvane.1.gz man/man1/quorvane-cli.1.gz doc/quorvane/changelog.gz; do
        [ -f "$share/$file" ] || continue
        gzip -t "$share/$file" || fail "$file is not a gzip file"
        read -r flags mtime1 mtime2 mtime3 mtime4 < <(od -An -tu1 -j3 -N5 "$share/$file")
        [ "$flags" = 0 ] || fail "$file keeps its original name (gzip without -n)"
        [ "$mtime1$mtime2$mtime3$mtime4" = 0000 ] || fail "$file keeps a time stamp (gzip without -n)"
    done
    head -n1 "$share/doc/quorvane/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    if ! command -v desktop-file-validate >/dev/null; then
        fail "desktop-file-validate is missing (Debian package desktop-file-utils; scripts/deps.sh installs it)"
    elif ! desktop-file-validate "$share/applications/io.github.quorvane.Quorvane.desktop"; then
        fail "the installed desktop entry does not validate"
    fi
    zcat "$share/man/man1/quorvane.1.gz" | grep -q "$datadir" || fail "quorvane.1 does not name $datadir"
    finish
    ;;

cli)
    work="$1" prefix="$2" version="$3"
    cli="$work/root$prefix/bin/quorvane-cli"
    [ -x "$cli" ] || { echo "FAILED: $cli is missing"; exit 1; }
    export LC_ALL=C.UTF-8
    out="$("$cli" -e H2SO4)" || fail "quorvane-cli -e H2SO4 exited with $?"
    [ "$out" = "H2SO4 = 98.07948" ] || fail "quorvane-cli -e H2SO4 printed '$out'"

    tasks="$work/tasks.txt"
    printf 'H2O\r\n2*(1+(3+4))\r\nH2SO4 = 1.23\r\n' >"$tasks"
    expected=$'H2O = 18.01528\n2*(1+(3+4)) = 16\nH2SO4 = 98.07948'
    out="$("$cli" "$tasks")" || fail "quorvane-cli $tasks exited with $?"
    out="${out//$'\r'/}"
    [ "$out" = "$expected" ] || fail "quorvane-cli on a task file printed:"$'\n'"$out"

    "$cli" --version | grep -qF "$version" || fail "quorvane-cli --version does not name $version"
    "$cli" --no-such-option >/dev/null 2>&1
    status=$?
    [ $status -eq 2 ] || fail "a bad option gave exit status $status, not 2"
    finish
    ;;

hardening)
    work="$1" prefix="$2" gui="$3"
    need readelf binutils
    programs=(quorvane-cli)
    [ "$gui" = ON ] && programs+=(quorvane)
    for program in "${programs[@]}"; do
        binary="$work/root$prefix/bin/$program"
        [ -x "$binary" ] || { fail "$program is missing"; continue; }
        # Read whole, then searched: grep -q closing a pipe early would fail it.
        segments="$(readelf -lW "$binary")"
        dynamic="$(readelf -dW "$binary")"
        header="$(readelf -hW "$binary")"
        symbols="$(readelf --dyn-syms -W "$binary")"
        grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO"
        grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "$program does not bind now"
        grep -q 'DYN (' <<<"$header" || fail "$program is not position independent"
        grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
    done
    # The CLI writes with fortified functions; the window program may call none
    # whose buffer size the compiler knows.
    symbols="$(readelf --dyn-syms -W "$work/root$prefix/bin/quorvane-cli")"
    grep -Eq '__[a-z]+_chk@' <<<"$symbols" ||
        fail "quorvane-cli calls no fortified function: built without -D_FORTIFY_SOURCE=2"
    finish
    ;;

sections)
    work="$1" prefix="$2" gui="$3"
    need readelf binutils
    programs=(quorvane-cli)
    [ "$gui" = ON ] && programs+=(quorvane)
    for program in "${programs[@]}"; do
        binary="$work/root$prefix/bin/$program"
        [ -x "$binary" ] || { fail "$program is missing"; continue; }
        # The compiler's version string is of no use to the program (lintian:
        # binary-has-unneeded-section), and Debian's own packages drop it.
        headers="$(readelf -SW "$binary")"
        ! grep -q ' \.comment ' <<<"$headers" || fail "$program has a .comment section"
    done
    finish
    ;;

*)
    echo "unknown command $command" >&2
    exit 2
    ;;
esac
