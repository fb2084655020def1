#!/usr/bin/env bash
# High-density screens (Xft.dpi 144 and 192 give Qt a scale of 1.5 and 2): the
# program keeps every position in device-independent pixels, so a saved place
# means the same spot whatever the scale, and the picture keeps its physical
# size. Checked on the real program: where the window stands and how large the
# picture is drawn, a drag by device pixels stored as device-independent ones,
# the same place after a restart, and clicks through the transparent part.
source "$(dirname "$0")/harness.sh" "$1"

GREEN=20C020
spawn target "$E2E_HELPERS/e2e_clickwin" 1000 100 100 100 "$GREEN" "$E2E_TMP/target.log"
wait_until 5 grep -qx mapped "$E2E_TMP/target.log" 2>/dev/null || fail "the click target did not map"
presses() { grep -c '^press 1 ' "$E2E_TMP/target.log"; }
more_presses_than() { [ "$(presses)" -gt "$1" ]; }

# Xft.dpi | scale in hundredths
cases=("96|100" "144|150" "192|200")

for row in "${cases[@]}"; do
    IFS='|' read -r dpi scale <<<"$row"
    step "Xft.dpi $dpi (scale $(awk -v s="$scale" 'BEGIN { print s / 100 }'))"
    stop_quorvane
    echo "Xft.dpi: $dpi" | xrdb -merge || fail "xrdb failed"
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=50 maximiseFormX=100 maximiseFormY=80 windowLevel=2
    start_quorvane
    wait_for_widget
    wx=$((100 * scale / 100))
    wy=$((80 * scale / 100))
    wait_until 5 window_at "$WID" "$wx" "$wy" ||
        fail "the window stands at ($(window_pos "$WID")) device pixels, expected ($wx, $wy)"
    # No larger than the picture's box at zoom 0.5: (15 + 570) by (27 + 570)
    # units, rounded up, and a pixel for the whole-pixel placement; Qt's
    # scaling may round the device size a pixel either way.
    read -r ww wh <<<"$(window_size "$WID")"
    near() { [ "$1" -ge $(($2 - 1)) ] && [ "$1" -le $(($2 + 1)) ]; }
    near "$ww" $((294 * scale / 100)) && near "$wh" $((300 * scale / 100)) ||
        fail "the window is ${ww}x$wh device pixels, expected about $((294 * scale / 100))x$((300 * scale / 100))"

    # The picture: 570x570 units from (15, 27) at zoom 0.5, times the scale,
    # but for the few pixels of margin the artwork leaves in its box.
    screenshot drawn
    read -r x y w h <<<"$(picture_box drawn 0 0 990 1024)" || fail "no picture on the screen"
    size=$((285 * scale / 100))
    [ "$w" -ge $((size - 15)) ] && [ "$w" -le "$size" ] && [ "$h" -ge $((size - 15)) ] && [ "$h" -le "$size" ] ||
        fail "the picture is ${w}x$h device pixels, expected about ${size}x$size"
    [ "$x" -ge $((wx + 75 * scale / 1000)) ] && [ "$x" -le $((wx + 75 * scale / 1000 + 10)) ] ||
        fail "the picture's left edge is at $x, expected about $((wx + 75 * scale / 1000))"

    step "  a click on a transparent pixel goes through"
    before=$(presses)
    xdotool mousemove 1050 150 click 1
    wait_until 5 more_presses_than "$before" || fail "the click did not reach the window below"

    step "  a drag by (120, 60) device pixels is stored in device-independent pixels"
    read -r px py <<<"$(awk -v x="$x" -v y="$y" -v w="$w" 'BEGIN { printf "%d %d\n", x + w / 2, y + w / 2 }')"
    drag "$px" "$py" $((px + 120)) $((py + 60))
    wait_until 5 window_at "$WID" $((wx + 120)) $((wy + 60)) ||
        fail "after the drag the window is at ($(window_pos "$WID")), expected ($((wx + 120)), $((wy + 60)))"
    lx=$((100 + 120 * 100 / scale))
    ly=$((80 + 60 * 100 / scale))
    wait_until 5 eval '[ "$(ini_raw maximiseFormX)" = " $lx" ] && [ "$(ini_raw maximiseFormY)" = " $ly" ]' ||
        fail "the file holds ('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)'), expected (' $lx', ' $ly')"

    step "  after a restart the widget stands where it was dropped"
    stop_quorvane
    start_quorvane
    wait_for_widget
    wait_until 5 window_at "$WID" $((wx + 120)) $((wy + 60)) ||
        fail "after the restart the window is at ($(window_pos "$WID")), expected ($((wx + 120)), $((wy + 60)))"
done

pass
