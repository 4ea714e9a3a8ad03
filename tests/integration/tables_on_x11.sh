#!/usr/bin/env bash
# The gallery's Tables section on an X server with a real pointer (XTest through xdotool):
# the wheel over the table reaches its delegate before the table moves (the caption names
# the rows it left), a sideways wheel moves the header (in the scroll view's header clip)
# point for point with the table, the wheel over the text pane moves its line numbers point for point and its
# overview in proportion, and the screen shows each header separator at its column's
# right edge.
# Usage: tables_on_x11.sh PROGRAM. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
program="$1"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

log="$work/program.log"
"$program" --exit-after 100 >"$log" 2>&1 &
pids+=($!)
waitfor "$log" "^window "
viewable "zw tables"
waitfor "$log" "^lines "

# check_separators GEN: each separator shown after the header's GEN-th scroll is the
# separator's grey-blue on screen, with the header's light background just left of it.
check_separators() {
    local n=0 c x y
    while read -r _ _ c x y; do
        expect_screen_pixel "separator of column $c at $x" "$x" "$y" "r < 170 and b > r + 10"
        n=$((n + 1))
    done < <(grep "^sep $1 " "$log")
    while read -r _ _ c x y; do
        expect_screen_pixel "header background left of separator $c" "$x" "$y" "r > 200 and g > 200"
    done < <(grep "^bg $1 " "$log")
    [ "$n" -ge 2 ] || failed "only $n separators showed"
}
check_separators 0

# The wheel down over the table: every step's caption names the first row shown before
# that step (the delegate heard the wheel first); the table moved.
read -r _ tx ty < <(grep "^tablept " "$log")
xdotool mousemove "$tx" "$ty"
sleep 0.3
xdotool click --repeat 3 --delay 150 5
waitcount "$log" "^table " 3
sleep 0.3
before=1
while read -r line; do
    first="$(awk '{print $5}' <<<"$line")"
    said="$(sed -n 's/.*wheel over rows \([0-9]*\).*/\1/p' <<<"$line")"
    [ "$said" = "$before" ] || failed "the caption said row $said before the step from row $before ($line)"
    before="$first"
done < <(grep "^table " "$log")
[ "$before" -gt 1 ] || failed "the wheel did not move the table"
echo "ok: the delegate heard each wheel step first; the table now shows row $before first"

# A sideways wheel over the table: the header follows point for point.
xdotool click --repeat 2 --delay 150 7
keep_going=0
for _ in $(seq 100); do
    tableX="$(grep "^table " "$log" | tail -n1 | awk '{print $2}')"
    headerX="$(grep "^header " "$log" | tail -n1 | awk '{print $2}')"
    [ "$tableX" -gt 0 ] && [ "${headerX:-0}" = "$tableX" ] && { keep_going=1; break; }
    sleep 0.2
done
[ "$keep_going" = 1 ] || failed "the header is at ${headerX:-0}, the table at $tableX"
echo "ok: table and header both at x $tableX"
sleep 0.3
check_separators "$(grep -c "^header " "$log")"

# The wheel over the text pane: the numbers follow point for point, the overview in
# proportion (its document height × text y / text document height, truncated, within its
# range; the toolkit computes in single precision, so allow a point).
read -r _ px py < <(grep "^textpt " "$log")
start="$(grep "^lines " "$log" | tail -n1 | awk '{print $2}')"
xdotool mousemove "$px" "$py"
sleep 0.3
xdotool click --repeat 3 --delay 150 5
for _ in $(seq 100); do
    [ "$(grep "^lines " "$log" | tail -n1 | awk '{print $2}')" != "$start" ] && break
    sleep 0.2
done
sleep 0.5
read -r _ text numbers overview ovdoc textdoc range < <(grep "^lines " "$log" | tail -n1)
[ "$text" != "$start" ] || failed "the wheel did not move the text pane"
[ "$numbers" = "$text" ] || failed "the numbers are at $numbers, the text at $text"
want="$(awk -v d="$ovdoc" -v y="$text" -v h="$textdoc" -v r="$range" \
    'BEGIN { w = int(d * y / h); if (w > r) w = r; print w }')"
diff=$((overview - want))
[ "${diff#-}" -le 1 ] || failed "the overview is at $overview, wanted $want (text $text)"
echo "ok: text $text, numbers $numbers, overview $overview (wanted $want)"
exit 0
