#!/usr/bin/env bash
# Resizing with Ctrl and the mouse wheel over the picture, on the real program:
# each notch with Ctrl held changes the zoom by 0.02 in the direction chosen by
# scrollWheelDirection, gaugeSize in the file follows at once, and the picture
# on the screen grows or shrinks to match. Without Ctrl, with Ctrl+Shift, or
# with ignoreMouse=1 the wheel changes nothing. The lock does not stop it.
source "$(dirname "$0")/harness.sh" "$1"

# The picture's width on the screen, in pixels.
picture_width() {
    local w
    screenshot "$1"
    read -r _ _ w _ <<<"$(picture_box "$1")" || return 1
    echo "$w"
}

# settings | keys held | wheel button (4 up, 5 down) | notches | gaugeSize after
cases=(
    "scrollWheelDirection=1|ctrl|5|3|56"
    "scrollWheelDirection=1|ctrl|4|3|44"
    "scrollWheelDirection=0|ctrl|4|3|56"
    "scrollWheelDirection=0|ctrl|5|3|44"
    "scrollWheelDirection=1 preventDragging=1|ctrl|5|2|54"
    "scrollWheelDirection=1 gaugeSize=119|ctrl|5|3|120"
    "scrollWheelDirection=1|none|5|3|50"
    "scrollWheelDirection=1|ctrl+shift|5|3|50"
    "scrollWheelDirection=1 ignoreMouse=1|ctrl|5|3|50"
)

for row in "${cases[@]}"; do
    IFS='|' read -r settings keys button notches expected <<<"$row"
    step "wheel button $button x$notches with $keys held, $settings: gaugeSize becomes $expected"
    rm -rf "$(settings_dir)"
    # shellcheck disable=SC2086
    write_merged_settings firstTimeRun=false maximiseFormX=0 maximiseFormY=0 gaugeSize=50 $settings
    start_quorvane
    wait_for_widget
    start=$(ini_get gaugeSize)
    wait_until 5 picture_width before >/dev/null || fail "no picture on the screen"
    width_before=$(picture_width before)

    read -r wx wy <<<"$(window_pos "$WID")"
    read -r px py <<<"$(pic_point "$wx" "$wy" "$start" 285 285)"
    xdotool mousemove "$px" "$py"
    sleep 0.2
    held=()
    case $keys in
    ctrl) held=(ctrl) ;;
    ctrl+shift) held=(ctrl shift) ;;
    esac
    [ ${#held[@]} -gt 0 ] && xdotool keydown "${held[@]}"
    for _ in $(seq "$notches"); do
        xdotool click "$button"
        sleep 0.05
    done
    [ ${#held[@]} -gt 0 ] && xdotool keyup "${held[@]}"

    if [ "$expected" != "$start" ]; then
        wait_until 5 ini_is gaugeSize "$expected" ||
            fail "gaugeSize is '$(ini_raw gaugeSize)', expected '$expected'"
        # The picture on the screen follows the zoom (widths in proportion,
        # give or take the edge pixels).
        want=$((width_before * expected / start))
        wait_until 5 eval 'w=$(picture_width after) && [ $((w - want)) -le 3 ] && [ $((want - w)) -le 3 ]' ||
            fail "the picture is $(picture_width after) px wide, expected about $want px (was $width_before px at $start)"
    else
        sleep 0.5
        ini_is gaugeSize "$start" || fail "gaugeSize changed to '$(ini_raw gaugeSize)'"
        w=$(picture_width after)
        [ "$w" = "$width_before" ] || fail "the picture changed from $width_before px to $w px wide"
    fi
    stop_quorvane
done

pass
