#!/usr/bin/env bash
# Menu lists and the pop menu on an X server with a real pointer and keyboard (XTest
# through xdotool): the button maps its menu where the placement puts it (hanging from its
# lower-left corner), hovering maps the sub-menus, a command three levels down is reported
# and unmaps every menu, another program taking the focus closes the menu, a quick sweep
# over the rows keeps it open, Escape closes it, and the pop menu's QMenu pops up on a
# right click and an item is chosen by keyboard.
# Usage: menulist_on_x11.sh MENU_PROGRAM OTHER_PROGRAM. Exits 77 (skipped) without Xvfb,
# xdotool or xwininfo, saying which is missing.
set -euo pipefail
program="$1"
other="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test
on_x11_test_failure() {
    echo "--- windows"
    xwininfo -root -tree 2>/dev/null | grep -E "[0-9]+x[0-9]+\+" || true
}

require_tools Xvfb xdotool xwininfo
start_xvfb

# The id of the top-level window of that geometry (W H X Y, X's coordinates), if any.
window_at() { xwininfo -root -children 2>/dev/null | grep -E " $1x$2\+$3\+$4 " | awk '{print $1}' | head -n1; }
is_viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# mapped W H X Y / unmapped W H X Y: wait (up to 20 s) for a window of that geometry to be
# on screen, or for none to be.
mapped() {
    for _ in $(seq 100); do
        is_viewable "$(window_at "$@")" && { echo "ok: a $1x$2 window is mapped at $3,$4"; return 0; }
        sleep 0.2
    done
    failed "no $1x$2 window mapped at $3,$4"
}
unmapped() {
    for _ in $(seq 100); do
        is_viewable "$(window_at "$@")" || { echo "ok: no $1x$2 window on screen at $3,$4"; return 0; }
        sleep 0.2
    done
    failed "the $1x$2 window at $3,$4 stayed on screen"
}

"$other" 800 600 300 200 >"$work/other.log" 2>&1 &
pids+=($!)
"$program" --exit-after 150 >"$work/menu.log" 2>&1 &
pids+=($!)
waitfor "$work/menu.log" "^ready"
viewable "zw menu list test"
viewable "zw drop target"
read -r _ bx by bw bh < <(grep "^button " "$work/menu.log")
read -r _ px py < <(grep "^panel " "$work/menu.log")

# The top menu (Open, More, Quit) hangs from the button's lower-left corner; each row is
# 20 high. A sub-menu's top is its row's top less 1 (one point higher), at the parent's
# right edge.
tx=$bx; ty=$((by + bh))
sx=$((tx + 200)); sy=$((ty + 20 - 1))
dx=$((sx + 200)); dy=$((sy + 40 - 1))
keys=0
expect_key() {
    keys=$((keys + 1))
    waitcount "$work/menu.log" "^key 14 " "$keys"
    local last; last="$(grep "^key 14 " "$work/menu.log" | tail -n1)"
    [ "$last" = "key 14 $*" ] || failed "the menu became key as \"$last\", wanted \"key 14 $*\""
    mapped "$3" "$4" "$1" "$2"
    # Level 14: no window manager may move or list it.
    xwininfo -id "$(window_at "$3" "$4" "$1" "$2")" | grep -q "Override Redirect State: yes" ||
        failed "the menu window at $1,$2 is not override-redirect"
}
button() { xdotool mousemove "$((bx + bw / 2))" "$((by + bh / 2))" click 1; }

button
expect_key "$tx" "$ty" 200 60
xdotool mousemove "$((tx + 100))" "$((ty + 30))" # "More"
expect_key "$sx" "$sy" 200 60
xdotool mousemove "$((sx + 100))" "$((sy + 50))" # "Deeper"
expect_key "$dx" "$dy" 200 20
xdotool mousemove "$((dx + 100))" "$((dy + 10))"
sleep 0.3
xdotool click 1 # "Z"
waitfor "$work/menu.log" "^chose Z"
[ "$(count "$work/menu.log" "^chose")" -eq 1 ] || failed "the command was reported more than once"
unmapped 200 20 "$dx" "$dy"
unmapped 200 60 "$sx" "$sy"
unmapped 200 60 "$tx" "$ty"

# The button stays checked after a choice: the first click unchecks it, the second opens.
sleep 0.6
button
sleep 0.6
button
expect_key "$tx" "$ty" 200 60
# Another program takes the focus: the menu closes.
xdotool windowfocus --sync "$(xdotool search --name "zw drop target" | head -n1)"
unmapped 200 60 "$tx" "$ty"

# A quick sweep over plain rows and the folder keeps the menu open.
sleep 0.6
button
sleep 0.6
button
expect_key "$tx" "$ty" 200 60
xdotool mousemove "$((tx + 100))" "$((ty + 10))" mousemove "$((tx + 100))" "$((ty + 30))" \
    mousemove "$((tx + 100))" "$((ty + 50))" mousemove "$((tx + 100))" "$((ty + 30))" \
    mousemove "$((tx + 100))" "$((ty + 10))" mousemove "$((tx + 100))" "$((ty + 50))"
sleep 1
is_viewable "$(window_at 200 60 "$tx" "$ty")" || failed "the sweep closed the menu"
echo "ok: the menu stayed open through the sweep"
unmapped 200 60 "$sx" "$sy"
# Escape closes it from the keyboard.
xdotool key Escape
unmapped 200 60 "$tx" "$ty"

# The pop menu: a QMenu on a right click; Down and Return choose its first item, once the
# menu is on screen (keys sent before it has mapped and taken the keyboard go elsewhere).
viewable_ids() {
    xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}' | while read -r id; do
        if is_viewable "$id"; then echo "$id"; fi
    done | sort
}
before_pop="$(viewable_ids)"
xdotool mousemove "$px" "$py" click 3
waitfor "$work/menu.log" "^pop up"
popped=""
for _ in $(seq 100); do
    popped="$(comm -13 <(echo "$before_pop") <(viewable_ids))"
    [ -n "$popped" ] && break
    sleep 0.2
done
[ -n "$popped" ] || failed "the pop menu never came on screen"
echo "ok: the pop menu is on screen"
xdotool key Down
sleep 0.2
xdotool key Return
waitfor "$work/menu.log" "^pop chose Open"

[ "$fail" -eq 0 ] && echo "PASSED"
