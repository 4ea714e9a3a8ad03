#!/usr/bin/env bash
# The gallery in a real window on an X server: its pixels reach the screen, and a real
# pointer drag (XTest through xdotool) moves the draggable badge, clamped to its section,
# reorders the view list, drags pictures out of it (every remaining picture is then on
# screen as the window draws it), and shows the drag image with its transparent parts
# see-through on a server without compositing; the page's scroller knob dragged with the
# real pointer and a wheel notch scroll the page.
# Usage: gallery_on_x11.sh GALLERY SKIN_DIR. Exits 77 (skipped) without Xvfb or the tools.
set -euo pipefail
gallery="$1"
skin="$2"
pixels="$(cd "$(dirname "$0")" && pwd)/screen_pixels.py"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xwininfo xdotool python3
start_xvfb

"$gallery" --skin "$skin" --out "$work/out" --exit-after 180 >"$work/gallery.log" 2>&1 &
gallery_pid=$!
pids+=($gallery_pid)
geometry=""
for _ in $(seq 300); do # a sanitized build on a busy machine starts slowly
    geometry="$(xwininfo -name "ZWDodOzoriroz gallery" 2>/dev/null || true)"
    [ -n "$geometry" ] && break
    sleep 0.1
done
[ -n "$geometry" ] || {
    echo "the gallery window never appeared"
    cat "$work/gallery.log" "$work/xvfb.log"
    exit 1
}
wx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
wy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
sleep 1

# pixel X Y (from the window content's top-left corner, y down) -> "r g b" of the screen.
# The first section, image background views, sits 38 points below the top.
pixel() {
    screen_pixel "$((wx + $1))" "$((wy + $2))"
}

# dragimage -> "x y w h" (root coordinates, y down) of the drag image while one is shown;
# dragimage id -> its window id.
dragimage() {
    xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*": ("zw_gallery" "zw_gallery") *\([0-9]*\)x\([0-9]*\)+\(-\?[0-9]*\)+\(-\?[0-9]*\).*/\1 \2 \3 \4 \5/p' |
        while read -r id w h x y; do
            [ "$w" = 1000 ] && continue # the gallery window itself
            if xwininfo -id "$id" | grep -q "IsViewable"; then
                if [ "${1:-}" = id ]; then echo "$id"; else echo "$x $y $w $h"; fi
                break
            fi
        done
}
# expect NAME X Y CONDITION: waits up to 15 s for the pixel at (X, Y) to meet CONDITION
# (python, on r g b), since a loaded machine may take a while to draw; the test goes on
# after a miss and fails at the end.
expect() {
    wait_screen_pixel "$1" "$((wx + $2))" "$((wy + $3))" "$4" || fail=1
}
# waitreported TEXT N: waits up to 15 s for the gallery to have printed TEXT N times.
waitreported() {
    for _ in $(seq 75); do
        [ "$(grep -c "$1" "$work/gallery.log")" -ge "$2" ] && { echo "ok: reported \"$1\" $2 times"; return 0; }
        sleep 0.2
    done
    echo "FAILED: the gallery printed \"$1\" fewer than $2 times"
    fail=1
}
# waitlog TEXT: waits up to 15 s for the gallery to print TEXT.
waitlog() {
    for _ in $(seq 75); do
        grep -q "$1" "$work/gallery.log" && { echo "ok: reported \"$1\""; return 0; }
        sleep 0.2
    done
    echo "FAILED: the gallery never printed \"$1\""
    fail=1
}

expect "window background" 5 5 "abs(r-237)<=3 and abs(g-240)<=3 and abs(b-245)<=3"
expect "stretched landscape: sky" 31 73 "b > r + 60"
badge_old=(608 94) # above the white cross at its centre
expect "badge before the drag" "${badge_old[@]}" "r > 180 and b < 120"

# Drag the badge 200 points to the right with the real pointer: it stops at the section's edge.
sx=$((wx + badge_old[0])); sy=$((wy + badge_old[1]))
xdotool mousemove "$sx" "$sy" mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove "$((sx + step * 40))" "$sy"; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
expect "badge moved and clamped" 644 94 "r > 180 and b < 120"
expect "badge left its old place" 590 94 "r > 240 and g > 240 and b > 240"

# Reorder the view list with the real pointer: the first picture (a landscape) dragged
# behind the third; the selected picture (on yellow) slides into the first place.
expect "view list: landscape first" 60 689 "b > r + 60"
lx=$((wx + 110)); ly=$((wy + 712))
xdotool mousemove "$lx" "$ly" mousedown 1
for x in 120 150 200 270 340 400 440 480; do xdotool mousemove "$((wx + x))" "$((ly + 2))"; sleep 0.05; done
xdotool mouseup 1
sleep 1
expect "view list: reordered" 60 689 "r > 200 and g > 200 and b < 100"
waitlog "gallery: moved landscape.png"

# Drag the first picture out of the window and let go where nothing takes it: it is removed.
xdotool mousemove "$lx" "$ly" mousedown 1
for x in 150 300 600 900 1100; do xdotool mousemove "$((wx + x))" "$ly"; sleep 0.05; done
xdotool mousemove "$((wx + 1150))" "$((wy + 100))"
sleep 0.1
xdotool mouseup 1
sleep 1
expect "view list: first picture gone" 60 689 "not (r > 200 and g > 200 and b < 100)"
waitlog "gallery: removed logo.png"

# Drag out the third picture: the two before it stay where they are while the others slide.
tx=$((wx + 420))
xdotool mousemove "$tx" "$ly" mousedown 1
for d in 3 6 10 40 200 500 700; do xdotool mousemove "$((tx + d))" "$ly"; sleep 0.05; done
xdotool mousemove "$((wx + 1150))" "$((wy + 100))"
sleep 0.1
xdotool mouseup 1
waitlog "gallery: removed tile.png"
# The puff shown for the removal goes away with its window.
for _ in $(seq 75); do
    puffs="$(xwininfo -root -tree | grep -c '("zw_gallery" "zw_gallery") *64x64' || true)"
    [ "$puffs" = 0 ] && break
    sleep 0.2
done
if [ "$puffs" = 0 ]; then echo "ok: no puff window left"; else echo "FAILED: $puffs puff windows left"; fail=1; fi

# Every picture left in the view list is on screen as the window draws it: the list's area
# against the gallery's own picture of the window, written once the removal has settled.
waitreported "gallery: drew" 3
list=(26 652 948 88) # the view list's scroll view as far as the 740-point window shows it (y down)
for _ in $(seq 15); do # a comparison takes about a second
    if result="$(python3 "$pixels" matches "$work/out/window.png" "$((wx + list[0]))" \
        "$((wy + list[1]))" "${list[2]}" "${list[3]}" "${list[0]}" "${list[1]}")"; then
        break
    fi
    sleep 0.2
done
if [ "${result%% *}" = 0 ]; then
    echo "ok: the view list on screen is the list as drawn ($result)"
else
    echo "FAILED: the view list on screen is not the list as drawn: $result"
    fail=1
fi

# The drag image over the window: its transparent margin shows the window beneath, not
# black (no compositing manager runs here), and the picture itself shows.
ix=$((wx + 266)); iy=$((wy + 712)) # the landscape, second since the removal
# Presses on it and drags it over the window's bare background, holding the button.
drag_over_window() {
    xdotool mousemove "$ix" "$iy" mousedown 1
    for d in 3 6 10 20; do xdotool mousemove "$ix" "$((iy - d))"; sleep 0.05; done
    for x in 400 600 800 880; do xdotool mousemove "$((wx + x))" "$((wy + 560))"; sleep 0.05; done
}
before="$(pixel 880 530)"
drag_over_window
drag=""
for _ in $(seq 75); do
    drag="$(dragimage)"
    [ -n "$drag" ] && break
    sleep 0.2
done
if [ -z "$drag" ]; then
    echo "FAILED: no drag image on screen"
    fail=1
else
    read -r dx dy dw dh <<<"$drag"
    # Relative to the window, as expect takes them: the top margin and the middle.
    mx=$((dx + dw / 2 - wx))
    read -r br bg bb <<<"$before"
    expect "drag image: its picture shows" "$mx" "$((dy + dh / 2 - wy))" \
        "abs(r-$br)+abs(g-$bg)+abs(b-$bb) > 60"
    expect "drag image: the window shows through its margin" \
        "$mx" "$((dy + 1 - wy))" "not (r < 40 and g < 40 and b < 40) and abs(r-$br)<=8 and abs(g-$bg)<=8 and abs(b-$bb)<=8"
fi
xdotool mouseup 1

# Under a compositing manager the drag image is a translucent window of its whole size, not
# a shape. A stand-in owns the manager's selection (nothing composites here, so only the
# window's kind is checked).
python3 "$pixels" pretend-compositing >"$work/compositing.log" 2>&1 &
compositing_pid=$!
pids+=($compositing_pid)
for _ in $(seq 75); do grep -q owner "$work/compositing.log" && break; sleep 0.2; done
drag_over_window
kind=""
for _ in $(seq 75); do
    id="$(dragimage id)"
    if [ -n "$id" ]; then
        kind="$(xwininfo -shape -id "$id" | sed -n 's/^ *Depth: *//p; s/^ *\(No window shape defined\).*/\1/p' | tr '\n' ' ')"
        [ "$kind" = "32 No window shape defined " ] && break
    fi
    sleep 0.2
done
if [ "$kind" = "32 No window shape defined " ]; then
    echo "ok: with a compositing manager the drag image is translucent and unshaped"
else
    echo "FAILED: with a compositing manager the drag image is \"$kind\", wanted depth 32 and no shape"
    fail=1
fi
xdotool mouseup 1
kill "$compositing_pid" 2>/dev/null || true

# The page scrolls with its scroller and the wheel. Drag the knob (at the top, along the
# window's right edge) far down with the real pointer: the page ends at its bottom and the
# knob with it; drag it back up to the top; then one wheel notch over the bare background
# scrolls 3 lines of 10 points.
kx=$((wx + 992))
xdotool mousemove "$kx" "$((wy + 12))" mousedown 1
for d in 20 60 150 300 600 1000; do xdotool mousemove "$kx" "$((wy + 12 + d))"; sleep 0.05; done
xdotool mouseup 1
waitlog "gallery: scrolled to"
range="$(sed -n 's/^gallery: scrolled to [0-9]* of \([0-9]*\)$/\1/p' "$work/gallery.log" | tail -n1)"
waitlog "gallery: scrolled to $range of $range"
expect "scroller: the knob at the bottom" 992 730 "r < 200 and abs(r-g) <= 8 and abs(g-b) <= 12"
xdotool mousemove "$kx" "$((wy + 730))" mousedown 1
for d in 20 60 150 300 600 800; do xdotool mousemove "$kx" "$((wy + 730 - d))"; sleep 0.05; done
xdotool mouseup 1
waitlog "gallery: scrolled to 0 of"
# Only what the notch printed counts (the drags may have passed 30 on their way).
before_wheel="$(wc -l <"$work/gallery.log")"
xdotool mousemove "$((wx + 800))" "$((wy + 100))" click 5
for _ in $(seq 75); do
    tail -n "+$((before_wheel + 1))" "$work/gallery.log" | grep -q "gallery: scrolled to" && break
    sleep 0.2
done
after_wheel="$(tail -n "+$((before_wheel + 1))" "$work/gallery.log" | grep "gallery: scrolled to" | tail -n1)"
if [ "${after_wheel% of *}" = "gallery: scrolled to 30" ]; then
    echo "ok: a wheel notch scrolled 30 points"
else
    echo "FAILED: a wheel notch gave \"$after_wheel\", wanted 30 points"
    fail=1
fi

kill "$gallery_pid" 2>/dev/null || true
exit $fail
