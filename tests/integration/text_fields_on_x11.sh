#!/usr/bin/env bash
# Text input on an X server with real keys (XTest through xdotool): typing into a number
# field and Return (the letter refused, the value clamped, the action once); Ctrl-A Ctrl-C
# in a text field and the clipboard read by a second X client, typing over the selection,
# undo, paste, a double click selecting a word; recording Alt held and let go, then
# Super-Shift-S, in the hot-key field.
# Usage: text_fields_on_x11.sh SOURCE CLIPBOARD_READER. Exits 77 (skipped) without Xvfb or
# xdotool.
set -euo pipefail
source_program="$1"
reader_program="$2"
. "$(dirname "$0")/x11_helpers.sh"
begin_x11_test

require_tools Xvfb xdotool xwininfo
start_xvfb

# The compose table Qt reads is chosen by the locale.
LC_ALL=C.UTF-8 "$source_program" --exit-after 100 >"$work/source.log" 2>&1 &
pids+=($!)
waitfor "$work/source.log" "^hotkey "
viewable "zw text fields"
read -r _ nx ny < <(grep "^number " "$work/source.log")
read -r _ tx ty < <(grep "^text " "$work/source.log")
read -r _ hx hy < <(grep "^hotkey [0-9]" "$work/source.log")

# A first click may only bring the window forward.
xdotool mousemove "$nx" "$ny" click 1
waitfor "$work/source.log" "^key"
xdotool mousemove "$nx" "$ny" click 1
sleep 0.3
xdotool type --delay 60 "12a3"
xdotool key Return
waitfor "$work/source.log" "^number action 100 \[100\]"
[ "$(count "$work/source.log" "^number action")" -eq 1 ] || failed "the number field acted more than once"

xdotool mousemove "$tx" "$ty" click 1
sleep 0.3
xdotool key ctrl+a ctrl+c
sleep 0.3
"$reader_program" >"$work/reader.log" 2>&1 || true
waitfor "$work/reader.log" "^clipboard \[copy me\]"
# Typing over the selection, undo, paste at the end.
xdotool type "x"
waitfor "$work/source.log" "^text \[x\]"
xdotool key ctrl+z
waitfor "$work/source.log" "^text \[copy me\]"
xdotool key End ctrl+v
waitfor "$work/source.log" "^text \[copy mecopy me\]"
# A double click selects the first word, which Ctrl-C copies.
xdotool mousemove "$tx" "$ty" click --repeat 2 --delay 80 1
sleep 0.3
xdotool key ctrl+c
sleep 0.3
"$reader_program" >"$work/reader.log" 2>&1 || true
waitfor "$work/reader.log" "^clipboard \[copy\]"
# A dead key composes through Qt's input method (the compose table): the commit reaches
# the field as input-method text. xdotool maps a keysym the keyboard lacks onto a spare key
# only for the moment of the press; the program fetches the keyboard map when it hears of
# the change, on a loaded machine after the key went back, and sees a plain "e". So
# dead_acute goes onto a spare key for good first.
spare=$(xmodmap -pke | awk 'NF == 3 { k = $2 } END { print k }')
xmodmap -e "keycode $spare = dead_acute"
xdotool key End dead_acute e
waitfor "$work/source.log" "^text \[copy mecopy meé\]"

xdotool mousemove "$hx" "$hy" click 1
sleep 0.3
xdotool keydown Alt_L
waitfor "$work/source.log" "^hotkey shows \[⌥\]"
xdotool keyup Alt_L
waitfor "$work/source.log" "^hotkey shows \[\]"
xdotool keydown Super_L keydown Shift_L
waitfor "$work/source.log" "^hotkey shows \[⌘⇧\]"
xdotool key s
xdotool keyup Shift_L keyup Super_L
# S is code 1; Super and Shift are 0x100000 + 0x20000.
waitfor "$work/source.log" "^hotkey set 1 1179648"
echo "text fields on X11: all checks passed"
