#!/usr/bin/env bash
# The glide menu on an X server with a real pointer (XTest through xdotool): a click on a
# group button opens its grid in the gap between the buttons, a click on a cell selects it
# and the screen shows the selected gradient, and a wheel notch over the grid scrolls it.
# Usage: glide_menu_on_x11.sh PROGRAM SKIN. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
skin="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

"$program" --skin "$skin" --exit-after 120 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^window "
viewable "zw glide menu"
waitfor "$work/program.log" "^group 3$"
read -r _ _ bx by < <(grep "^button 2 " "$work/program.log" | tail -n1)

# Group 2 opens: its button stays at the top, the grid of 30 fills the gap and shows its
# first cells, unselected (the skin's light grey gradient).
xdotool mousemove "$bx" "$by" click 1
waitfor "$work/program.log" "^group 2$"
read -r _ _ cx cy < <(grep "^cell 0 " "$work/program.log" | tail -n1)
read -r _ _ nx ny < <(grep "^cell 1 " "$work/program.log" | tail -n1)
expect_screen_pixel "the first cell of the opened grid, unselected" "$cx" "$cy" "r > 170 and g > 170 and b > 170"
expect_screen_pixel "the second cell, beside it" "$nx" "$ny" "r > 170 and g > 170 and b > 170"

# A click on the first cell selects it: the skin's blue gradient, reported to the delegate.
xdotool mousemove "$((cx + 30))" "$cy" click 1
waitfor "$work/program.log" "^selected Two 1$"
expect_screen_pixel "the selected cell's gradient" "$cx" "$cy" "b > r + 60 and b > 150"
expect_screen_pixel "its neighbour stays unselected" "$nx" "$ny" "r > 170 and b < r + 40"

# A wheel notch down over the grid scrolls it towards its end.
before="$(grep "^scroll " "$work/program.log" | tail -n1 | cut -d' ' -f2)"
xdotool mousemove "$((cx + 30))" "$cy" click 5
for _ in $(seq 100); do
    now="$(grep "^scroll " "$work/program.log" | tail -n1 | cut -d' ' -f2)"
    [ "$now" -lt "$before" ] && break
    sleep 0.2
done
[ "$now" -lt "$before" ] || failed "the wheel did not scroll the grid (scroll $before, then $now)"
echo "ok: the wheel scrolled the grid from $before to $now"
exit 0
