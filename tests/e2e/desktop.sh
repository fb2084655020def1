#!/usr/bin/env bash
# The widget under the window manager named by E2E_WM (openbox, xfwm4,
# mutter, kwin), on a 1920x1080 screen:
#  - it opens where it was saved, (300, 200), however large the screen;
#  - it never asks for the user's attention, and keeps its window level;
#  - a click on a transparent pixel reaches the window below;
#  - a drag by (200, 300) puts it at (500, 500), and the file says so;
#  - moved from outside (xdotool windowmove), a click on it stores where it
#    really is, and a drag starts from there;
#  - "Close Widget" ends it and leaves the position in the file.
E2E_SCREEN=${E2E_SCREEN:-1920x1080x24}
source "$(dirname "$0")/harness.sh" "$1"

gauge=50
start_target() { # x y w h colour log
    spawn "target-$6" "$E2E_HELPERS/e2e_clickwin" "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/$6.log"
    wait_until 10 grep -qx mapped "$E2E_TMP/$6.log" 2>/dev/null || fail "the click target $6 did not map"
}
presses() { grep -c '^press 1 ' "$E2E_TMP/$1.log"; }
more_presses_than() { [ "$(presses "$1")" -gt "$2" ]; }
file_holds() { [ "$(ini_raw maximiseFormX)" = " $1" ] && [ "$(ini_raw maximiseFormY)" = " $2" ]; }
stored() { echo "('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)')"; }
# Close Widget must write the position itself: spoil it first.
spoil_position() { sed -i 's/^maximiseFormX=.*/maximiseFormX=1/' "$(settings_file)"; }

# Beside the round picture, inside its square box: transparent.
read -r cx cy <<<"$(pic_point 300 200 "$gauge" 8 8)"
start_target "$((cx - 3))" "$((cy - 3))" 7 7 20C020 corner

write_settings firstTimeRun=false gaugeSize=$gauge maximiseFormX=300 maximiseFormY=200 windowLevel=2
start_quorvane
wait_for_widget 30
MAIN=$QPID

step "opens at its saved place"
wait_until 5 window_at "$WID" 300 200 || fail "the widget is at ($(window_pos "$WID")), expected (300, 200)"

step "asks for no attention and stays above other windows"
sleep 1
has_state "$WID" _NET_WM_STATE_DEMANDS_ATTENTION && fail "the widget demands attention: $(window_states "$WID" | tr '\n' ' ')"
wait_until 5 has_state "$WID" _NET_WM_STATE_ABOVE || fail "windowLevel=2 but states are: $(window_states "$WID" | tr '\n' ' ')"

step "a click beside the picture reaches the window below"
before=$(presses corner)
xdotool mousemove "$cx" "$cy" click 1
wait_until 5 more_presses_than corner "$before" || fail "the click at ($cx, $cy) did not reach the window below"

step "a drag by (200, 300) puts it at (500, 500)"
read -r px py <<<"$(pic_point 300 200 "$gauge" 285 285)"
drag "$px" "$py" "$((px + 200))" "$((py + 300))"
wait_until 5 window_at "$WID" 500 500 || fail "after the drag the widget is at ($(window_pos "$WID"))"
wait_until 5 file_holds 500 500 || fail "after the drag the file holds $(stored)"

step "moved from outside, a click stores where it really is, and a drag starts there"
xdotool windowmove "$WID" 700 400
wait_until 5 window_at "$WID" 700 400 || fail "windowmove left the widget at ($(window_pos "$WID"))"
read -r px py <<<"$(pic_point 700 400 "$gauge" 285 285)"
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool click 1
wait_until 5 file_holds 700 400 || fail "after a click the file holds $(stored), the window is at (700, 400)"
drag "$px" "$py" "$((px + 50))" "$((py + 50))"
wait_until 5 window_at "$WID" 750 450 || fail "a drag by (50, 50) from (700, 400) left the widget at ($(window_pos "$WID"))"
wait_until 5 file_holds 750 450 || fail "after the drag the file holds $(stored)"

step "\"Close Widget\" ends it and leaves the position"
read -r px py <<<"$(pic_point 750 450 "$gauge" 285 285)"
open_menu "$px" "$py"
spoil_position
menu_pick up "$MENU_QUIT"
wait_until 10 not alive "$MAIN" || fail "the program is still running after Close Widget"
wait "$MAIN"
rc=$?
QPID=
[ "$rc" = 0 ] || fail "the program ended with status $rc"
file_holds 750 450 || fail "after Close Widget the file holds $(stored)"

pass
