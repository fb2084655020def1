#!/usr/bin/env bash
# What the user sees of the widget window and where clicks go, with picom and
# then after picom has stopped:
#  - the picture is on the screen where the window and zoom put it, and every
#    other pixel of the 1200x1200 window shows what is below it (the desktop
#    colour, or another window), never a black or grey box;
#  - a click on a transparent pixel reaches the window below; a click on the
#    picture does not.
source "$(dirname "$0")/harness.sh" "$1"

GREEN=20C020 # a window under the transparent part of the widget
RED=C02020   # a window hidden under the picture

start_target() { # x y w h colour log
    spawn "target-$6" "$E2E_HELPERS/e2e_clickwin" "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/$6.log"
    wait_until 5 grep -qx mapped "$E2E_TMP/$6.log" 2>/dev/null || fail "the click target $6 did not map"
}
presses() { grep -c '^press 1 ' "$E2E_TMP/$1.log"; }

start_target 750 150 200 200 "$GREEN" green
start_target 250 260 100 100 "$RED" red

write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=0 maximiseFormY=0 windowLevel=2
start_quorvane
wait_for_widget
wait_until 5 window_at "$WID" 0 0 || fail "the widget is at ($(window_pos "$WID")), expected (0, 0)"

# Areas of the window with nothing below them but the desktop: right of the
# picture under the green window, and below the picture.
right_area=(600 400 600 624)
below_area=(0 620 600 404)
all_desktop() { # screenshot x y w h
    local n
    n=$(count_pixels "$1" "$E2E_DESKTOP" "$2" "$3" "$4" "$5")
    [ "$n" = "$(($4 * $5))" ]
}

check_screen() { # label
    local label=$1 x y w h
    screenshot "$label"
    read -r x y w h <<<"$(picture_box "$label" 0 0 700 1024)" || fail "$label: nothing but desktop on the screen"
    # The artwork fills its 570x570 box but for a few pixels of margin.
    [ "$x" -ge 15 ] && [ "$x" -le 25 ] && [ "$y" -ge 27 ] && [ "$y" -le 37 ] &&
        [ "$w" -ge 550 ] && [ "$w" -le 570 ] && [ "$h" -ge 550 ] && [ "$h" -le 570 ] ||
        fail "$label: the picture is drawn at ($x, $y) ${w}x$h, expected about (19, 31) 562x562"
    all_desktop "$label" "${right_area[@]}" ||
        fail "$label: the transparent part right of the picture does not show the desktop"
    all_desktop "$label" "${below_area[@]}" ||
        fail "$label: the transparent part below the picture does not show the desktop"
    pixel_is "$(pixel "$label" 850 250)" "$GREEN" 0 ||
        fail "$label: the window under the transparent part is not seen (pixel $(pixel "$label" 850 250))"
    pixel_is "$(pixel "$label" 300 310)" "$RED" 40 &&
        fail "$label: the window under the picture shows through it"
    pixel_is "$(pixel "$label" 300 310)" "$E2E_DESKTOP" 8 &&
        fail "$label: the middle of the picture shows the desktop"
    return 0
}

check_clicks() { # label
    local label=$1 green_before red_before
    green_before=$(presses green)
    red_before=$(presses red)
    xdotool mousemove 850 250 click 1
    wait_until 5 eval '[ "$(presses green)" -gt "$green_before" ]' ||
        fail "$label: a click on a transparent pixel of the widget did not reach the window below"
    xdotool mousemove 300 310 click 1
    # A second click through: once it has arrived the one on the picture has
    # been handled too.
    xdotool mousemove 860 260 click 1
    wait_until 5 eval '[ "$(presses green)" -gt "$((green_before + 1))" ]' ||
        fail "$label: the second click through did not arrive"
    sleep 0.2
    [ "$(presses red)" = "$red_before" ] ||
        fail "$label: a click on the picture went through to the window below"
}

step "with picom: the picture over the desktop, the rest of the window see-through"
check_screen composited
step "with picom: clicks on transparent pixels go through, clicks on the picture do not"
check_clicks composited

step "picom stops: still no box around the picture"
stop_compositor
wait_until 10 eval 'screenshot plain && all_desktop plain "${right_area[@]}" && all_desktop plain "${below_area[@]}"' ||
    fail "without a compositor the transparent part of the window is not the desktop (pixel at 900,900: $(pixel plain 900 900))"
check_screen plain
step "without a compositor: clicks on transparent pixels go through, clicks on the picture do not"
check_clicks plain

alive "$QPID" || fail "the program ended"
pass
