#!/usr/bin/env bash
# What the user sees of the widget window and where clicks go, with picom and
# then after picom has stopped (or, with E2E_NO_COMPOSITOR=1, without picom
# and then after it has started):
#  - the picture is on the screen where the window and zoom put it, and every
#    other pixel of the window and around it shows what is below it (the desktop
#    colour, or another window), never a black or grey box;
#  - a click on a transparent pixel reaches the window below; a click on the
#    picture does not;
#  - after Ctrl+wheel has made the picture smaller, what it uncovered shows
#    and takes clicks;
#  - the about picture (About in the menu) shows what is below it wherever the
#    picture is clear, with picom and without; without picom it is drawn
#    solid inside its shape, so no black shows, and clicks on its clear margin
#    reach the window below.
source "$(dirname "$0")/harness.sh" "$1"

GREEN=20C020 # a window under the transparent part of the widget
RED=C02020   # a window hidden under the picture at both sizes
BLUE=2020C0  # a window under the picture until it is made smaller

start_target() { # x y w h colour log
    spawn "target-$6" "$E2E_HELPERS/e2e_clickwin" "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/$6.log"
    wait_until 5 grep -qx mapped "$E2E_TMP/$6.log" 2>/dev/null || fail "the click target $6 did not map"
}
presses() { grep -c '^press 1 ' "$E2E_TMP/$1.log"; }
more_presses_than() { [ "$(presses "$1")" -gt "$2" ]; }

start_target 750 150 200 200 "$GREEN" green
start_target 200 200 60 60 "$RED" red
start_target 480 280 40 40 "$BLUE" blue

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

check_screen() { # label gaugeSize blue-seen
    local label=$1 g=$2 x y w h
    screenshot "$label"
    read -r x y w h <<<"$(picture_box "$label" 0 0 700 1024)" || fail "$label: nothing but desktop on the screen"
    # The artwork fills its 570x570 box from (15, 27) but for a few pixels of margin.
    local x0=$((15 * g / 100)) y0=$((27 * g / 100)) size=$((570 * g / 100))
    if [ "$3" = yes ]; then
        # The uncovered blue window is inside the crop: measure the height only.
        w=$h
    fi
    [ "$x" -ge "$x0" ] && [ "$x" -le $((x0 + 10)) ] && [ "$y" -ge "$y0" ] && [ "$y" -le $((y0 + 10)) ] &&
        [ "$w" -ge $((size - 20)) ] && [ "$w" -le "$size" ] && [ "$h" -ge $((size - 20)) ] && [ "$h" -le "$size" ] ||
        fail "$label: the picture is drawn at ($x, $y) ${w}x$h, expected about ($x0, $y0) ${size}x$size"
    all_desktop "$label" "${right_area[@]}" ||
        fail "$label: the transparent part right of the picture does not show the desktop"
    all_desktop "$label" "${below_area[@]}" ||
        fail "$label: the transparent part below the picture does not show the desktop"
    pixel_is "$(pixel "$label" 850 250)" "$GREEN" 0 ||
        fail "$label: the window under the transparent part is not seen (pixel $(pixel "$label" 850 250))"
    pixel_is "$(pixel "$label" 230 230)" "$RED" 40 &&
        fail "$label: the window under the picture shows through it"
    pixel_is "$(pixel "$label" 230 230)" "$E2E_DESKTOP" 8 &&
        fail "$label: the middle of the picture shows the desktop"
    if [ "$3" = yes ]; then
        pixel_is "$(pixel "$label" 500 300)" "$BLUE" 0 ||
            fail "$label: the window the smaller picture uncovered is not seen (pixel $(pixel "$label" 500 300))"
    else
        pixel_is "$(pixel "$label" 500 300)" "$BLUE" 40 && fail "$label: the window under the picture shows through it"
    fi
    return 0
}

# click_through target x y yes|no : a click there reaches the target or not.
# Each check ends with a click that goes through to the green window: once
# it has arrived, the one before has been handled too.
click_through() {
    local target=$1 x=$2 y=$3 expect=$4 label=$5 before green_before
    before=$(presses "$target")
    green_before=$(presses green)
    xdotool mousemove "$x" "$y" click 1
    if [ "$expect" = yes ]; then
        wait_until 5 more_presses_than "$target" "$before" ||
            fail "$label: a click at ($x, $y) on a transparent pixel did not reach the $target window below"
    else
        xdotool mousemove 860 260 click 1
        wait_until 5 more_presses_than green "$green_before" ||
            fail "$label: a click through to the green window did not arrive"
        sleep 0.2
        [ "$(presses "$target")" = "$before" ] ||
            fail "$label: a click at ($x, $y) on the picture went through to the $target window below"
    fi
}

# The about picture: where it is clear (white in about-clear.png) the window
# must show what was below; where it is opaque enough to keep without a
# compositor (white in about-solid.png, below the version line's band) it
# must be the picture's own colour, drawn solid (about-colours.png).
ABOUT_PICTURE="$(dirname "$QUORVANE")/Resources/images/about.png"
[ -f "$ABOUT_PICTURE" ] || fail "no about picture at $ABOUT_PICTURE"
convert "$ABOUT_PICTURE" -alpha extract -background black -extent 350x675 -threshold 0 -negate \
    "$E2E_TMP/about-clear.png" || fail "cannot make the about picture's masks"
convert "$ABOUT_PICTURE" -alpha extract -background black -extent 350x675 -threshold 49.9% \
    -fill black -draw "rectangle 0,0 349,279" "$E2E_TMP/about-solid.png" || fail "cannot make the masks"
convert "$ABOUT_PICTURE" -alpha off -background black -extent 350x675 "$E2E_TMP/about-colours.png" ||
    fail "cannot make the masks"

# differences a b mask : how many pixels the mask's white covers where the two
# 350x675 pictures differ (in any channel, by more than 3 %).
differences() {
    convert "$1" "$2" -alpha off -compose difference -composite -separate -evaluate-sequence max \
        "$3" -compose multiply -composite -threshold 3% -format '%[fx:round(mean*w*h)]' info:
}

# check_about label plain|composited : About from the menu over the picture
# (at gaugeSize 60); 350x675 on 1280x1024, so at (465, 175).
check_about() {
    local label=$1 mode=$2 px py ax ay n want before shot
    want=$(file_pixel "$ABOUT_PICTURE" 175 300)
    screenshot "$label-under"
    read -r px py <<<"$(pic_point 0 0 60 285 285)"
    open_menu "$px" "$py"
    menu_pick down 1
    wait_until 5 about_window >/dev/null || fail "$label: no about window came up"
    read -r ax ay <<<"$(window_pos "$(about_window)")"
    [ "$ax $ay" = "465 175" ] || fail "$label: the about window is at ($ax, $ay), expected (465, 175)"
    wait_until 3 eval 'screenshot "$label-about" &&
        pixel_is "$(pixel "$label-about" $((ax + 175)) $((ay + 300)))" "${want:0:6}" 16' ||
        fail "$label: the about picture did not come (pixel $(pixel "$label-about" $((ax + 175)) $((ay + 300))), expected ${want:0:6})"
    for shot in "$label-under" "$label-about"; do
        convert "$E2E_TMP/$shot.png" -crop "350x675+$ax+$ay" +repage "$E2E_TMP/$shot-crop.png"
    done
    n=$(differences "$E2E_TMP/$label-under-crop.png" "$E2E_TMP/$label-about-crop.png" "$E2E_TMP/about-clear.png")
    [ "$n" = 0 ] || fail "$label: $n pixels around the about picture do not show what is below it"
    if [ "$mode" = plain ]; then
        n=$(differences "$E2E_TMP/$label-about-crop.png" "$E2E_TMP/about-colours.png" "$E2E_TMP/about-solid.png")
        [ "$n" = 0 ] || fail "$label: $n pixels of the about picture are not its own colour, drawn solid"
        # The clear margin right of the picture lies over the green window.
        before=$(presses green)
        xdotool mousemove $((ax + 347)) $((ay + 100)) click 1
        wait_until 5 more_presses_than green "$before" ||
            fail "$label: a click on the about picture's clear margin did not reach the window below"
        about_window >/dev/null || fail "$label: a click beside the about picture put it away"
    fi
    xdotool mousemove $((ax + 175)) $((ay + 300)) click 1
    wait_until 3 eval '! about_window >/dev/null' || fail "$label: a click did not put the about picture away"
}

# Started with picom it is stopped half way; started without (the variant
# registered with E2E_NO_COMPOSITOR=1) it is started half way.
if [ "${E2E_NO_COMPOSITOR:-0}" = 1 ]; then
    first=plain second=composited
else
    first=composited second=plain
fi

step "$first: the picture over the desktop, the rest of the window see-through"
check_screen "$first" 100 no
step "$first: clicks on transparent pixels go through, clicks on the picture do not"
click_through green 850 250 yes "$first"
click_through red 230 230 no "$first"
click_through blue 500 300 no "$first"

step "$first: Ctrl+wheel makes the picture smaller; what it uncovers shows and takes clicks"
xdotool mousemove 230 230
sleep 0.1
xdotool keydown ctrl
for _ in $(seq 20); do
    xdotool click 4
    sleep 0.03
done
xdotool keyup ctrl
wait_until 5 ini_is gaugeSize 60 || fail "gaugeSize is '$(ini_raw gaugeSize)' after 20 notches, expected 60"
wait_until 5 eval 'screenshot smaller && pixel_is "$(pixel smaller 500 300)" "$BLUE" 0' ||
    fail "the window uncovered by the smaller picture is not seen"
check_screen "$first-smaller" 60 yes
click_through blue 500 300 yes "$first-smaller"
click_through red 230 230 no "$first-smaller"
step "$first: the about picture shows what is below it around the picture"
check_about "$first" "$first"

if [ "$first" = composited ]; then
    step "picom stops: still no box around the picture"
    stop_compositor
else
    step "picom starts: still no box around the picture"
    start_compositor
fi
wait_until 10 eval 'screenshot "$second" && all_desktop "$second" "${right_area[@]}" && all_desktop "$second" "${below_area[@]}"' ||
    fail "$second: the transparent part of the window is not the desktop (pixel at 900,900: $(pixel "$second" 900 900))"
check_screen "$second" 60 yes
step "$second: clicks on transparent pixels go through, clicks on the picture do not"
click_through green 850 250 yes "$second"
click_through blue 500 300 yes "$second"
click_through red 230 230 no "$second"
step "$second: the about picture shows what is below it around the picture"
check_about "$second" "$second"

alive "$QPID" || fail "the program ended"
pass
