#!/usr/bin/env bash
# The display and the command line, on the real program:
#  - with DISPLAY unset, empty or naming a display that is not there, it
#    prints one line naming the display it tried and exits with status 1 (no
#    abort, no Qt message); with another platform chosen in QT_QPA_PLATFORM
#    the X display is not needed;
#  - the whole command line is the program's: Qt's own options (-qwindowtitle,
#    -platform, -display) are options the program does not know, so it says
#    so and exits with status 2 without a window; after "--" they are plain
#    words, and the widget starts on the harness display with its window still
#    titled "velmar Widget".
source "$(dirname "$0")/harness.sh" "$1"

# A display number with no server behind it.
free_display() {
    local n
    for n in $(seq 99 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || {
            echo ":$n"
            return 0
        }
    done
    fail "no free display number between 99 and 199"
}
missing=$(free_display)

# run_without_display name env-assignments... : runs the program to its end
# (10 s at most) with the environment changed; sets RC and ERR.
run_without_display() {
    local name=$1
    shift
    env "$@" timeout 10 "$QUORVANE" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err"
    RC=$?
    ERR=$(cat "$E2E_TMP/$name.err")
}

# name | environment changes | the expected standard error
cases=(
    "unset|-u DISPLAY -u QT_QPA_PLATFORM|quorvane: cannot open the X display \"\" (DISPLAY is not set)"
    "unset, xcb chosen|-u DISPLAY QT_QPA_PLATFORM=xcb|quorvane: cannot open the X display \"\" (DISPLAY is not set)"
    "empty|-u QT_QPA_PLATFORM DISPLAY=|quorvane: cannot open the X display \"\""
    "no server|-u QT_QPA_PLATFORM DISPLAY=$missing|quorvane: cannot open the X display \"$missing\""
    "no server, xcb chosen|DISPLAY=$missing QT_QPA_PLATFORM=xcb|quorvane: cannot open the X display \"$missing\""
)
for row in "${cases[@]}"; do
    IFS='|' read -r name changes expected <<<"$row"
    step "DISPLAY $name: one line and status 1"
    # shellcheck disable=SC2086 # the changes are separate words for env
    run_without_display "nodisplay" $changes
    [ "$RC" -ne 124 ] || fail "DISPLAY $name: the program was still running after 10 s"
    [ "$RC" -eq 1 ] || fail "DISPLAY $name: exit status $RC, expected 1 (stderr: $ERR)"
    [ "$ERR" = "$expected" ] || fail "DISPLAY $name: stderr is '$ERR', expected '$expected'"
    [ -s "$E2E_TMP/nodisplay.out" ] && fail "DISPLAY $name: printed on standard output: $(cat "$E2E_TMP/nodisplay.out")"
done

step "DISPLAY unset with QT_QPA_PLATFORM=offscreen: no X display needed"
rm -rf "$(settings_dir)"
E2E_STARTS=$((E2E_STARTS + 1))
spawn "quorvane-$E2E_STARTS" env -u DISPLAY QT_QPA_PLATFORM=offscreen "$QUORVANE"
QPID=$E2E_LAST_PID
wait_until 15 ini_is firstTimeRun false || fail "the offscreen start did not finish start-up"
sleep 1
alive "$QPID" || fail "the offscreen start ended"
[ -s "$E2E_TMP/quorvane-$E2E_STARTS.err" ] && grep -q 'cannot open' "$E2E_TMP/quorvane-$E2E_STARTS.err" &&
    fail "the offscreen start complained about the display"
stop_quorvane

# Options Qt would take from its command line; each would change the window's
# title, platform or display if Qt saw it.
for args in "-qwindowtitle X" "-platform offscreen" "-display $missing" "-qwindowtitle X -platform offscreen"; do
    step "'quorvane $args' is refused: unknown option, status 2, no window"
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=25 maximiseFormX=40 maximiseFormY=40
    # shellcheck disable=SC2086
    timeout 10 "$QUORVANE" $args >"$E2E_TMP/refused.out" 2>"$E2E_TMP/refused.err"
    status=$?
    [ "$status" = 2 ] || fail "'$args' ended with status $status"
    first=${args%% *}
    [ "$(head -n1 "$E2E_TMP/refused.err")" = "quorvane: unknown option '$first'" ] ||
        fail "'$args' said: $(head -n1 "$E2E_TMP/refused.err")"
    [ -z "$(widget_window)" ] || fail "'$args' put a widget window on the screen"
    ini_has unhide && fail "'$args': an unhide request was written"
done

args="-- -qwindowtitle X -platform offscreen -display $missing"
step "'quorvane $args' starts the widget on this display, its title unchanged"
rm -rf "$(settings_dir)"
write_settings firstTimeRun=false gaugeSize=25 maximiseFormX=40 maximiseFormY=40
# shellcheck disable=SC2086
start_quorvane $args
wait_for_widget
[ "$(xprop -id "$WID" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = //p')" = '"velmar Widget"' ] ||
    fail "'$args': the widget window is titled $(xprop -id "$WID" WM_NAME)"
[ -z "$(xdotool search --name '^X$' 2>/dev/null)" ] || fail "'$args': a window titled X exists"
alive "$QPID" || fail "'$args': the program ended"
ini_has unhide && fail "'$args': an unhide request was written"
stop_quorvane

pass
