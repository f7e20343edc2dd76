#!/usr/bin/env bash
# Two Wine processes started together on one remnant folder, each taking the last copy of a count-1
# remnant, round after round; the Python reader then checks the outcome of every round.
# Usage: remnant_race.sh TOOLS_DIR WINEPREFIX nesting_tests.exe WORK_DIR ROUNDS
set -u
tools=$1 prefix=$2 exe=$3 work=$4 rounds=$5
rm -rf "$work"
mkdir -p "$work"
for role in A B; do
    REMNANT_RACE="Z:$work" REMNANT_ROLE=$role "$tools/winerun" --prefix "$prefix" "$exe" \
        --gtest_filter='*RemnantRaceProcess*' > "$work/$role.log" 2>&1 &
    eval "pid_$role=\$!"
done
status=0
wait "$pid_A" || status=1
wait "$pid_B" || status=1
if [ $status -ne 0 ]; then
    tail -20 "$work/A.log" "$work/B.log"
    exit 1
fi
exec /usr/bin/python3 "$(dirname "$0")/read_remnant_file.py" --race "$work" "$rounds"
