#!/usr/bin/env bash
# Files dragged in from another program, on an X server with a real pointer (XTest through
# xdotool): a plain Qt program drags files onto a view list that takes PNG files. PNG files
# let go in a gap arrive with their paths (spaces and non-ASCII characters intact) and the
# index of the gap; behind the last item with the item count; a text file, or a PNG together
# with a text file, is refused (the list gets nothing and the other program's drag reports
# IgnoreAction); the drop marker shows in the gap while a drag hovers there and is gone once
# the drag leaves the window.
# Usage: drag_in_on_x11.sh LIST_PROGRAM DRAG_SOURCE. Exits 77 (skipped) without Xvfb,
# xdotool or xwininfo.
set -euo pipefail
list_program="$1"
source_program="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test
require_tools Xvfb xdotool xwininfo
start_xvfb

# The files to drag: names with spaces and non-ASCII characters (UTF-8, and one in Latin-1,
# which is no UTF-8), in a folder with a space.
files="$work/drag in"
mkdir -p "$files"
sunset="$files/sun set.png"
umlaut="$files/Grüße – 日本.png"
plain="$files/plain.png"
latin1="$files/caf"$'\xe9'" cr"$'\xe8'"me.png"
notes="$files/notes.txt"
for f in "$sunset" "$umlaut" "$latin1" "$plain" "$notes"; do printf 'x' >"$f"; done

list_log="$work/list.log"
"$list_program" --exit-after 170 --accept-files png >"$list_log" 2>&1 &
pids+=($!)
waitfor "$list_log" "^window "
viewable "zw drag-out source"
read -r _ red_x item_y < <(grep "^item red " "$list_log" | cut -d' ' -f2-)
read -r _ green_x _ < <(grep "^item green " "$list_log" | cut -d' ' -f2-)
read -r _ blue_x _ < <(grep "^item blue " "$list_log" | cut -d' ' -f2-)
gap_x=$(((red_x + green_x) / 2)) # the gap between red and green, where its marker shows

# The marker is pure blue (the list's default dragLineColor); the blue item is not.
marker_blue="r < 20 and g < 20 and b > 240"
expect_screen_pixel "the list is on screen" "$blue_x" "$item_y" "b > 200 and r < 60 and 30 < g < 100"
background="$(screen_pixel "$gap_x" "$item_y")"
echo "gap at $gap_x $item_y shows $background before any drag"

# drag_to NAME X Y SOURCE_ARGS...: starts the other program with those arguments, presses in
# its window, drags to (X, Y) in steps and holds the button there. Its log is NAME.log.
runs=0
drag_to() {
    local name="$1" x="$2" y="$3"
    shift 3
    runs=$((runs + 1))
    local log="$work/$name.log"
    "$source_program" 700 100 200 200 "$@" >"$log" 2>&1 &
    pids+=($!)
    waitfor "$log" "^ready"
    viewable "zw drag-in source"
    xdotool mousemove 800 200 mousedown 1
    waitfor "$log" "^pressed"
    xdotool mousemove 790 205
    waitfor_moving "$log" "^drag started" 790 205
    overs=$(count "$list_log" "^over ")
    for p in "760 210" "690 210" "600 $y" "$((x + 20)) $y"; do
        # shellcheck disable=SC2086
        xdotool mousemove $p
        sleep 0.08
    done
    xdotool mousemove "$x" "$y"
    held_x=$x held_y=$y
}
# hover_list: after drag_to over the list, waits (up to 20 s) until the list has had a point
# of the drag and then (X, Y) after it. The other program's drag sends a position only once
# it has the list's answer to the last one, and drops a move made meanwhile, so the pointer
# steps off and back until one gets through. Letting go earlier could come before the list's
# acceptance has reached the other program, which then drops nothing.
hover_list() {
    local x="$held_x" y="$held_y" seen
    waitcount_moving "$list_log" "^over " $((overs + 1)) "$x" "$y"
    seen=$(count "$list_log" "^over $x $y\$")
    for _ in $(seq 40); do
        xdotool mousemove "$x" "$y"
        for _ in $(seq 5); do
            [ "$(count "$list_log" "^over $x $y\$")" -gt "$seen" ] && { echo "ok: the list had $x $y"; return 0; }
            sleep 0.1
        done
        xdotool mousemove "$((x - 1))" "$y"
        sleep 0.1
    done
    failed "the list never had $x $y"
}
# release NAME ACTION: lets go and waits until the other program's drag says ACTION. For a
# drop the list takes, only once the list's answer has reached the other program.
release() {
    [ "$2" = CopyAction ] && hover_list
    xdotool mouseup 1
    waitfor "$work/$1.log" "^exec returned $2$"
}
# has_line TEXT: the list printed exactly that line.
has_line() {
    LC_ALL=C grep -qxF -- "$1" "$list_log" && { echo "ok: list has \"$1\""; return 0; }
    failed "the list never printed \"$1\""
}
drops() { count "$list_log" "^files at "; }

# 1. Three PNG files let go on the right half of red (the gap before green): they arrive at
#    index 1 with their paths intact; the marker shows in that gap while they hover.
drag_to three-pngs "$((red_x + 30))" "$item_y" "$sunset" "$umlaut" "$latin1"
waitcount_moving "$list_log" "^marker 1$" 1 "$held_x" "$held_y"
expect_screen_pixel "the marker in the gap" "$gap_x" "$item_y" "$marker_blue"
release three-pngs CopyAction
waitfor "$list_log" "^files at 1 count 3$"
has_line "file $sunset"
has_line "file $umlaut"
has_line "file $latin1"
waitcount "$list_log" "^marker none$" 1

# 2. Table of single drops: position -> the index the list gets. With text and an image
#    beside the file, it is still the file that counts.
#    name                 x                   index  extra arguments
cases=(
    "behind-last          $((blue_x + 30))    3"
    "before-first         $((red_x - 30))     0"
    "left-half-of-green   $((green_x - 30))   1      --text some-text --image"
)
for row in "${cases[@]}"; do
    read -r name x index extra <<<"$row"
    before=$(drops)
    # shellcheck disable=SC2086
    drag_to "$name" "$x" "$item_y" $extra "$plain"
    release "$name" CopyAction
    waitcount "$list_log" "^files at " $((before + 1))
    last=$(grep "^files at " "$list_log" | tail -n1)
    [ "$last" = "files at $index count 1" ] || failed "$name: the list got \"$last\""
    echo "ok: $name gives \"$last\""
    path=$(grep -A1 "^files at " "$list_log" | tail -n1)
    [ "$path" = "file $plain" ] || failed "$name: the list got \"$path\""
done

# 3. Refused: a text file, a PNG together with a text file, and a PNG let go on the list's
#    window beside the list. The list gets nothing, shows no marker, and the other program is
#    told nobody took it.
read -r _ beside_x beside_y < <(grep "^carrier " "$list_log")
for row in "text-file|$((red_x + 30))|$item_y|$notes" \
    "png-and-text|$((red_x + 30))|$item_y|$plain|$notes" \
    "beside-the-list|$beside_x|$beside_y|$plain"; do
    IFS='|' read -r -a args <<<"$row"
    name="${args[0]}"
    before=$(drops)
    markers=$(count "$list_log" "^marker [0-9]")
    drag_to "$name" "${args[1]}" "${args[2]}" "${args[@]:3}"
    release "$name" IgnoreAction
    [ "$(drops)" -eq "$before" ] || failed "$name: the list was given files"
    [ "$(count "$list_log" "^marker [0-9]")" -eq "$markers" ] || failed "$name: a marker showed"
    echo "ok: $name refused"
done

# 4. A drag that hovers over the gap and then leaves the window: the marker goes, and letting
#    go over the bare root window gives the list nothing.
markers=$(count "$list_log" "^marker 1$")
nones=$(count "$list_log" "^marker none$")
before=$(drops)
drag_to leaves "$((red_x + 30))" "$item_y" "$plain"
waitcount_moving "$list_log" "^marker 1$" $((markers + 1)) "$held_x" "$held_y"
expect_screen_pixel "the marker in the gap" "$gap_x" "$item_y" "$marker_blue"
for p in "300 400" "400 600" "600 700"; do
    # shellcheck disable=SC2086
    xdotool mousemove $p
    sleep 0.08
done
waitcount_moving "$list_log" "^marker none$" $((nones + 1)) 600 700
if [ -n "$background" ]; then
    read -r br bg bb <<<"$background"
    expect_screen_pixel "the gap without the marker" "$gap_x" "$item_y" \
        "abs(r - $br) < 9 and abs(g - $bg) < 9 and abs(b - $bb) < 9"
fi
release leaves IgnoreAction
[ "$(drops)" -eq "$before" ] || failed "leaves: the list was given files"
# And the list still takes the next one.
drag_to after-leave "$((blue_x + 30))" "$item_y" "$plain"
release after-leave CopyAction
waitcount "$list_log" "^files at 3 count 1$" 2

if grep -q "runtime error\|AddressSanitizer" "$list_log"; then failed "sanitizer report"; fi
echo "all $runs drags checked"
exit $fail
