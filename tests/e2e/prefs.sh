#!/usr/bin/env bash
# The preferences window on the real program:
#  - the first start opens it; its Close button (Alt+C) puts it away;
#  - "Widget Preferences" in the widget's menu opens it again, on the page
#    it showed last (the Sounds page makes the window short);
#  - while it shows, a drag of the widget stores no position;
#  - Save (Alt+S) writes the settings and the autostart entry, which names
#    this program;
#  - dragging the opacity slider makes the widget translucent on screen at
#    once, and Save stores the new opacity;
#  - unticking "Run this widget at Windows Startup *" and saving keeps the
#    entry but hides it from the desktop's autostart.
source "$(dirname "$0")/harness.sh" "$1"

autostart_file() { echo "$XDG_CONFIG_HOME/autostart/QuorvaneWidget.desktop"; }

# prefs_click x y : a click at a point of the window's client area.
prefs_click() {
    local wx wy
    read -r wx wy <<<"$(window_pos "$PREFS")"
    xdotool mousemove "$((wx + $1))" "$((wy + $2))" click 1
}

# show_tab left width : a click on the tab button standing at those twips
# (the strip is laid out in twips, 15 to a pixel here).
show_tab() { prefs_click "$((($1 + $2 / 2) / 15))" 30; }

# region_box name colour x y w h [fuzz] : "x y w h" (screen) of the pixels of
# about that colour (within fuzz, default 12 %) inside a region of a
# screenshot; status 1 when there are none.
region_box() {
    convert "$E2E_TMP/$1.png" -crop "${5}x${6}+${3}+${4}" +repage -fuzz "${7:-12}%" \
        -fill black +opaque "#$2" -format '%@' info: 2>/dev/null |
        awk -F'[x+]' -v ox="$3" -v oy="$4" '$1 > 0 && $2 > 0 { print ox + $3, oy + $4, $1, $2; ok = 1 }
                                             END { exit !ok }'
}

# blend picture desktop alpha : the colour of a picture pixel drawn with that
# opacity (percent) over the desktop.
blend() {
    local i out=""
    for i in 0 2 4; do
        out+=$(printf '%02X' $(((16#${1:i:2} * $3 + 16#${2:i:2} * (100 - $3) + 50) / 100)))
    done
    echo "$out"
}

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

step "dragging the opacity slider makes the widget translucent at once"
read -r cx cy <<<"$(pic_point 160 120 50 285 285)"
screenshot opaque
opaque=$(pixel opaque "$cx" "$cy")
show_tab 6615 975
sleep 0.5
screenshot windowpage
read -r wx wy ww wh <<<"$(window_pos "$PREFS") $(window_size "$PREFS")"
# The slider's groove is the one run of the highlight colour on the page,
# filled up to the handle, which stands at 100 % just right of it.
read -r gx gy gw gh <<<"$(region_box windowpage 38A1E3 "$wx" "$((wy + 80))" "$ww" "$((wh - 80))")" ||
    fail "no opacity slider on the Window page"
drag "$((gx + gw + 6))" "$((gy + gh / 2))" "$((gx + gw * 45 / 100))" "$((gy + gh / 2))"
sleep 0.5
ini_is opacity 100 || fail "the slider wrote opacity '$(ini_raw opacity)' before Save"
xdotool windowactivate --sync "$PREFS" 2>/dev/null || xdotool windowfocus "$PREFS"
xdotool key alt+s
wait_until 5 not ini_is opacity 100 || fail "Save did not store the new opacity"
opacity=$(ini_get opacity)
[ "$opacity" -ge 40 ] && [ "$opacity" -le 70 ] || fail "the slider was dragged to about half, opacity is $opacity"
screenshot translucent
seen=$(pixel translucent "$cx" "$cy")
expected=$(blend "$opaque" "$E2E_DESKTOP" "$opacity")
pixel_is "$seen" "$expected" 8 ||
    fail "at opacity $opacity the picture shows $seen at ($cx, $cy), expected $expected ($opaque over $E2E_DESKTOP)"

step "unticking the autostart box and saving hides the entry"
show_tab 240 930
sleep 0.5
screenshot generalpage
# The box of the first row, "Run this widget at Windows Startup *".
read -r bx by bw bh <<<"$(region_box generalpage FFFFFF "$((wx + 20))" "$((wy + 85))" "$((ww - 40))" 40 1)" ||
    fail "no check box in the General page's first row"
xdotool mousemove "$((bx + bw / 2))" "$((by + bh / 2))" click 1
xdotool windowactivate --sync "$PREFS" 2>/dev/null || xdotool windowfocus "$PREFS"
xdotool key alt+s
wait_until 5 grep -q '^Hidden=true' "$(autostart_file)" || fail "the entry is not hidden after unticking and Save"
grep -qx "Exec=\"$QUORVANE\"" "$(autostart_file)" || fail "the hidden entry lost its Exec line"
ini_is startup 0 || fail "startup is '$(ini_raw startup)'"

pass
