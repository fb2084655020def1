#!/usr/bin/env bash
# Two 1920x1080 monitors side by side: one 3840x1080 X screen split into two
# RandR monitors (xrandr --setmonitor), which Qt reports as two screens, one of
# them primary. Every "primary screen" rule counts from that screen's own
# top-left corner:
#  - the right one primary: a widget saved at x = 2500 (on it) starts there and
#    stays there; the about picture and the one-page help open centred on it;
#  - the left one made primary while the program runs: within a rotation poll
#    the widget is brought onto it by the keep-on-screen rules;
#  - started again with the left one primary: the same rules place the widget
#    on it, and the about picture and the help open centred on it.
export E2E_SCREEN=3840x1080x24
source "$(dirname "$0")/harness.sh" "$1"

# One rotation poll (2.5 s) and the little it takes to move a window.
SETTLE=4

# monitors left|right : the two monitors, that one primary. They last as long
# as the server does not reset (the harness starts Xvfb with -noreset; one
# that resets when its last client leaves forgets them with xrandr's exit). A
# monitor's name cannot be set again while it exists (BadValue), so both are
# made anew; the left one is made of the screen's output, which hides that
# output's own monitor covering the whole screen.
monitors() {
    local left=LEFT right=RIGHT
    if [ "$1" = left ]; then left="*LEFT"; else right="*RIGHT"; fi
    xrandr --delmonitor LEFT >/dev/null 2>&1
    xrandr --delmonitor RIGHT >/dev/null 2>&1
    xrandr --setmonitor "$left" 1920/508x1080/286+0+0 "$(xrandr | awk '/ connected/ { print $1; exit }')" \
        >/dev/null || fail "cannot set the left monitor"
    xrandr --setmonitor "$right" 1920/508x1080/286+1920+0 none >/dev/null ||
        fail "cannot set the right monitor"
    wait_until 5 monitors_are "${1^^}" ||
        fail "the monitors are not as set: $(xrandr --listmonitors | tr '\n' ' ')"
}

monitors_are() { # NAME : two monitors, that one primary
    [ "$(xrandr --listmonitors | grep -c '^ [0-9]:')" = 2 ] &&
        xrandr --listmonitors | grep -q "^ [0-9]: \*$1 "
}

picture_seen() { # x y : is the middle of the picture (at zoom 25) not desktop?
    screenshot seen
    local px py
    read -r px py <<<"$(pic_point "$1" "$2" 25 285 285)"
    ! pixel_is "$(pixel seen "$px" "$py")" "$E2E_DESKTOP" 8
}

# about_centred_on left x : "About" from the menu over the widget at (x, 300);
# the about window comes up centred on the monitor starting at left:
# (left + 960 - 175, 540 - 337.5), the half pixel rounded down and right.
about_centred_on() {
    local left=$1 wx=$2 px py ax ay
    read -r px py <<<"$(pic_point "$wx" 300 25 285 285)"
    open_menu "$px" "$py"
    menu_pick down 1
    wait_until 5 about_window >/dev/null || fail "no about window came up"
    ABOUT=$(about_window)
    read -r ax ay <<<"$(window_pos "$ABOUT")"
    [ "$ax" = $((left + 785)) ] && { [ "$ay" = 202 ] || [ "$ay" = 203 ]; } ||
        fail "the about window is at ($ax, $ay), expected ($((left + 785)), 202.5) rounded"
    # Faded in all the way (a click during the fade-in would only hold it).
    wait_until 3 eval 'screenshot about &&
        pixel_is "$(pixel about $((ax + 175)) $((ay + 300)))" "${ABOUT_COLOUR:0:6}" 16' ||
        fail "the about picture is not on the screen at ($ax, $ay)"
    xdotool mousemove $((ax + 175)) $((ay + 300)) click 1
    wait_until 3 eval '! about_window >/dev/null' || fail "a click did not put the about picture away"
}

# help_centred_on left x : the one-page help from the menu over the widget at
# (x, 300); its 680x518 picture stands in the middle of the monitor starting
# at left, give or take the window manager's frame (placed from the window's
# size before its frame is known).
help_centred_on() {
    local left=$1 wx=$2 px py hx hy hw hh cx cy
    read -r px py <<<"$(pic_point "$wx" 300 25 285 285)"
    open_menu "$px" "$py"
    menu_pick down 5
    wait_until 5 help_window >/dev/null || fail "no help window came up"
    HELP=$(help_window)
    read -r hx hy <<<"$(window_pos "$HELP")"
    read -r hw hh <<<"$(window_size "$HELP")"
    [ "$hw $hh" = "680 518" ] || fail "the help window is ${hw}x$hh, expected 680x518"
    # The picture is in the program: nothing beside it holds the help picture,
    # yet the window shows the artwork, not a plain background.
    local colours
    wait_until 3 eval 'screenshot help && colours=$(convert "$E2E_TMP/help.png" -crop "680x518+$hx+$hy" +repage \
        -format %k info:) && [ "$colours" -gt 1000 ]' ||
        fail "the help window shows no picture (${colours:-no} colours)"
    cx=$((hx + 340 - left))
    cy=$((hy + 259))
    [ "$cx" -ge 955 ] && [ "$cx" -le 990 ] && [ "$cy" -ge 535 ] && [ "$cy" -le 580 ] ||
        fail "the help picture's middle is at ($((hx + 340)), $cy), expected about ($((left + 960)), 540)"
    xdotool mousemove $((hx + 340)) $((hy + 259)) click 1
    wait_until 5 eval '! help_window >/dev/null' || fail "a click did not put the help away"
}

# A pixel of the about picture where it is opaque.
ABOUT_COLOUR=$(file_pixel "$(dirname "$QUORVANE")/Resources/images/about.png" 175 300)
[ "${ABOUT_COLOUR:6:2}" = FF ] || fail "no opaque about picture at (175, 300): '$ABOUT_COLOUR'"

# --- the right monitor primary ----------------------------------------------------
monitors right
step "the right monitor primary: a widget saved at (2500, 300) starts there"
write_settings firstTimeRun=false gaugeSize=25 maximiseFormX=2500 maximiseFormY=300 enableSounds=0
start_quorvane
wait_for_widget
wait_until 5 window_at "$WID" 2500 300 || fail "the widget started at ($(window_pos "$WID")), expected (2500, 300)"
wait_until 5 picture_seen 2500 300 || fail "the picture is not on the screen at (2500, 300)"
sleep "$SETTLE"
window_at "$WID" 2500 300 || fail "after a rotation poll the widget is at ($(window_pos "$WID")), expected (2500, 300)"

step "the about picture opens centred on the right monitor"
about_centred_on 1920 2500
step "the one-page help opens centred on the right monitor"
help_centred_on 1920 2500

# --- the left monitor made primary ------------------------------------------------
step "the left monitor made primary: the widget is brought onto it (1770, 300)"
monitors left
wait_until "$SETTLE" window_at "$WID" 1770 300 ||
    fail "the widget is at ($(window_pos "$WID")), expected (1770, 300) on the new primary"
alive "$QPID" || fail "the program ended"

step "started again with the left monitor primary: saved at 2500, placed at (1770, 300)"
stop_quorvane
write_settings firstTimeRun=false gaugeSize=25 maximiseFormX=2500 maximiseFormY=300 enableSounds=0
start_quorvane
wait_for_widget
wait_until 5 window_at "$WID" 1770 300 || fail "the widget started at ($(window_pos "$WID")), expected (1770, 300)"
step "the about picture opens centred on the left monitor"
about_centred_on 0 1770
step "the one-page help opens centred on the left monitor"
help_centred_on 0 1770

alive "$QPID" || fail "the program ended"
pass
