#!/usr/bin/env bash
# A skinned window with transparent rounded corners over a red window, on an X server
# without a compositing manager: the window takes the shape of its visible pixels, so its
# corner shows the red window and a click there reaches it; when the skin draws its left
# half transparent the shape follows. Under a compositing manager (a stand-in owns its
# selection) the same window has an alpha channel and no shape.
# Usage: window_shape_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo python3
start_xvfb

"$program" --exit-after 60 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^upper "
viewable "zw shape lower"
viewable "zw shape upper"
read -r _ ux uy uw uh < <(grep "^upper " "$work/program.log")
red="r > 200 and g < 40 and b < 40"
blue="b > 200 and r < 40 and g < 40"

expect_screen_pixel "the middle shows the skin" "$((ux + uw / 2))" "$((uy + uh / 2))" "$blue"
expect_screen_pixel "the corner shows the window below" "$((ux + 3))" "$((uy + 3))" "$red"
xdotool mousemove "$((ux + 3))" "$((uy + 3))" click 1
waitcount "$work/program.log" "^lower down" 1
[ "$(count "$work/program.log" "^upper down")" = 0 ] || failed "the corner took the click"

# The skin changes: its left half becomes transparent, and the shape goes with it.
left="$((ux + uw / 4)) $((uy + uh / 2))"
xdotool mousemove "$((ux + 3 * uw / 4))" "$((uy + uh / 2))" click 1
waitfor "$work/program.log" "^cut 1"
expect_screen_pixel "the cut half shows the window below" $left "$red"
xdotool mousemove $left click 1
waitcount "$work/program.log" "^lower down" 2
# And back.
xdotool mousemove "$((ux + 3 * uw / 4))" "$((uy + uh / 2))" click 1
waitfor "$work/program.log" "^cut 0"
expect_screen_pixel "the half is back" $left "$blue"

# Under a compositing manager: an alpha channel, no shape (nothing composites here, so only
# the window's kind is looked at).
python3 "$x11_helpers_dir/screen_pixels.py" pretend-compositing >"$work/compositing.log" 2>&1 &
pids+=($!)
waitfor "$work/compositing.log" "owner"
"$program" --exit-after 60 >"$work/composited.log" 2>&1 &
pids+=($!)
waitfor "$work/composited.log" "^upper "
for _ in $(seq 50); do
    kinds="$(for w in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "zw shape upper".*/\1/p'); do
        xwininfo -shape -id "$w" | sed -n 's/^ *Depth: *//p; s/^ *\(No window shape defined\).*/\1/p' | tr '\n' ' '
        echo
    done)"
    grep -q "^32 No window shape defined" <<<"$kinds" && break
    sleep 0.2
done
grep -q "^32 No window shape defined" <<<"$kinds" ||
    failed "under a compositing manager the windows are: $kinds"
echo "ok: under a compositing manager the window is translucent and unshaped"
exit 0
