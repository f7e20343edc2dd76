#!/usr/bin/env bash
# The batch runner's own checks.
#   order: a few cases that set what a process keeps (units, takeoff settings, the cutting tool, the
#          thickness and double-wall modes, sheets, a refusal) run in one batch forward and in another
#          backward; every file each case wrote must be the same byte for byte, as if each had had a
#          process of its own.
#   crash: a case that crashes between two others: it is recorded as crashed, and both others run.
# Usage: itemrun-batch-checks.sh order|crash BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
mode=$1 build=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# A scratch folder of this run's own (a name and a random suffix), which the checks that walk the build's
# drawings (dxf_finite_numbers) pass by while its files are being written and removed; kept when a check fails.
mkdir -p "$build/programs/itemrun"
work=$(mktemp -d "$build/programs/itemrun/batch-$mode.XXXXXX") || exit 1
trap 'code=$?; [ "$code" = 0 ] && rm -rf "$work"; exit "$code"' EXIT
tab=$'\t'
# name, expected exit code, arguments
if [ "$mode" = order ]; then
    cases=(
        "imperial${tab}0${tab}99100${tab}1${tab}--imperial"
        "cut_tool${tab}0${tab}1324${tab}1${tab}--seams=3${tab}--command=3${tab}1=200${tab}2=0${tab}3=300${tab}o:1=10${tab}--cut-tool=4"
        "takeoff${tab}0${tab}1267${tab}1${tab}o:2=1${tab}--takeoff=rectItemValue1=200${tab}--takeoff=storedValueC=8"
        "thickness${tab}0${tab}99100${tab}1${tab}--thickness"
        "double_wall${tab}0${tab}99100${tab}1${tab}--double-wall"
        "sheets${tab}0${tab}1217${tab}1${tab}2=500${tab}7=0${tab}8=0${tab}o:4=1${tab}o:5=1${tab}--sheets=100x100,200x50"
        "refused${tab}1${tab}99100${tab}1${tab}2=60"
        "end_solids${tab}0${tab}1348${tab}1${tab}--end-solids${tab}--imperial"
        "plain${tab}0${tab}1010${tab}40${tab}1=2500${tab}2=0${tab}3=0${tab}--section=1000")
    printf '%s\n' "${cases[@]}" >"$work/forward.txt"
    for ((i = ${#cases[@]} - 1; i >= 0; i--)); do printf '%s\n' "${cases[$i]}"; done >"$work/backward.txt"
    for order in forward backward; do
        mkdir -p "$work/$order"
        bash "$here/itemrun-batch.sh" "$build" "$work/$order.txt" "$work/$order" "$@" >/dev/null || exit 1
    done
    for entry in "${cases[@]}"; do
        name=${entry%%"$tab"*}
        [ -f "$work/forward/$name/summary.txt" ] || { echo "$name wrote no summary"; exit 1; }
    done
    diff -r "$work/forward" "$work/backward" || { echo "the cases' outputs depend on their order"; exit 1; }
    echo "${#cases[@]} cases: every output the same forward and backward"
else
    printf '%s\n' "before${tab}0${tab}99100${tab}1" "crashing${tab}0${tab}99100${tab}1${tab}--crash" \
        "after${tab}1${tab}99100${tab}1${tab}2=60" >"$work/list.txt"
    bash "$here/itemrun-batch.sh" "$build" "$work/list.txt" "$work" "$@" || exit 1
    for expected in before:0 crashing:crashed after:1; do
        name=${expected%%:*}
        code=$(cat "$work/$name/exit-code.txt" 2>/dev/null)
        [ "$code" = "${expected#*:}" ] || { echo "$name: exit code ${code:-none}, expected ${expected#*:}"; exit 1; }
    done
    [ -s "$work/after/summary.txt" ] || { echo "the case after the crash wrote no summary"; exit 1; }
    echo "the crashing case recorded as crashed, the cases on either side ran"
fi
