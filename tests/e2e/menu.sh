#!/usr/bin/env bash
# The right-click menu of the real program, chosen with the keyboard:
#  - a right click on the picture opens the menu at the pointer, also on a
#    locked widget;
#  - "Lock Widget" writes preventDragging=1 and a drag no longer moves the
#    widget; choosing it again unlocks;
#  - "Switch off my functions" and "Turn all functions ON" write gaugeFunctions;
#  - "Hide Widget" makes the picture vanish and writes widgetHidden=1; a second
#    process started as "quorvane unhide" brings it back within one watcher
#    period of that process ending, and the request leaves the file; an
#    "unhide=True" written by hand is no request and stays;
#  - F5 over the widget and "Reload Widget (F5)" reload in place: same process,
#    a new widget window (only one), settings read again from the file, and a
#    hide in progress cancelled;
#  - a link answered No opens nothing, answered Yes opens its address through
#    the desktop's opener (xdg-open);
#  - "Close Widget" ends the process and leaves the position in the file.
source "$(dirname "$0")/harness.sh" "$1"

# A stand-in for the desktop's opener, first on PATH: records what it was given.
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/opened"
EOF
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
opens() { [ -f "$E2E_TMP/opened" ] && wc -l <"$E2E_TMP/opened" || echo 0; }

# ini_set key value : an edit by hand while the program runs.
ini_set() {
    sed -i "s/^$1=.*/$1=$2/I" "$(settings_file)"
    ini_is "$1" "$2" || fail "cannot edit $1 in the settings file"
}

picture_seen() { # is the middle of the picture (at zoom 100) not desktop?
    screenshot seen
    local wx wy px py
    read -r wx wy <<<"$(window_pos "$WID")"
    read -r px py <<<"$(pic_point "$wx" "$wy" "${1:-100}" 285 285)"
    ! pixel_is "$(pixel seen "$px" "$py")" "$E2E_DESKTOP" 8
}

picture_width() {
    screenshot width
    local w
    read -r _ _ w _ <<<"$(picture_box width)" || return 1
    echo "$w"
}

write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=40 maximiseFormY=30 enableSounds=0 \
    hidingTime=0
start_quorvane
MAIN=$QPID
wait_for_widget
wait_until 5 window_at "$WID" 40 30 || fail "the widget did not start at (40, 30)"
read -r PX PY <<<"$(pic_point 40 30 100 285 285)"

# --- open ---------------------------------------------------------------------
step "a right click on the picture opens the menu at the pointer"
open_menu "$PX" "$PY"
read -r mx my <<<"$(window_pos "$MENU")"
[ $((mx - PX)) -ge -3 ] && [ $((mx - PX)) -le 3 ] && [ $((my - PY)) -ge -3 ] && [ $((my - PY)) -le 3 ] ||
    fail "the menu opened at ($mx, $my), the pointer is at ($PX, $PY)"
xdotool key Escape
wait_until 5 menu_gone || fail "Escape did not close the menu"

# --- lock -----------------------------------------------------------------------
step "\"Lock Widget\" writes preventDragging=1 and the widget no longer moves"
open_menu "$PX" "$PY"
menu_pick up "$MENU_LOCK"
wait_until 5 ini_is preventDragging 1 || fail "preventDragging is '$(ini_raw preventDragging)', expected 1"
drag "$PX" "$PY" $((PX + 150)) $((PY + 90))
sleep 0.5
window_at "$WID" 40 30 || fail "the locked widget moved to ($(window_pos "$WID"))"

step "a right click on the locked widget opens the menu; \"Lock Widget\" again unlocks it"
open_menu "$PX" "$PY"
menu_pick up "$MENU_LOCK"
wait_until 5 ini_is preventDragging 0 || fail "preventDragging is '$(ini_raw preventDragging)', expected 0"
drag "$PX" "$PY" $((PX + 150)) $((PY + 90))
wait_until 5 window_at "$WID" 190 120 || fail "the unlocked widget is at ($(window_pos "$WID")), expected (190, 120)"
read -r PX PY <<<"$(pic_point 190 120 100 285 285)"

# --- functions switch ------------------------------------------------------------
step "\"Switch off my functions\" writes gaugeFunctions=0, \"Turn all functions ON\" writes 1"
open_menu "$PX" "$PY"
menu_pick up "$MENU_SWITCH_OFF"
wait_until 5 ini_is gaugeFunctions 0 || fail "gaugeFunctions is '$(ini_raw gaugeFunctions)', expected 0"
open_menu "$PX" "$PY"
menu_pick up "$MENU_FUNCTIONS_ON"
wait_until 5 ini_is gaugeFunctions 1 || fail "gaugeFunctions is '$(ini_raw gaugeFunctions)', expected 1"

# --- hide and unhide --------------------------------------------------------------
step "\"Hide Widget\" hides the picture and writes widgetHidden=1"
open_menu "$PX" "$PY"
menu_pick up "$MENU_HIDE"
wait_until 5 ini_is widgetHidden 1 || fail "widgetHidden is '$(ini_raw widgetHidden)', expected 1"
wait_until 5 not picture_seen || fail "the picture is still on the screen"

step "an unhide value other than 'true' written by hand is no request: the widget stays hidden"
printf 'unhide=True\n' >>"$(settings_file)"
# Longer than one period of the watcher (6 s).
sleep 7
picture_seen && fail "'unhide=True' brought the widget back"
ini_is unhide True || fail "'unhide=True' was taken from the file (now '$(ini_raw unhide)')"

step "'quorvane unhide' from a second process brings it back and the request leaves the file"
start_quorvane unhide
SECOND=$QPID
QPID=$MAIN
wait_until 20 not alive "$SECOND" || fail "'quorvane unhide' is still running after 20 s"
wait "$SECOND" || fail "'quorvane unhide' failed"
ended=$(now_ms)
# The watcher reads the file every 6 s; one more second to draw.
wait_until 7 picture_seen || fail "the picture did not come back within 7 s of the unhide process ending"
step "  seen again $(($(now_ms) - ended)) ms after the unhide process ended"
wait_until 2 not ini_has unhide || fail "the unhide request is still in the file ('$(ini_raw unhide)')"
ini_is widgetHidden 1 || fail "widgetHidden changed to '$(ini_raw widgetHidden)' before the hide's time was up"
alive "$MAIN" || fail "the running widget ended"

# --- reload -------------------------------------------------------------------------
new_widget_window() { # old window id
    local w
    w=$(widget_window) && [ "$w" != "$1" ]
}

reloaded() { # old window id, expected gaugeSize
    wait_until 10 new_widget_window "$1" || fail "the widget window was not made anew"
    alive "$MAIN" || fail "the process ended instead of reloading"
    WID=$(widget_window)
    # The window manager may still be letting the old window go or framing
    # the new one when the new one is first seen: the count settles.
    wait_until 5 eval '[ "$(widget_count)" = 1 ]' || fail "$(widget_count) widget windows after the reload"
    wait_until 5 window_at "$WID" 190 120 || fail "the reloaded widget is at ($(window_pos "$WID")), expected (190, 120)"
    local want=$((562 * $2 / 100))
    wait_until 5 eval 'w=$(picture_width) && [ $((w - want)) -le 3 ] && [ $((want - w)) -le 3 ]' ||
        fail "after the reload the picture is $(picture_width) px wide, expected about $want (gaugeSize $2 from the file)"
}

step "F5 over a hidden widget reloads it in place, shown, with the settings from the file"
ini_set gaugeSize 50
xdotool mousemove "$PX" "$PY" click 1 # the widget takes the keyboard focus
wait_until 5 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ]' ||
    fail "a click on the picture does not give the widget the keyboard focus"
sleep 0.6 # not a double-click with the right click that follows
open_menu "$PX" "$PY"
menu_pick up "$MENU_HIDE"
wait_until 5 not picture_seen || fail "the picture is still on the screen after Hide"
wait_until 5 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ]' ||
    fail "the widget lost the keyboard focus to the menu"
old=$WID
xdotool key F5
reloaded "$old" 50
read -r PX PY <<<"$(pic_point 190 120 50 285 285)"

step "\"Reload Widget (F5)\" reloads it in place with the settings from the file"
ini_set gaugeSize 100
old=$WID
open_menu "$PX" "$PY"
menu_pick up "$MENU_RELOAD"
reloaded "$old" 100
read -r PX PY <<<"$(pic_point 190 120 100 285 285)"

# --- about ------------------------------------------------------------------------
step "\"About Quorvane Cairo widget\" fades the about picture in, centred on the screen; a click fades it out"
about_picture="$(dirname "$QUORVANE")/Resources/images/about.png"
[ -f "$about_picture" ] || fail "no about picture at $about_picture"
# A pixel of the picture where it is opaque, as it must look at full opacity.
want=$(file_pixel "$about_picture" 175 300)
[ "${want:6:2}" = FF ] || fail "the about picture is not opaque at (175, 300): $want"
# The fade-in's last step sets full opacity without a repaint, so the last
# frame drawn may be the one at 0.95 over what is below: either is faded in.
# What is below that pixel before the window comes up at (465, 175):
screenshot under
under=$(pixel under $((465 + 175)) $((175 + 300)))
at95=""
for i in 0 2 4; do
    at95+=$(printf '%02X' $(((16#${want:i:2} * 95 + 16#${under:i:2} * 5 + 50) / 100)))
done
open_menu "$PX" "$PY"
menu_pick down 1
wait_until 5 about_window >/dev/null || fail "no about window came up"
ABOUT=$(about_window)
# 350x675 on a 1280x1024 screen: (640 - 175, 512 - 337.5), the half pixel rounded.
read -r ax ay <<<"$(window_pos "$ABOUT")"
[ "$ax" = 465 ] && { [ "$ay" = 174 ] || [ "$ay" = 175 ]; } ||
    fail "the about window is at ($ax, $ay), expected (465, 174.5) rounded"
faded_in() {
    local p
    screenshot about
    p=$(pixel about $((ax + 175)) $((ay + 300)))
    pixel_is "$p" "${want:0:6}" 3 || pixel_is "$p" "$at95" 3
}
wait_until 3 faded_in ||
    fail "the about picture did not fade in (pixel $(pixel about $((ax + 175)) $((ay + 300))), expected ${want:0:6} or $at95)"
xdotool mousemove $((ax + 175)) $((ay + 300)) click 1
wait_until 3 eval '! about_window >/dev/null' || fail "a click did not fade the about picture away"
[ "$(widget_count)" = 1 ] || fail "$(widget_count) widget windows after the about picture went"

# --- links ----------------------------------------------------------------------------
step "\"Donate a coffee with KoFi\" answered No opens nothing"
open_menu "$PX" "$PY"
menu_pick down "$MENU_COFFEE"
wait_for_box
xdotool key n
wait_until 5 eval '! xwininfo -id "$BOX" 2>/dev/null | grep -q IsViewable' || fail "the box stayed open after No"
sleep 0.5
[ "$(opens)" = 0 ] || fail "No opened '$(cat "$E2E_TMP/opened")'"

step "answered Yes it opens the page through xdg-open"
open_menu "$PX" "$PY"
menu_pick down "$MENU_COFFEE"
wait_for_box
xdotool key y
wait_until 5 eval '[ "$(opens)" -ge 1 ]' || fail "Yes opened nothing through xdg-open"
case $(head -n1 "$E2E_TMP/opened") in
https://*) ;;
*) fail "xdg-open was given '$(head -n1 "$E2E_TMP/opened")', expected a web address" ;;
esac

# --- close ------------------------------------------------------------------------------
step "\"Close Widget\" ends the process and leaves the position in the file"
open_menu "$PX" "$PY"
# Edited by hand after the right click, whose release writes the position
# too: only the quit can put it back.
ini_set maximiseFormX 1
ini_set maximiseFormY 2
menu_pick up "$MENU_QUIT"
wait_until 10 not alive "$MAIN" || fail "the program is still running after Close Widget"
wait "$MAIN"
rc=$?
QPID=
[ "$rc" = 0 ] || fail "the program ended with status $rc"
[ "$(ini_raw maximiseFormX)" = " 190" ] && [ "$(ini_raw maximiseFormY)" = " 120" ] ||
    fail "the file holds ('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)'), expected (' 190', ' 120')"
[ "$(widget_count)" = 0 ] || fail "a widget window is still on the screen"

pass
