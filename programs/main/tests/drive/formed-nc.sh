#!/usr/bin/env bash
# View > NC Output for the Job as a user runs it (formed-nc.brx) on a fixture job of the catalogue's round
# straight, its parts formed apart: the NC options sheet's OK, the proposed file of each program kept. The job
# read back holds each formed part's program and number; each program exists, is listed, follows the
# word-address grammar, is replayed by the outside G-code readers with the part's cut length, and its cutting
# moves span the part's developed size turned by its angle (shapely).
# Usage: formed-nc.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=formed-nc
source "$(dirname "$0")/fixture-kit.sh"
SOURCE_DIR=$(cd "$here/../../../.." && pwd)
run_fixture formed-job Formed "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
job="$install/drawings/Formed.BXJ"
formed() { run_fixture formed "$(windows "$job")" | tr -d '\r'; }
before=$(formed)
echo "formed-nc: before: $before"
check "the job holds a part formed apart, without a program" "[[ '$before' == 'formed '*'number -1 file ' ]]"
[ "$failed" -eq 0 ] || exit 1

export JOB
JOB=$(scripted "$job")
drive formed-nc.brx

after=$(formed)
echo "formed-nc: after: $after"
check "every formed part holds its program's number" "! grep -q 'number -1' <<<'$after'"
while read -r _ width _ height _ angle _ length _ number _ file; do
    program=$(sed -e 's/^[A-Za-z]://' -e 's/\\/\//g' <<<"$file")
    check "program $number is written" "[ -s '$program' ]"
    [ -s "$program" ] || continue
    echo "formed-nc: $program:"
    ls -l "$program"
    tr -d "\r" <"$program"
    check "program $number follows the word-address grammar" \
        "/usr/bin/python3 '$SOURCE_DIR/plugins/zovizpost/tests/word-address-grammar.py' '$program'"
    node "$SOURCE_DIR/tools/ncreaders/check-program.js" "$program" "$length" "$install/formed-$number.segments"
    code=$?
    [ "$code" -eq 77 ] && continue
    check "the outside readers replay program $number with the part's cut length" "[ $code -eq 0 ]"
    check "program $number spans the part's developed size turned by $angle" \
        "/usr/bin/python3 '$here/check_formed_program.py' '$install/formed-$number.segments' $width $height $angle"
done <<<"$after"
exit $failed
