#!/usr/bin/env bash
# Turning the screen, on the real program: the screen is switched through
# RandR between 1920x1080 (landscape) and 1080x1920 (portrait) while the widget
# runs. Within about one rotation poll (2.5 s) the widget takes its portrait or
# landscape place, is kept on the screen, and turns invisible in the
# orientation aspectHidden names (and stays so when the screen turns back).
export E2E_SCREEN=1920x1920x24
source "$(dirname "$0")/harness.sh" "$1"

# Seconds allowed from the switch to the new place: one poll of 2.5 s and
# the little it takes to move a window.
SETTLE=3

if [ ! -x "$E2E_HELPERS/e2e_screenmode" ]; then
    echo "[$E2E_NAME] SKIPPED: e2e_screenmode not built (needs libxcb-randr0-dev)"
    exit 77 # CTest's SKIP_RETURN_CODE for this test
fi
screen_mode 1920 1080
[ "$(screen_size)" = "1920 1080" ] || fail "the screen is $(screen_size), expected 1920 1080"

picture_seen() { # screenshot x y : is the middle of the picture not desktop?
    screenshot "$1"
    local px py
    read -r px py <<<"$(pic_point "$2" "$3" 25 285 285)"
    ! pixel_is "$(pixel "$1" "$px" "$py")" "$E2E_DESKTOP" 8
}

expect_place() { # label x y seconds
    wait_until "$4" window_at "$WID" "$2" "$3" ||
        fail "$1: the widget is at ($(window_pos "$WID")), expected ($2, $3)"
}

expect_seen() { # label x y yes|no
    if [ "$4" = yes ]; then
        wait_until 3 picture_seen seen "$2" "$3" || fail "$1: the picture is not on the screen"
    else
        wait_until 3 not picture_seen seen "$2" "$3" || fail "$1: the picture is still seen"
    fi
}

# settings | place at start (landscape) | place in portrait | seen in portrait | place back in landscape | seen then
cases=(
    "widgetPortrait=1 portraitHoffset=300 portraitYoffset=200|100 100|300 200|yes|300 200|yes"
    "widgetPortrait=1 portraitHoffset=300 portraitYoffset=200 widgetLandscape=1 landscapeHoffset=500 landscapeYoffset=400 aspectHidden=1|500 400|300 200|no|500 400|no"
    "widgetPortrait=1 portraitHoffset=1900 portraitYoffset=-40|100 100|930 0|yes|930 0|yes"
)

for row in "${cases[@]}"; do
    IFS='|' read -r settings at_start in_portrait seen_portrait back seen_back <<<"$row"
    step "$settings"
    stop_quorvane
    screen_mode 1920 1080
    rm -rf "$(settings_dir)"
    # shellcheck disable=SC2086
    write_merged_settings firstTimeRun=false gaugeSize=25 maximiseFormX=100 maximiseFormY=100 $settings
    start_quorvane
    wait_for_widget
    # shellcheck disable=SC2086
    expect_place "landscape at start" $at_start 5
    # shellcheck disable=SC2086
    expect_seen "landscape at start" $at_start yes

    step "  turned to portrait: at ($in_portrait), seen=$seen_portrait"
    t0=$(now_ms)
    screen_mode 1080 1920
    # shellcheck disable=SC2086
    expect_place "portrait" $in_portrait "$SETTLE"
    [ "$in_portrait" != "$at_start" ] && step "  placed $(($(now_ms) - t0)) ms after the switch"
    # shellcheck disable=SC2086
    expect_seen "portrait" $in_portrait "$seen_portrait"

    step "  turned back to landscape: at ($back), seen=$seen_back"
    screen_mode 1920 1080
    # shellcheck disable=SC2086
    expect_place "landscape again" $back "$SETTLE"
    if [ "$back" = "$in_portrait" ]; then
        # Nothing to wait for on the screen: wait for the poll to have run.
        sleep 3
        # shellcheck disable=SC2086
        expect_place "landscape again" $back 1
    fi
    # shellcheck disable=SC2086
    expect_seen "landscape again" $back "$seen_back"
    alive "$QPID" || fail "the program ended"
done

pass
