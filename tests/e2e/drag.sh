#!/usr/bin/env bash
# Dragging the picture with the left button, on the real program:
#  - a free widget follows the mouse by the distance dragged, and the release
#    writes maximiseFormX/maximiseFormY as the window's new edges with the
#    leading blank of the number-to-text rule;
#  - a locked widget (preventDragging=1) stays where it is and writes nothing;
#  - with ignoreMouse=1 the widget stays, but the release still writes its
#    (unchanged) position;
#  - after a drag and a restart the widget comes back where it was dropped.
source "$(dirname "$0")/harness.sh" "$1"

# settings | moves | writes
cases=(
    "preventDragging=0 ignoreMouse=0|yes|yes"
    "preventDragging=1 ignoreMouse=0|no|no"
    "preventDragging=2 ignoreMouse=0|no|no"
    "preventDragging=0 ignoreMouse=1|no|yes"
)
dx=170
dy=95

for row in "${cases[@]}"; do
    IFS='|' read -r settings moves writes <<<"$row"
    step "drag with $settings: moves=$moves, writes the position=$writes"
    rm -rf "$(settings_dir)"
    # shellcheck disable=SC2086
    write_merged_settings firstTimeRun=false gaugeSize=100 maximiseFormX=40 maximiseFormY=30 $settings
    start_quorvane
    wait_for_widget
    wait_until 5 window_at "$WID" 40 30 || fail "the widget did not start at its saved place (40, 30)"
    read -r wx wy <<<"$(window_pos "$WID")"
    # The release of a drag rewrites the two keys; mark them so a write shows.
    before_x=$(ini_raw maximiseFormX)

    read -r px py <<<"$(pic_point "$wx" "$wy" 100 285 285)" # the middle of the picture
    drag "$px" "$py" "$((px + dx))" "$((py + dy))"

    if [ "$moves" = yes ]; then
        wait_until 5 window_at "$WID" "$((wx + dx))" "$((wy + dy))" ||
            fail "after a drag by ($dx, $dy) from ($wx, $wy) the widget is at ($(window_pos "$WID"))"
        expect_x=" $((wx + dx))"
        expect_y=" $((wy + dy))"
    else
        # Nothing may move: give the last motion events time to arrive, then look.
        sleep 0.5
        window_at "$WID" "$wx" "$wy" ||
            fail "the widget moved from ($wx, $wy) to ($(window_pos "$WID")) although it must not"
        expect_x=" $wx"
        expect_y=" $wy"
    fi

    if [ "$writes" = yes ]; then
        wait_until 5 eval '[ "$(ini_raw maximiseFormY)" = "$expect_y" ]' ||
            fail "maximiseFormY is '$(ini_raw maximiseFormY)', expected '$expect_y'"
        [ "$(ini_raw maximiseFormX)" = "$expect_x" ] ||
            fail "maximiseFormX is '$(ini_raw maximiseFormX)', expected '$expect_x'"
    else
        [ "$(ini_raw maximiseFormX)" = "$before_x" ] && [ "$(ini_raw maximiseFormY)" = "30" ] ||
            fail "the position was written ('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)')"
    fi
    stop_quorvane
done

step "a restart puts the widget where the last drag dropped it"
rm -rf "$(settings_dir)"
write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=40 maximiseFormY=30
start_quorvane
wait_for_widget
read -r px py <<<"$(pic_point 40 30 100 285 285)"
drag "$px" "$py" "$((px + dx))" "$((py + dy))"
wait_until 5 eval 'ini_is maximiseFormX "$((40 + dx))" && ini_is maximiseFormY "$((30 + dy))"' ||
    fail "the drag wrote ('$(ini_raw maximiseFormX)', '$(ini_raw maximiseFormY)')"
stop_quorvane
start_quorvane
wait_for_widget
wait_until 5 window_at "$WID" "$((40 + dx))" "$((30 + dy))" ||
    fail "after a restart the widget is at ($(window_pos "$WID")), expected ($((40 + dx)), $((30 + dy)))"

pass
