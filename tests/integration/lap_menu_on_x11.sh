#!/usr/bin/env bash
# The lap menu on an X server with a real pointer (XTest through xdotool): the screen shows
# the header gradient and its bottom line, a click on a header folds its section and the
# scroll view's document shrinks.
# Usage: lap_menu_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

"$program" --exit-after 150 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^window "
viewable "zw lap menu"
waitfor "$work/program.log" "^stack 375$"
read -r _ _ hx hy < <(grep "^header 1 " "$work/program.log" | tail -n1)
read -r _ _ lx ly < <(grep "^line 1 " "$work/program.log" | tail -n1)

# The gradient: light at the top of the bar, darker blue-grey near its bottom; the grey line.
expect_screen_pixel "the top of the header" "$hx" "$((hy - 10))" "b > 230 and r > 220"
expect_screen_pixel "the bottom of the header" "$hx" "$((hy + 10))" "b < 225 and b > r + 10"
expect_screen_pixel "the header's bottom line, grey" "$lx" "$ly" "r < 180 and b < 195 and abs(r - b) < 25"

# A click on the bar folds the first section: the document is 100 points shorter.
xdotool mousemove "$hx" "$hy" click 1
waitfor "$work/program.log" "^stack 275$"
echo "ok: the first section folded, the document shrank to 275"
read -r _ _ hx2 hy2 < <(grep "^header 2 " "$work/program.log" | tail -n1)
[ "$hy2" -eq "$((hy + 24))" ] || failed "the second header is at $hy2, not one point over the first's bottom ($((hy + 24)))"
# Where the first body was, the second header now shows its gradient, and the folded
# header's bottom line (where the second header's top line lies) is grey.
expect_screen_pixel "the second header moved up" "$hx2" "$hy2" "b > r + 5"
expect_screen_pixel "the folded section's line" "$lx" "$ly" "r < 190 and b < 200 and abs(r - b) < 25"
exit 0
