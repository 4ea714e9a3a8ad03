#!/usr/bin/env bash
# Keyboard operation on an X server with real key presses (XTest through xdotool): Tab
# moves the focus ring on screen from control to control in reading order, Space presses
# the focused button (pressed look while held, the action on release) and toggles the check
# box, the arrows and End move the slider, the arrows move the view list's selection (its
# ring inside the list), Return and Escape click the default and cancel buttons, and a
# click hides the ring again.
# Usage: keyboard_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo python3
# The server repeats a key held through XTest as releases and presses that Qt does not
# always mark as repeats; with the repeat a minute away, a held Space stays one press.
start_xvfb -ardelay 60000

"$program" --exit-after 150 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^window "
viewable "zw keyboard"
read -r _ wx wy _ < <(grep "^window " "$work/program.log")
# control NAME -> "left top width height" on screen.
control() { grep "^control $1 " "$work/program.log" | cut -d' ' -f3-; }
# ring_left NAME / middle NAME -> "x y": 2 pixels left of the control at its middle (inside
# the ring's band), and its centre.
ring_left() { read -r l t _ h <<<"$(control "$1")"; echo "$((l - 2)) $((t + h / 2))"; }
middle() { read -r l t w h <<<"$(control "$1")"; echo "$((l + w / 2)) $((t + h / 2))"; }
ring="abs(r-54)<=12 and abs(g-133)<=12 and abs(b-227)<=12"
white="r > 245 and g > 245 and b > 245"

# A click on the bare window makes it key (a first click may only bring it forward).
xdotool mousemove "$((wx + 8))" "$((wy + 90))" click 1
waitfor "$work/program.log" "^key"
expect_screen_pixel "no ring before a key is pressed" $(ring_left push) "$white"

xdotool key Tab
expect_screen_pixel "Tab: the ring around the push button" $(ring_left push) "$ring"
xdotool keydown space
expect_screen_pixel "Space held: the pressed look" $(middle push) "g > 150 and r < 60"
[ "$(count "$work/program.log" "^action push")" = 0 ] || failed "the action came before the release"
xdotool keyup space
waitfor "$work/program.log" "^action push"
expect_screen_pixel "released: the normal look" $(middle push) "abs(r-191)<=8 and abs(b-199)<=8"

xdotool key Tab
expect_screen_pixel "Tab: the ring left the push button" $(ring_left push) "$white"
expect_screen_pixel "Tab: the ring around the check box" $(ring_left check) "$ring"
xdotool key space
waitfor "$work/program.log" "^checked 1"

xdotool key Tab
expect_screen_pixel "Tab: the ring around the slider" $(ring_left slider) "$ring"
xdotool key Right
waitfor "$work/program.log" "^slider 51"
xdotool key End
waitfor "$work/program.log" "^slider 100"

xdotool key Tab
read -r ll lt _ lh <<<"$(control list)"
expect_screen_pixel "Tab: the ring inside the view list" "$((ll + 1))" "$((lt + lh / 2))" "$ring"
xdotool key Right
waitfor "$work/program.log" "^selected a"
xdotool key Right
waitfor "$work/program.log" "^selected b"

# Return and Escape reach the default and cancel buttons from the list.
xdotool key Return
waitfor "$work/program.log" "^action ok"
xdotool key Escape
waitfor "$work/program.log" "^action cancel"

# Shift-Tab walks back; a click hides the ring.
xdotool key shift+Tab
expect_screen_pixel "Shift-Tab: back on the slider" $(ring_left slider) "$ring"
xdotool mousemove "$((wx + 8))" "$((wy + 90))" click 1
expect_screen_pixel "a click hides the ring" $(ring_left slider) "$white"
exit "$fail"
