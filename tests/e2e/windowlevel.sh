#!/usr/bin/env bash
# The window level and the taskbar entry, as the window manager and the user
# see them: _NET_WM_STATE on the widget window (BELOW for windowLevel 0, ABOVE
# for 2, neither for 1 or a number without a level; SKIP_TASKBAR unless
# showTaskbar is 1), and whether an ordinary window overlapping the picture
# covers it after either of the two has been raised.
source "$(dirname "$0")/harness.sh" "$1"

RED=C02020

# windowLevel | showTaskbar | states present | states absent | widget seen after raising it | after raising the other window
cases=(
    "0|0|BELOW SKIP_TASKBAR|ABOVE|no|no"
    "abc|0|BELOW SKIP_TASKBAR|ABOVE|no|no"
    "1|0|SKIP_TASKBAR|ABOVE BELOW|yes|no"
    "2|1|ABOVE|BELOW SKIP_TASKBAR|yes|yes"
    "7|1||ABOVE BELOW SKIP_TASKBAR|yes|no"
)

# The red window overlaps the middle of the picture.
spawn target "$E2E_HELPERS/e2e_clickwin" 250 260 100 100 "$RED" "$E2E_TMP/target.log"
wait_until 5 grep -qx mapped "$E2E_TMP/target.log" 2>/dev/null || fail "the other window did not map"
TARGET=$(xdotool search --name '^e2e click target$' | head -n1)

picture_on_top() { # screenshot name
    screenshot "$1"
    ! pixel_is "$(pixel "$1" 300 310)" "$RED" 40
}

for row in "${cases[@]}"; do
    IFS='|' read -r level taskbar present absent after_widget after_other <<<"$row"
    step "windowLevel '$level', showTaskbar $taskbar: states {$present} and not {$absent}"
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=0 maximiseFormY=0 \
        "windowLevel=$level" "showTaskbar=$taskbar"
    start_quorvane
    wait_for_widget
    for s in $present; do
        wait_until 5 has_state "$WID" "_NET_WM_STATE_$s" ||
            fail "windowLevel '$level': _NET_WM_STATE_$s missing (states: $(window_states "$WID" | tr '\n' ' '))"
    done
    for s in $absent; do
        has_state "$WID" "_NET_WM_STATE_$s" &&
            fail "windowLevel '$level': _NET_WM_STATE_$s is set (states: $(window_states "$WID" | tr '\n' ' '))"
    done

    step "windowLevel '$level': raising the widget leaves it seen=$after_widget; raising the other window: seen=$after_other"
    xdotool windowactivate --sync "$TARGET" 2>/dev/null || xdotool windowraise "$TARGET"
    xdotool windowraise "$WID"
    if [ "$after_widget" = yes ]; then
        wait_until 5 picture_on_top raised-widget || fail "the raised widget is still covered by the other window"
    else
        sleep 0.3
        picture_on_top raised-widget && fail "the widget came above the other window"
    fi
    xdotool windowactivate --sync "$TARGET" 2>/dev/null || xdotool windowraise "$TARGET"
    if [ "$after_other" = yes ]; then
        sleep 0.3
        picture_on_top raised-other || fail "the other window, raised, covers a widget that is kept on top"
    else
        wait_until 5 not picture_on_top raised-other || fail "the raised other window does not cover the widget"
    fi
    stop_quorvane
done

pass
