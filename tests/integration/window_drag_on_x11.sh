#!/usr/bin/env bash
# A borderless skinned window dragged by its strip with a real pointer (XTest through
# xdotool) on an X server whose root window says the top 60 pixels are taken by a panel
# (_NET_WORKAREA): the program sees that visible frame; over many small steps up and to the
# right the window's left edge keeps exactly the pointer's distance, its top stops at the
# visible top, and X shows it there; a press below the strip moves nothing.
# Usage: window_drag_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo xprop
start_xvfb
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 60, 1280, 964"

"$program" --exit-after 60 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^window "
viewable "zw window drag"
read -r _ vx vy vw vh < <(grep "^visible " "$work/program.log")
[ "$vx $vy $vw $vh" = "0 60 1280 964" ] || failed "the program sees the visible frame $vx $vy $vw $vh"
echo "ok: visible frame $vx $vy $vw $vh"
read -r _ wx wy ww wh < <(grep "^window " "$work/program.log")

# on_screen -> "left top" of the window as X has it.
on_screen() {
    xwininfo -name "zw window drag" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
# settled LEFT TOP: waits (up to 10 s) until X shows the window there.
settled() {
    for _ in $(seq 50); do
        [ "$(on_screen)" = "$1 $2" ] && { echo "ok: on screen at $1 $2"; return 0; }
        sleep 0.2
    done
    failed "the window is at $(on_screen) on screen, not at $1 $2"
}
settled "$wx" "$wy"

# Press 10 pixels into the strip, then 40 steps of 3 right and 3 up: 120 up would take the
# top 30 pixels past the panel's lower edge.
px=$((wx + 100))
py=$((wy + 10))
steps=(mousemove "$px" "$py" mousedown 1)
for i in $(seq 40); do steps+=(sleep 0.02 mousemove "$((px + 3 * i))" "$((py - 3 * i))"); done
xdotool "${steps[@]}"
endx=$((px + 120))
endy=$((py - 120))
waitfor "$work/program.log" "^drag $endx $endy "
xdotool mouseup 1
waitcount "$work/program.log" "^up" 1
grep -q "^down $px $py\$" "$work/program.log" || failed "the press did not arrive at $px $py"

# Every step: left = pointer - 100 exactly; top = pointer - 10, but never above the panel.
awk -v vy="$vy" '/^drag / {
        n++
        want_top = $3 - 10 < vy ? vy : $3 - 10
        if ($4 != $2 - 100 || $5 != want_top) { print "bad step: " $0 " (wanted " $2 - 100 " " want_top ")"; bad = 1 }
        if ($5 == vy) clamped++
    }
    END { print n " drag steps, " clamped " at the visible top"; exit bad || n < 10 || clamped < 2 }' \
    "$work/program.log" || failed "the window did not follow the pointer"
settled "$((wx + 120))" "$vy"

# A press below the strip, dragged about: the window stays where it is.
drags_before="$(count "$work/program.log" "^drag ")"
bx=$((wx + 120 + 150))
by=$((vy + 100))
steps=(mousemove "$bx" "$by" mousedown 1)
for i in $(seq 10); do steps+=(sleep 0.02 mousemove "$((bx - 5 * i))" "$((by + 4 * i))"); done
xdotool "${steps[@]}"
waitfor "$work/program.log" "^drag $((bx - 50)) $((by + 40)) "
xdotool mouseup 1
waitcount "$work/program.log" "^up" 2
tail -n +"$((drags_before + 1))" <(grep "^drag " "$work/program.log") |
    awk -v l="$((wx + 120))" -v t="$vy" '$4 != l || $5 != t { print "moved: " $0; bad = 1 } END { exit bad }' ||
    failed "a drag from below the strip moved the window"
sleep 0.3
settled "$((wx + 120))" "$vy"
echo "ok: a press below the strip moved nothing"
exit 0
