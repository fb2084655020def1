#!/usr/bin/env bash
# The preferences window on the real program:
#  - the first start opens it; its Close button (Alt+C) puts it away;
#  - "Widget Preferences" in the widget's menu opens it again, on the page
#    it showed last (the Sounds page makes the window short);
#  - while it shows, a drag of the widget stores no position;
#  - Save (Alt+S) writes the settings and the autostart entry, which names
#    this program.
source "$(dirname "$0")/harness.sh" "$1"

prefs_window() { xdotool search --onlyvisible --name '^Quorvane Preferences$' 2>/dev/null | head -n1; }
prefs_shown() { [ -n "$(prefs_window)" ]; }
autostart_file() { echo "$XDG_CONFIG_HOME/autostart/QuorvaneWidget.desktop"; }

step "the first start opens the preferences"
write_settings maximiseFormX=40 maximiseFormY=40 gaugeSize=50 lastSelectedTab=sounds
start_quorvane
wait_for_widget
wait_until 10 prefs_shown || fail "no \"Quorvane Preferences\" window after the first start"
PREFS=$(prefs_window)
ini_is firstTimeRun false || fail "firstTimeRun is '$(ini_raw firstTimeRun)'"

step "it opens on the page it showed last: Sounds, the short one"
# Page height 1965 twips + 1860 for the tab strip and the buttons, at 15
# twips a pixel.
read -r _ height <<<"$(window_size "$PREFS")"
[ "$height" -ge 253 ] && [ "$height" -le 257 ] || fail "the window is $height px high, expected 255 (Sounds)"
ini_is lastSelectedTab sounds || fail "lastSelectedTab is '$(ini_raw lastSelectedTab)'"

step "Close (Alt+C) puts it away"
xdotool windowactivate --sync "$PREFS" 2>/dev/null || xdotool windowfocus "$PREFS"
xdotool key alt+c
wait_until 5 not prefs_shown || fail "the preferences are still showing after Alt+C"

step "the widget's menu opens it again"
read -r px py <<<"$(pic_point 40 40 50 285 285)"
open_menu "$px" "$py"
menu_pick down 2
wait_until 10 prefs_shown || fail "\"Widget Preferences\" opened no window"
PREFS=$(prefs_window)

step "while it shows, a drag of the widget stores no position"
drag "$px" "$py" "$((px + 120))" "$((py + 80))"
wait_until 5 window_at "$WID" 160 120 || fail "the drag left the widget at ($(window_pos "$WID"))"
sleep 0.5
[ "$(ini_raw maximiseFormX)" = 40 ] && [ "$(ini_raw maximiseFormY)" = 40 ] ||
    fail "the drop was stored: ('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)')"

step "Save (Alt+S) writes the settings and the autostart entry"
[ -e "$(autostart_file)" ] && fail "an autostart entry exists before Save"
xdotool windowactivate --sync "$PREFS" 2>/dev/null || xdotool windowfocus "$PREFS"
xdotool key alt+s
wait_until 5 test -f "$(autostart_file)" || fail "Save wrote no autostart entry"
grep -qx "Exec=\"$QUORVANE\"" "$(autostart_file)" ||
    fail "the entry does not start this program: $(grep Exec "$(autostart_file)")"
grep -q '^Hidden=true' "$(autostart_file)" && fail "the entry is hidden although startup is on"
# The keys follow the entry; defaultEditor is among the last, after those below.
wait_until 5 ini_has defaultEditor || fail "Save did not write its keys"
for key in opacity gaugeSize startup windowLevel hidingTime; do
    ini_has "$key" || fail "Save did not write $key"
done
ini_is opacity 100 || fail "opacity is '$(ini_raw opacity)'"
prefs_shown || fail "Save closed the window"

pass
