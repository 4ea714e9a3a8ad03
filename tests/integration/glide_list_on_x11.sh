#!/usr/bin/env bash
# The glide list on an X server with a real pointer (XTest through xdotool): a row dragged
# with the pointer moves, and afterwards a file dragged in by another program and let go on
# a row is refused and moves nothing.
# Usage: glide_list_on_x11.sh LIST_PROGRAM DRAG_SOURCE. Exits 77 (skipped) without Xvfb,
# xdotool or xwininfo.
set -euo pipefail
list_program="$1"
source_program="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test
require_tools Xvfb xdotool xwininfo
start_xvfb

log="$work/list.log"
"$list_program" --exit-after 100 >"$log" 2>&1 &
pids+=($!)
waitfor "$log" "^order A B C$"
viewable "zw glide list"
point() { grep "^point $1 " "$log" | cut -d' ' -f3-; }
read -r ax ay < <(point a)
read -r cx cy < <(point before-c)
read -r bx by < <(point onto-b)

# 1. Row A pressed and dragged in front of C: it lands there.
xdotool mousemove "$ax" "$ay" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove "$ax" "$((ay + (cy - ay) * step / 6))"
    sleep 0.05
done
waitfor_moving "$log" "^entered 1$" "$cx" "$cy"
xdotool mouseup 1
waitfor "$log" "^order B A C$"

# 2. A file from another program let go on the middle of row B: the list refuses it (the
#    other program hears that nobody took it) and no row moves, the one dragged last
#    included.
file="$work/picture.png"
printf 'x' >"$file"
"$source_program" 700 100 200 200 "$file" >"$work/source.log" 2>&1 &
pids+=($!)
waitfor "$work/source.log" "^ready"
viewable "zw drag-in source"
xdotool mousemove 800 200 mousedown 1
waitfor "$work/source.log" "^pressed"
xdotool mousemove 790 205
waitfor_moving "$work/source.log" "^drag started" 790 205
for p in "700 210" "500 $by" "$((bx + 20)) $by"; do
    # shellcheck disable=SC2086
    xdotool mousemove $p
    sleep 0.08
done
waitfor_moving "$log" "^entered 0$" "$bx" "$by"
xdotool mouseup 1
waitfor "$work/source.log" "^exec returned IgnoreAction$"
sleep 0.3
orders=$(count "$log" "^order ")
[ "$orders" -eq 2 ] || failed "the tree changed: $(grep '^order ' "$log" | tail -n1)"
echo "ok: the file moved no row"

if grep -q "runtime error\|AddressSanitizer" "$log"; then failed "sanitizer report"; fi
exit $fail
