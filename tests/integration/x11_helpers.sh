# Helpers for the X11 test scripts, sourced by them. A script calls `begin_x11_test` first:
# it sets `work` (a temporary folder), `pids` (an array; everything started here is added to
# it for the cleanup to end) and `fail` (0); `failed` sets fail=1 and exits.

# begin_x11_test: makes the scratch folder and installs the cleanup that runs on exit. After
# a failure (or an exit status other than 0 and 77) the cleanup prints every log in the folder, then calls `on_x11_test_failure` if
# the script defines it; it ends every process in `pids`; ZW_KEEP_LOGS=DIR keeps the logs.
begin_x11_test() {
    work="$(mktemp -d)"
    pids=()
    fail=0
    trap end_x11_test EXIT
}
end_x11_test() {
    local rc=$?
    if [ "$fail" -ne 0 ] || { [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; }; then
        for log in "$work"/*.log; do
            [ -e "$log" ] || continue
            echo "--- $(basename "$log")"
            cat "$log"
        done
        if declare -F on_x11_test_failure >/dev/null; then on_x11_test_failure || true; fi
    fi
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    if [ -n "${ZW_KEEP_LOGS:-}" ]; then cp "$work"/*.log "$ZW_KEEP_LOGS"/ 2>/dev/null || true; fi
    rm -rf "$work"
}

# require_tools TOOL...: exits 77 (skipped) when one is not installed.
require_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

# start_xvfb [OPTION...]: starts an X server on a display number nobody uses (Xvfb picks it
# and says which), with the given extra server options, and exports DISPLAY for it; Qt
# programs started afterwards use it. -noreset: by default the server resets when its last
# client leaves, and a program connecting during that reset (the first one after the
# readiness check below) is refused.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    for _ in $(seq 300); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    xwininfo -root >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer"; cat "$work/xvfb.log"; exit 1; }
    unset QT_QPA_PLATFORM
}

failed() {
    echo "FAILED: $*"
    fail=1
    exit 1
}
# waitfor FILE TEXT: waits (up to 20 s) until FILE holds TEXT (a grep pattern).
waitfor() {
    for _ in $(seq 100); do
        grep -q -- "$2" "$1" && { echo "ok: $(basename "$1") has \"$2\""; return 0; }
        sleep 0.2
    done
    failed "$(basename "$1") never had \"$2\""
}
# count FILE TEXT: how many lines hold TEXT (a grep pattern).
count() { grep -c -- "$2" "$1" || true; }
# waitcount FILE TEXT N: waits (up to 20 s) until N lines of FILE hold TEXT.
waitcount() {
    for _ in $(seq 100); do
        [ "$(count "$1" "$2")" -ge "$3" ] && { echo "ok: $(basename "$1") has \"$2\" ($3)"; return 0; }
        sleep 0.2
    done
    failed "$(basename "$1") never had \"$2\" $3 times"
}
# keep_moving_until X Y COMMAND...: runs COMMAND until it succeeds (up to 20 s), moving the
# pointer between (X, Y) and (X - 1, Y) meanwhile; answers 1 when it never does. For every
# wait on something a pointer motion brings about: a drag from another program (and Qt's drag
# of our own once it has left our windows) sends a position only once it has the answer to the
# last one and drops a move made meanwhile, so a single move can be lost on a loaded machine.
keep_moving_until() {
    local x="$1" y="$2"
    shift 2
    for _ in $(seq 50); do
        "$@" && return 0
        xdotool mousemove "$x" "$y"
        sleep 0.2
        "$@" && return 0
        xdotool mousemove "$((x - 1))" "$y"
        sleep 0.2
    done
    return 1
}
has_count() { [ "$(count "$1" "$2")" -ge "$3" ]; }
# waitcount_moving FILE TEXT N X Y: waitcount, with the pointer kept moving at (X, Y).
waitcount_moving() {
    keep_moving_until "$4" "$5" has_count "$1" "$2" "$3" &&
        { echo "ok: $(basename "$1") has \"$2\" ($3)"; return 0; }
    failed "$(basename "$1") never had \"$2\" $3 times (pointer kept moving at $4 $5)"
}
# waitfor_moving FILE TEXT X Y: waitfor, with the pointer kept moving at (X, Y).
waitfor_moving() { waitcount_moving "$1" "$2" 1 "$3" "$4"; }
# viewable NAME: waits (up to 20 s) until the window of that name is on screen.
viewable() {
    for _ in $(seq 100); do
        xwininfo -name "$1" 2>/dev/null | grep -q "IsViewable" && return 0
        sleep 0.2
    done
    failed "\"$1\" never came on screen"
}

x11_helpers_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# screen_pixel X Y: the screen's pixel at (X, Y) as "r g b"; nothing without python3.
screen_pixel() {
    command -v python3 >/dev/null || return 0
    python3 "$x11_helpers_dir/screen_pixels.py" pixel "$1" "$2"
}
# wait_screen_pixel NAME X Y CONDITION: waits (up to 15 s) for the screen's pixel at (X, Y)
# to meet CONDITION (python, on r g b); says "ok" and answers 0, or says what it got and
# answers 1.
wait_screen_pixel() {
    local rgb r g b
    for _ in $(seq 75); do
        rgb="$(screen_pixel "$2" "$3")"
        read -r r g b <<<"$rgb"
        if python3 -c "r,g,b=$r,$g,$b; import sys; sys.exit(0 if ($4) else 1)"; then
            echo "ok: $1 ($rgb)"
            return 0
        fi
        sleep 0.2
    done
    echo "FAILED: $1: got $rgb, wanted $4"
    return 1
}
# expect_screen_pixel NAME X Y CONDITION: wait_screen_pixel, and the script fails when the
# pixel never meets it. Without python3 the pixels are not looked at.
expect_screen_pixel() {
    command -v python3 >/dev/null || { echo "not checked without python3: $1"; return 0; }
    wait_screen_pixel "$@" || { fail=1; exit 1; }
}
