# Test desktops: window tests take the keyboard focus and activation of their display, so two of them on
# one display steal each other's keys. Each desktop is a display of its own with a Wine prefix of its own
# (its own wineserver, which keeps the focus per prefix), and CTest deals the desktops out as the resource
# "desktops" (RESOURCE_GROUPS desktops:1). Desktop 0 is the display and prefix everything else uses, and
# no window test gets it: a test program without a desktop of its own that shows a window takes the
# activation of its display, which closes an open menu or takes the keys of a window test there.
# Sourced by test.sh (start_desktops, stop_desktops) and by tools/winerun (use_desktop).

# start_desktops N SPEC: desktop 0 and N private displays for the window tests (desktop 0 is $DISPLAY when
# one is set and FORCE_XVFB is not); their names go to TEST_DESKTOPS and CTest's resource specification,
# desktops 1 to N, to the file SPEC.
start_desktops() {
    local count=$1 spec=$2 names=() pids=() numberFile
    source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
    start_display || return 1
    names+=("$DISPLAY")
    while [ ${#names[@]} -le "$count" ]; do
        numberFile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do
            [ -s "$numberFile" ] && break
            sleep 0.1
        done
        if [ ! -s "$numberFile" ]; then
            rm -f "$numberFile"
            echo "desktops: could not start Xvfb for desktop ${#names[@]}" >&2
            break
        fi
        names+=(":$(tr -d '\n' <"$numberFile")")
        rm -f "$numberFile"
    done
    export TEST_DESKTOPS="${names[*]}"
    DESKTOP_XVFB_PIDS="${pids[*]}"
    {
        printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": ['
        local i
        for ((i = 1; i < ${#names[@]}; i++)); do
            [ "$i" -gt 1 ] && printf ', '
            printf '{"id": "%d", "slots": 1}' "$i"
        done
        printf ']}]}\n'
    } >"$spec"
}

stop_desktops() {
    local pid
    for pid in ${DESKTOP_XVFB_PIDS:-}; do
        kill "$pid" 2>/dev/null || true
    done
    stop_display
}

# clone_prefix BASE PREFIX: PREFIX made from BASE once BASE is ready, instead of booting Wine again (some
# twenty seconds of wineboot and a 700 MB Windows folder): its own registry and wineserver, and a C: drive of
# its own (what tests write there, temporary files with fixed names among them, stays in PREFIX); the Windows
# folder is hard-linked, as nothing writes into its files but the .ini files and the spooler's folder, which
# are copied. Its COM ports lead to BASE's, where the serial tests put them. Does nothing when BASE is not
# ready; a PREFIX that is ready only gets its own spooler's folder if it was cloned when that was linked.
clone_prefix() {
    local base=$1 prefix=$2
    if [ -f "$prefix/.ready" ]; then
        own_spool_folder "$prefix"
        return 0
    fi
    [ -f "$base/.ready" ] || return 0
    (
        flock 9
        if [ ! -f "$prefix/.ready" ]; then
            rm -rf "$prefix"
            mkdir -p "$prefix/drive_c" "$prefix/dosdevices"
            cp -p "$base"/*.reg "$prefix"/ 2>/dev/null
            [ -f "$base/.update-timestamp" ] && cp -p "$base/.update-timestamp" "$prefix"/
            local entry
            for entry in "$base"/drive_c/*; do
                if [ "$(basename "$entry")" = windows ]; then
                    cp -al "$entry" "$prefix/drive_c/"
                elif [ "$(basename "$entry")" = users ]; then
                    # Tests running on the base prefix make and remove their folders in Temp meanwhile: a
                    # copy of a folder that goes while it is read fails, and the clone needs none of them.
                    # tar's status 1 is a file that changed while it was read, which a clone can take as it is.
                    { tar -C "$base/drive_c" --exclude='users/*/Temp/*' --warning=no-file-changed \
                        --warning=no-file-removed -cf - users || [ $? = 1 ]; } | tar -C "$prefix/drive_c" -xf -
                else
                    cp -a "$entry" "$prefix/drive_c/"
                fi
            done
            for entry in "$prefix"/drive_c/windows/*.ini; do
                [ -f "$entry" ] && cp --remove-destination "$base/drive_c/windows/$(basename "$entry")" "$entry"
            done
            unlink_spool_folder "$prefix"
            ln -s ../drive_c "$prefix/dosdevices/c:"
            ln -s / "$prefix/dosdevices/z:"
            for entry in 1 2 3 4 5 6 7 8 9; do
                ln -s "$base/dosdevices/com$entry" "$prefix/dosdevices/com$entry"
            done
            for entry in .fonts .cjkfonts .ready; do
                [ -f "$base/$entry" ] && touch "$prefix/$entry"
            done
        fi
    ) 9>"$prefix.lock"
}

# The spooler's folder of a prefix (the printers' drivers and PPD files). Every Wine process that finds a
# CUPS queue its prefix does not know yet copies the queue's PPD file and the driver into it, over the files of
# the same name, in place; and queues come back under the same names, as each output folder has one. Linked to
# the base's files, that write lands in every prefix at once, and a process of another prefix reading the PPD
# file just then faults on the truncated file (the driver's PPD parser reads it through a mapping).
spool_folder() { echo "$1/drive_c/windows/system32/spool"; }

# unlink_spool_folder PREFIX: PREFIX's spooler folder made files of its own, with the same contents.
unlink_spool_folder() {
    local spool
    spool=$(spool_folder "$1")
    [ -d "$spool" ] || return 0
    rm -rf "$spool.own"
    cp -a "$spool" "$spool.own" && rm -rf "$spool" && mv "$spool.own" "$spool"
}

# own_spool_folder PREFIX: unlink_spool_folder for a clone whose spooler folder still shares files.
own_spool_folder() {
    local prefix=$1
    [ -n "$(find "$(spool_folder "$prefix")" -type f -links +1 -print -quit 2>/dev/null)" ] || return 0
    (
        flock 9
        if [ -n "$(find "$(spool_folder "$prefix")" -type f -links +1 -print -quit 2>/dev/null)" ]; then
            unlink_spool_folder "$prefix"
        fi
    ) 9>"$prefix.lock"
}

# The prefix of desktop `id` beside desktop 0's prefix `base`, cloned from it.
desktop_prefix() {
    local base=$1 id=$2
    if [ "$id" = 0 ]; then
        echo "$base"
        return
    fi
    clone_prefix "$base" "$base.desktop$id"
    echo "$base.desktop$id"
}

# The desktop CTest gave this test (CTEST_RESOURCE_GROUP_0_DESKTOPS="id:N,slots:1"), or nothing.
assigned_desktop() {
    local given=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
    [ -n "$given" ] || return 1
    given=${given#id:}
    echo "${given%%,*}"
}

# Points DISPLAY and WINEPREFIX (desktop 0's prefix on entry) at desktop `id`.
use_desktop() {
    local id=$1 names
    read -r -a names <<<"${TEST_DESKTOPS:-}"
    if [ "$id" -ge "${#names[@]}" ]; then
        echo "desktops: desktop $id is not running (TEST_DESKTOPS='${TEST_DESKTOPS:-}')" >&2
        return 1
    fi
    export DISPLAY=${names[$id]}
    WINEPREFIX=$(desktop_prefix "$WINEPREFIX" "$id")
    export WINEPREFIX
}

# Points DISPLAY alone at the desktop CTest gave this test, for what looks at the screen itself.
use_assigned_display() {
    local id names
    id=$(assigned_desktop) || return 0
    read -r -a names <<<"${TEST_DESKTOPS:-}"
    [ "$id" -lt "${#names[@]}" ] && export DISPLAY=${names[$id]}
    return 0
}

# How many desktops are running (1 without test desktops).
desktop_count() {
    local names
    read -r -a names <<<"${TEST_DESKTOPS:-}"
    echo $((${#names[@]} > 0 ? ${#names[@]} : 1))
}

# For a test script that looks at the screen itself: the desktop CTest gave the test, else $DISPLAY, else a
# private Xvfb display that ends with the script (its EXIT trap; a script with a trap of its own stops it
# there with stop_display when XVFB_PID is set).
use_test_display() {
    use_assigned_display
    [ -n "${DISPLAY:-}" ] && return 0
    source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
    start_display || return 1
    trap stop_display EXIT
}
