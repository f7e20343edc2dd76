#!/usr/bin/env bash
# tools/check-readme catches a README line that no claim covers and a claim whose probe finds its thing, and
# names the line each time. Run on copies of this checkout's README and claims table, so the probes read the
# checkout itself: the drawing window (869) stands in the main menu's resource script. The copies as they are
# pass (the test `readme`), so each failure is the case's own, and says so.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
readme=$work/README.md
claims=$work/readme-claims.tsv
# The new bullet goes first under "Not yet:", so its line is known.
line=$(($(grep -nxF 'Not yet:' "$here/README.md" | cut -d: -f1) + 1))

# Each case: its name, the bullet added, the row added ("" for none) and what the failure must say.
cases=(
    "a bullet no claim covers"
    "- The catalogue has no item for chimney cowls."
    ""
    "$readme:$line: no claim of $claims covers the bullet \"The catalogue has no item for chimney cowls.\""

    "a claim whose probe finds its thing"
    "- In TWMAIN the drawing window is not in the menus."
    "$(printf 'the drawing window is not in the menus\tnot-in-menus 869')"
    "$readme:$line: the line is stale: the probe \`not-in-menus 869\`"

    "a phrase in two bullets"
    "- Help Index is never shown, twice."
    ""
    "the phrase \"Help Index is never shown\" is in more than one bullet: $readme:$line, $readme:"

    "a phrase in no bullet"
    ""
    "$(printf 'the chimney cowls are not drawn\tlimit')"
    "the phrase \"the chimney cowls are not drawn\" is in no bullet of the section"
)

run() {
    bash "$here/tools/check-readme" "$readme" "$claims" >"$work/out" 2>&1
}

for ((i = 0; i < ${#cases[@]}; i += 4)); do
    name=${cases[i]} bullet=${cases[i + 1]} row=${cases[i + 2]} expected=${cases[i + 3]}
    cp "$here/README.md" "$readme"
    cp "$here/tools/readme-claims.tsv" "$claims"
    if [ -n "$bullet" ]; then
        awk -v at="$line" -v text="$bullet" 'NR == at { print text } { print }' "$here/README.md" >"$readme"
    fi
    [ -z "$row" ] || printf '%s\n' "$row" >>"$claims"
    if run; then
        echo "FAILED: $name: the check passed"
        failed=1
    elif ! grep -qF -- "$expected" "$work/out"; then
        echo "FAILED: $name: the check failed without saying \"$expected\":"
        cat "$work/out"
        failed=1
    else
        echo "ok: $name"
    fi
done
exit $failed
