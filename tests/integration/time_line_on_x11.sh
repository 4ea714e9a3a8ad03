#!/usr/bin/env bash
# The time line on an X server with a real pointer (XTest through xdotool): the wheel
# scrolls it, a click on an event selects it, and the animated scroll that follows ends
# where the time line aimed.
# Usage: time_line_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

"$program" --exit-after 150 >"$work/program.log" 2>&1 &
pids+=($!)
waitfor "$work/program.log" "^window "
viewable "zw time line"
read -r _ wx wy ww wh < <(grep "^window " "$work/program.log")
waitfor "$work/program.log" "^scrolled 0"

# The wheel over the time line, down: the clip view moves down the document.
xdotool mousemove "$((wx + ww / 2))" "$((wy + wh / 2))"
sleep 0.3
xdotool click --repeat 4 --delay 80 5
for _ in $(seq 100); do
    last="$(grep "^scrolled " "$work/program.log" | tail -n1 | cut -d' ' -f2)"
    [ "$last" -gt 0 ] && break
    sleep 0.2
done
[ "$last" -gt 0 ] || failed "the wheel did not scroll the time line"
echo "ok: the wheel scrolled to $last"
sleep 0.5

# Click the lowest event that shows.
read -r _ n x y < <(grep "^item " "$work/program.log" | tail -n1)
xdotool mousemove "$x" "$y" click 1
waitfor "$work/program.log" "^clicked $n\$"
waitfor "$work/program.log" "^selected $n "
read -r _ got _ clip _ target < <(grep "^selected " "$work/program.log" | tail -n1)
[ "$clip" = "$target" ] || failed "the scroll ended at $clip, not at $target"
[ "$clip" -gt "$last" ] || failed "the event near the bottom did not scroll into the middle ($clip)"
echo "ok: event $got selected, the scroll went from $last to $clip"
exit 0
