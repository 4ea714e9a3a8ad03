#!/usr/bin/env bash
# The crop view and the file-drop view on an X server with a real pointer (XTest through
# xdotool): the right handle dragged past the image stops at its edge, the top-left corner
# dragged out grows the rectangle, both read back in image pixels (3 a point) and seen on
# the screen (the newly cropped part undimmed); then two files dragged from another program
# (a plain Qt drag source) onto the file-drop view reach its delegate.
# Usage: crop_on_x11.sh CROP_PROGRAM DRAG_SOURCE. Exits 77 (skipped) without Xvfb, xdotool
# or xwininfo.
set -euo pipefail
crop_program="$1"
source_program="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test
require_tools Xvfb xdotool xwininfo
start_xvfb

log="$work/crop.log"
"$crop_program" --exit-after 60 >"$log" 2>&1 &
pids+=($!)
waitfor "$log" "^drop "
viewable "zw crop"
read -r rx ry < <(grep "^handle right " "$log" | cut -d' ' -f3-)
read -r tx ty < <(grep "^handle topleft " "$log" | cut -d' ' -f3-)
read -r ix iy < <(grep "^inside " "$log" | cut -d' ' -f2-)
read -r dx dy < <(grep "^drop " "$log" | cut -d' ' -f2-)
grep -qx "crop 300 225 600 450" "$log" || failed "the crop rectangle did not start at 300 225 600 450"

# The image is orange (230, 140, 40); under the mask it is dimmed to about 55 %.
bright="r > 205 and 110 < g < 170 and b < 80"
dimmed="r < 170 and g < 110"
expect_screen_pixel "left of the crop rectangle: dimmed" "$ix" "$iy" "$dimmed"

# drag_pointer X Y DX DY STEPS: presses at (X, Y), moves by (DX, DY) in STEPS even steps
# (screen pixels, y down) and lets go, then waits for the view's report of the release.
releases=0
drag_pointer() {
    local x="$1" y="$2" ddx="$3" ddy="$4" steps="$5" i
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool mousedown 1
    for i in $(seq "$steps"); do
        xdotool mousemove "$((x + ddx * i / steps))" "$((y + ddy * i / steps))"
        sleep 0.03
    done
    xdotool mouseup 1
    releases=$((releases + 1))
    waitcount "$log" "^released " "$releases"
}
last_release() { grep "^released " "$log" | tail -n1 | cut -d' ' -f2-; }

# 1. The right handle (pressed just inside it) dragged 300 pixels right: the rectangle
#    stops at the image's right edge, 300 points = 900 pixels wide.
drag_pointer "$((rx - 2))" "$ry" 300 0 10
[ "$(last_release)" = "300 225 900 450" ] || failed "right handle: got $(last_release)"
echo "ok: the right handle stopped at the image's edge: $(last_release)"
# 2. The top-left corner dragged 30 left and 20 up: (210, 165) and 990 × 510 pixels, and
#    the part left of the old rectangle is shown undimmed.
drag_pointer "$((tx + 2))" "$((ty + 2))" -30 -20 5
[ "$(last_release)" = "210 165 990 510" ] || failed "top-left handle: got $(last_release)"
echo "ok: the top-left corner grew the rectangle: $(last_release)"
steps=$(count "$log" "^crop ")
[ "$steps" -ge 3 ] || failed "the delegate heard only $steps crop rectangles"
expect_screen_pixel "left of the old crop rectangle, now inside: undimmed" "$ix" "$iy" "$bright"

# 3. Two files dragged from another program and let go on the drop view.
files="$work/drop in"
mkdir -p "$files"
first="$files/sun set.png"
second="$files/Grüße.JPG"
printf 'x' >"$first"
printf 'x' >"$second"
source_log="$work/source.log"
"$source_program" 700 100 200 200 "$first" "$second" >"$source_log" 2>&1 &
pids+=($!)
waitfor "$source_log" "^ready"
viewable "zw drag-in source"
xdotool mousemove 800 200 mousedown 1
waitfor "$source_log" "^pressed"
xdotool mousemove 790 205
waitfor_moving "$source_log" "^drag started" 790 205
for p in "760 210" "690 230" "$((dx + 20)) $dy"; do
    # shellcheck disable=SC2086
    xdotool mousemove $p
    sleep 0.08
done
# The other program sends a position only once it has the answer to the last one: keep
# moving until the view has said yes, so that letting go finds the drop accepted.
waitfor_moving "$log" "^over$" "$dx" "$dy"
overs=$(count "$log" "^over$")
waitcount_moving "$log" "^over$" $((overs + 1)) "$dx" "$dy"
xdotool mouseup 1
waitfor "$source_log" "^exec returned CopyAction$"
waitfor "$log" "^dropped 2$"
grep -A2 "^dropped 2$" "$log" | LC_ALL=C grep -qxF "file $first" || failed "the first file did not arrive"
grep -A2 "^dropped 2$" "$log" | LC_ALL=C grep -qxF "file $second" || failed "the second file did not arrive"
echo "ok: both files reached the delegate"

if grep -q "runtime error\|AddressSanitizer" "$log"; then failed "sanitizer report"; fi
exit $fail
