#!/bin/bash
# What the AppStream validators leave unchecked in the metainfo and the desktop
# entry: the screenshots are the pictures in docs/ at their sizes, the addresses
# are the ones the programs name, and German and French stand beside English.
# The metainfo is written one element to a line, which the checks rely on.
#
#   check_desktop_metadata.sh <source folder> <quorvane-cli> <homepage>
set -uo pipefail

source="$1" cli="$2" homepage="$3"
metainfo="$source/data/io.github.quorvane.Quorvane.metainfo.xml"
desktop="$source/data/io.github.quorvane.Quorvane.desktop"
languages=(de fr)

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# The text of the one line that holds `pattern`, tags removed.
element() {
    grep -E "$1" "$metainfo" | sed -E 's/^ *<[^>]*>//; s/<\/[^>]*> *$//'
}

sed -n 2p "$metainfo" | grep -Eq '^<!-- Copyright [0-9]{4} .+ -->$' ||
    fail "the second line is not the copyright comment"
[ -n "$(element '<developer_name>')" ] || fail "no developer_name"

[ "$(element '<url type="homepage">')" = "$homepage" ] || fail "the homepage is not $homepage"
# Where to report bugs, as quorvane-cli --help ends.
reported="$("$cli" --help | tail -n1 | sed -nE 's/^Report bugs to: <(.*)>$/\1/p')"
[ -n "$reported" ] || fail "quorvane-cli --help does not end with where to report bugs"
[ "$(element '<url type="bugtracker">')" = "$reported" ] ||
    fail "the bugtracker is '$(element '<url type="bugtracker">')', --help says '$reported'"
[[ "$(element '<url type="vcs-browser">')" == "$homepage/"* ]] ||
    fail "no vcs-browser under $homepage"

# Each screenshot: a caption in every language and a picture of docs/ at its size.
shots="$(sed -n '/<screenshots>/,/<\/screenshots>/p' "$metainfo")"
[ "$(grep -c '<screenshot[ >]' <<<"$shots")" -ge 2 ] || fail "fewer than two screenshots"
[ "$(grep -c '<screenshot type="default">' <<<"$shots")" -eq 1 ] || fail "not one default screenshot"
for language in "${languages[@]}"; do
    [ "$(grep -c "<caption xml:lang=\"$language\">" <<<"$shots")" -eq \
        "$(grep -c '<caption>' <<<"$shots")" ] || fail "a caption lacks its $language translation"
done
default="$(sed -n '/<screenshot type="default">/,/<\/screenshot>/p' <<<"$shots" |
    sed -nE 's|.*<image[^>]*>'"$homepage"'/(docs/[^<]*)</image>.*|\1|p')"
grep -qF "]($default)" "$source/README.md" || fail "the default screenshot is not README's picture ($default)"
while read -r width height path; do
    picture="$source/$path"
    if [ ! -f "$picture" ]; then
        fail "$path is missing"
        continue
    fi
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$picture")
    real_width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    real_height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$real_width $real_height" = "$width $height" ] ||
        fail "$path is ${real_width}x$real_height, the metainfo says ${width}x$height"
done < <(sed -nE 's|.*<image type="source" width="([0-9]+)" height="([0-9]+)">'"$homepage"'/([^<]*)</image>.*|\1 \2 \3|p' <<<"$shots")
[ "$(grep -c '<image' <<<"$shots")" -eq "$(grep -cE '<image type="source" width="[0-9]+" height="[0-9]+">'"$homepage"'/docs/' <<<"$shots")" ] ||
    fail "an image is not a picture of docs/ under $homepage with its width and height"

# Name, summary, and each paragraph and list item of the description, translated.
description="$(sed -n '/^  <description>/,/^  <\/description>/p' "$metainfo")"
for language in "${languages[@]}"; do
    for tag in name summary; do
        [ -n "$(element "^  <$tag xml:lang=\"$language\">")" ] || fail "no $language $tag"
    done
    for tag in p li; do
        [ "$(grep -c "<$tag xml:lang=\"$language\">" <<<"$description")" -eq \
            "$(grep -c "<$tag>" <<<"$description")" ] || fail "a <$tag> of the description lacks its $language translation"
    done
done

for key in Name GenericName Comment Keywords; do
    for language in "${languages[@]}"; do
        grep -Eq "^$key\[$language\]=.+" "$desktop" || fail "the desktop entry has no $key[$language]"
    done
done

[ $failures -eq 0 ] && echo "all checks passed" && exit 0
echo "$failures check(s) failed"
exit 1
