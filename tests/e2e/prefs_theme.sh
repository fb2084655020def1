#!/usr/bin/env bash
# The preferences window's shades and help balloons on the real program:
#  - it opens in the shade skinTheme names (light here);
#  - "Theme Colours" > "High Contrast Theme Enable" in the window's own
#    right-click menu turns it the classic grey on screen and writes
#    skinTheme=dark; "Light Theme Enable" turns it back and writes light;
#  - resting the mouse on the General page brings up its help balloon, which
#    goes by itself a few seconds later (7.5 s) while the mouse stays.
source "$(dirname "$0")/harness.sh" "$1"

DARK=D4D0C7
LIGHT=F0F0F0

balloon_window() { xdotool search --onlyvisible --name '^Quorvane help balloon$' 2>/dev/null | head -n1; }
balloon_shown() { [ -n "$(balloon_window)" ]; }

# The window's bare background just inside its bottom-left corner (below the
# Help button, left of everything else), as the screen shows it.
background() {
    local wx wy ww wh
    read -r wx wy <<<"$(window_pos "$PREFS")"
    read -r ww wh <<<"$(window_size "$PREFS")"
    screenshot "$1"
    pixel "$1" "$((wx + 4))" "$((wy + wh - 4))"
}
shows() { pixel_is "$(background "shade-$1")" "$1" 3; }

# theme_pick n : the window's menu at its bare background, then "Theme
# Colours" (the fourth item from the top) and its n-th item.
theme_pick() {
    local wx wy wh
    read -r wx wy <<<"$(window_pos "$PREFS")"
    read -r _ wh <<<"$(window_size "$PREFS")"
    open_menu "$((wx + 6))" "$((wy + wh - 6))"
    local i
    for i in 1 2 3 4; do
        xdotool key Down
        sleep 0.05
    done
    xdotool key Right
    sleep 0.2
    for i in $(seq "$(($1 - 1))"); do
        xdotool key Down
        sleep 0.05
    done
    xdotool key Return
    wait_until 5 menu_gone || fail "the menu is still open after choosing a theme"
}

step "the first start opens the preferences in the light shade"
write_settings maximiseFormX=1000 maximiseFormY=40 gaugeSize=30 lastSelectedTab=general \
    skinTheme=light enableTooltips=1 enableBalloonTooltips=1 formXPos=1500 formYPos=1500
start_quorvane
wait_for_widget
wait_until 10 prefs_shown || fail "no \"Quorvane Preferences\" window after the first start"
PREFS=$(prefs_window)
wait_until 5 shows "$LIGHT" || fail "the window shows $(background light) in the light shade"

step "Theme Colours > High Contrast Theme Enable: the classic grey, skinTheme=dark"
theme_pick 2
wait_until 5 shows "$DARK" || fail "after choosing dark the window shows $(background dark)"
wait_until 5 ini_is skinTheme dark || fail "skinTheme is '$(ini_raw skinTheme)' after choosing dark"

step "Theme Colours > Light Theme Enable: near-white again, skinTheme=light"
theme_pick 1
wait_until 5 shows "$LIGHT" || fail "after choosing light the window shows $(background light2)"
wait_until 5 ini_is skinTheme light || fail "skinTheme is '$(ini_raw skinTheme)' after choosing light"

step "resting on the General page brings up its help balloon"
read -r wx wy <<<"$(window_pos "$PREFS")"
# The page's empty lower part: 4000 twips from the left, 1150 + 3000 down
# (15 twips a pixel).
xdotool mousemove "$((wx + 4000 / 15))" "$((wy + 4150 / 15))"
sleep 0.1
xdotool mousemove_relative 3 2
wait_until 5 balloon_shown || fail "no help balloon over the General page"
BALLOON=$(balloon_window)
read -r bx by <<<"$(window_pos "$BALLOON")"
read -r bw bh <<<"$(window_size "$BALLOON")"
[ "$bw" -gt 100 ] && [ "$bh" -gt 30 ] || fail "the balloon is only ${bw}x${bh}"
screenshot balloon
# Its body in the tooltip colour, not the window's.
inside=$(pixel balloon "$((bx + bw / 2))" "$((by + bh - 6))")
pixel_is "$inside" "$LIGHT" 3 && fail "the balloon shows the window's colour ($inside)"

step "it stays a while with the mouse still, then goes by itself"
sleep 2
balloon_shown || fail "the balloon went within 2 s"
wait_until 15 not balloon_shown || fail "the balloon is still there after 15 s"

pass
