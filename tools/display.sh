# Starts a private Xvfb display for programs that open windows (sourced by the scripts that need one).
# Xvfb picks a free display number itself (-displayfd), so runs side by side never share one.
start_display() {
    if [ -n "${DISPLAY:-}" ] && [ -z "${FORCE_XVFB:-}" ]; then return 0; fi
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        if [ -s "$numberFile" ]; then
            export DISPLAY=:$(tr -d '\n' <"$numberFile")
            rm -f "$numberFile"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberFile"
    echo "display: could not start Xvfb" >&2
    return 1
}
stop_display() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
