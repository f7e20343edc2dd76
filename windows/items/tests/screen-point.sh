# Sourced by the real-input scripts: the test program, started in the background, writes the screen point
# to act on into a file once its window is ready.
# wait_for_point FILE PID: until FILE holds something or the program PID has ended, at most 30 s; answers
# whether FILE holds something.
wait_for_point() {
    local file=$1 runner=$2
    for _ in $(seq 600); do
        [ -s "$file" ] && return 0
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$file" ]
}
