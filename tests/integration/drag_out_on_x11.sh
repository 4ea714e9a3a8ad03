#!/usr/bin/env bash
# Drags leaving the application, on an X server with a real pointer (XTest through
# xdotool): a view list item dropped on another program's window reaches it and stays in
# the list; one let go over the bare root window is removed; Escape during a drag outside
# keeps it; one dragged out and back over the list is reordered there.
# Usage: drag_out_on_x11.sh SOURCE DROP_TARGET. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
source_program="$1"
target_program="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

absent() {
    if grep -q -- "$2" "$1"; then
        echo "FAILED: $(basename "$1") has \"$2\""
        fail=1
    else
        echo "ok: $(basename "$1") has no \"$2\""
    fi
}

"$target_program" 700 100 300 300 >"$work/target.log" 2>&1 &
pids+=($!)
"$source_program" --exit-after 150 >"$work/source.log" 2>&1 &
pids+=($!)
waitfor "$work/target.log" "^ready"
waitfor "$work/source.log" "^window "
viewable "zw drag-out source"
viewable "zw drop target"
read -r _ first_x first_y < <(grep "^item red " "$work/source.log" | cut -d' ' -f2-)
read -r _ second_x _ < <(grep "^item green " "$work/source.log" | cut -d' ' -f2-)
read -r _ wx wy _ < <(grep "^window " "$work/source.log")

# A click beside the list: a first click may only bring the window forward.
xdotool mousemove "$((wx + 4))" "$((wy + 4))" click 1
waitfor "$work/source.log" "^key"

# press X Y, waits until the list has the press, then moves through "X Y" pairs.
presses=0
drag_through() {
    presses=$((presses + 1))
    xdotool mousemove "$1" "$2" mousedown 1
    waitcount "$work/source.log" "^press" "$presses"
    shift 2
    while [ $# -ge 2 ]; do
        xdotool mousemove "$1" "$2"
        sleep 0.08
        shift 2
    done
}
# hover LOG X Y: over a program whose LOG says "over X Y" for each point of a drag it gets
# (the other program, or the list's own once the drag has left its window), moves the pointer
# to X Y and waits (up to 20 s) until that program has seen it there. Qt's drag sends a position only once the last one was
# answered and drops a move made meanwhile, so the pointer steps off and back until one
# gets through. Once it has, the source had that program's answer to an earlier position
# (it accepts), and a release now drops. Only after the program has had the drag's first
# position ("entered"), and for a point the drag has not been at before.
hover() {
    local log="$1" x="$2" y="$3" seen
    seen=$(count "$log" "^over $x $y\$")
    for _ in $(seq 40); do
        xdotool mousemove "$x" "$y"
        for _ in $(seq 5); do
            if [ "$(count "$log" "^over $x $y\$")" -gt "$seen" ]; then
                echo "ok: $(basename "$log") has \"over $x $y\""
                return 0
            fi
            sleep 0.1
        done
        xdotool mousemove "$((x - 1))" "$y"
        sleep 0.1
    done
    failed "$(basename "$log") never had \"over $x $y\""
}
out_of_window=(130 "$first_y" 160 "$first_y" 250 300 400 420 500 480 560 500 600 500)

# 1. Dropped on the other program: it gets the item's data, the item stays.
drag_through "$first_x" "$first_y" "${out_of_window[@]}"
waitcount_moving "$work/source.log" "^system drag" 1 600 500
drag_through_held() { while [ $# -ge 2 ]; do xdotool mousemove "$1" "$2"; sleep 0.08; shift 2; done; }
drag_through_held 750 300 800 250 850 250
waitfor_moving "$work/target.log" "^entered" 850 250
hover "$work/target.log" 851 251
xdotool mouseup 1
waitfor "$work/target.log" "^drop done"
waitfor "$work/target.log" "^format application/x-zw-type\.ZWViewList_DragType.* swatch:red$"
waitfor "$work/source.log" "^drag ended dropped operation 1 system 1 at 851 251$"
absent "$work/source.log" "^removed"

# 2. Let go over the bare root window: nothing takes it, it is removed.
drag_through "$first_x" "$first_y" "${out_of_window[@]}"
waitcount_moving "$work/source.log" "^system drag" 2 600 500
xdotool mousemove 601 501 mouseup 1
waitfor "$work/source.log" "^drag ended refused operation 0 system 1 at 601 501$"
waitfor "$work/source.log" "^removed red"

# 3. Escape while outside: cancelled, kept (green is first now), and the release after it
#    goes nowhere.
drag_through "$first_x" "$first_y" "${out_of_window[@]}"
waitcount_moving "$work/source.log" "^system drag" 3 600 500
xdotool mousemove 601 501 key Escape
waitfor "$work/source.log" "^drag ended cancelled operation 0 system 1 at 601 501$"
drag_through_held 400 200 "$second_x" "$first_y"
xdotool mousemove "$((second_x + 1))" "$first_y" mouseup 1
# Escape and the release at once: still cancelled.
drag_through "$first_x" "$first_y" "${out_of_window[@]}"
waitcount_moving "$work/source.log" "^system drag" 4 600 500
xdotool mousemove 601 501 keydown Escape mouseup 1 keyup Escape
waitcount "$work/source.log" "^drag ended cancelled operation 0 system 1 at 601 501$" 2

# 4. Out and back over the list: the same drag reorders it (green after blue).
ends_before=$(count "$work/source.log" "^drag ended")
drag_through "$first_x" "$first_y" "${out_of_window[@]}"
waitcount_moving "$work/source.log" "^system drag" 5 600 500
drag_through_held 500 300 400 200 300 "$first_y" "$((second_x + 40))" "$first_y"
waitfor_moving "$work/source.log" "^back over a window" "$((second_x + 40))" "$first_y"
# The drop goes where the list last had the pointer: let go only once it has it there.
hover "$work/source.log" "$((second_x + 41))" "$first_y"
xdotool mouseup 1
waitfor "$work/source.log" "^moved green to 1"
waitfor "$work/source.log" "^drag ended dropped operation 1 system 1 at $((second_x + 41)) $first_y$"
absent "$work/source.log" "^removed green"
absent "$work/source.log" "^selected"
absent "$work/source.log" "^removed blue"
ends_after=$(count "$work/source.log" "^drag ended")
if [ "$ends_after" -ne $((ends_before + 1)) ]; then
    echo "FAILED: the source was told the end of the last drag $((ends_after - ends_before)) times"
    fail=1
fi
[ "$(count "$work/target.log" "^drop done")" -eq 1 ] || { echo "FAILED: the target got more than one drop"; fail=1; }

# 5. Files, text and an image, dropped on the other program: it gets each in its usual form.
#    The drag begins with the pointer already outside the window (its first move is there).
read -r _ carrier_x carrier_y < <(grep "^carrier " "$work/source.log")
xdotool mousemove "$carrier_x" "$carrier_y" mousedown 1
xdotool mousemove 650 220
waitcount_moving "$work/source.log" "^system drag" 6 650 220
drag_through_held 750 250 800 260
waitcount_moving "$work/target.log" "^entered" 2 800 260
hover "$work/target.log" 801 261
xdotool mouseup 1
waitcount "$work/target.log" "^drop done" 2
waitfor "$work/target.log" "^format text/uri-list [0-9]* file:///tmp/zw%20drag%20out.txt"
waitfor "$work/target.log" "^format text/plain [0-9]* carried text"
waitfor "$work/target.log" "^format image/png [1-9][0-9]* "
waitfor "$work/source.log" "^carrier ended dropped operation 1"
absent "$work/source.log" "runtime error\|AddressSanitizer"

exit $fail
