#!/usr/bin/env bash
# The catalogue's rectangular bend at its defaults nested by AutoNest as a new user runs it (nest-bend.brx,
# its programs written by nest-bend-write.brx) on stock sheets of 1250 x 2500: with the round straight beside
# it; the same job again once the bend's parts are taken off its sheets (nest-bend-off.brx), the straight's
# staying where they lie; then the bend alone. Each saved job's placed parts, as NC output cuts them, are
# checked by shapely (catalogue_nest_check.py: on the sheet, the part gap apart) and every program the run
# wrote by the word-address grammar, its moves within the sheet.
# Pictures go to $SCREENSHOT_DIR (default: the build folder).
# Usage: nest-bend.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=nest-bend
source "$(dirname "$0")/fixture-kit.sh"
bend="$install/catalogue/rectangular/Rectangular bend (1).ITM"
straight="$install/catalogue/ducts/Round straight 78.ITM"
run_fixture stock 1250 2500 || exit 1
export JOB SHOT
for run in "BendStraight:bend-straight" "BendStraight:bend-again" "Bend:bend-alone"; do
    name=${run%%:*}
    SHOT=nest-${run#*:}
    JOB=$(scripted "$install/drawings/$name.BXJ")
    touch "$install/$SHOT.started"
    if [ "$SHOT" = nest-bend-again ]; then
        drive nest-bend-off.brx
        run_fixture sheets "$(windows "$install/drawings/$name.BXJ")" | tr -d '\r' | sed "s/^/$name off: /"
        check "$name: the bend's parts are off the sheets, the straight's kept" \
            "run_fixture outlines '$(windows "$install/drawings/$name.BXJ")' | tr -d '\r' >'$install/$name.off'; \
             ! grep -q 'Rectangular bend' '$install/$name.off' && grep -q 'Round straight' '$install/$name.off'"
    elif [ "$name" = Bend ]; then
        run_fixture job "$name" "$(windows "$bend")" || exit 1
    else
        run_fixture job "$name" "$(windows "$bend")" "$(windows "$straight")" || exit 1
    fi
    drive nest-bend.brx
    drive nest-bend-write.brx
    run_fixture sheets "$(windows "$install/drawings/$name.BXJ")" | tr -d '\r' | sed "s/^/$name: /"
    run_fixture outlines "$(windows "$install/drawings/$name.BXJ")" | tr -d '\r' >"$install/$name.outlines"
    check "$name: every sheet is 1250 x 2500" "! run_fixture sheets '$(windows "$install/drawings/$name.BXJ")' | tr -d '\r' | grep -v '^sheet 1250.0000 x 2500.0000 ' | grep -q ."
    check "$name: shapely finds every part on its sheet and apart" \
        "/usr/bin/python3 '$here/../../../../frame/tests/catalogue_nest_check.py' '$install/$name.outlines'"
    programs=$(cd "$install/cnc" && find . -maxdepth 1 -iname '*.B3' -newer "$install/$SHOT.started" | sed 's|^\./||' | sort)
    check "$name: the sheets' programs are written" "[ -n '$programs' ]"
    for program in $programs; do
        check "$name: $program reads by the word-address grammar" \
            "/usr/bin/python3 '$here/../../../../plugins/zovizpost/tests/word-address-grammar.py' '$install/cnc/$program'"
        # The outside readers skip (77) where tools/setup could not install them.
        check "$name: $program cuts within the sheet" \
            "node '$here/../../../../tools/ncreaders/check-program.js' --within 1250 2500 '$install/cnc/$program'; [ \$? -eq 0 -o \$? -eq 77 ]"
    done
done
exit $failed
