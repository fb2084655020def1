#!/usr/bin/env bash
# Start-up and the command line, on the real program:
#  - a first start with no settings folder makes the folder and settings.ini,
#    which then holds firstTimeRun=false, and the program stays running;
#  - "unhide" writes unhide=true, rewrites the widget position and ends by
#    itself without finishing start-up (firstTimeRun is never written);
#  - "Unhide" and "unhide now" are ordinary starts: they finish start-up, keep
#    running, and write no unhide request.
source "$(dirname "$0")/harness.sh" "$1"

# --- first start --------------------------------------------------------------
step "first start with no settings folder"
[ -e "$(settings_dir)" ] && fail "the settings folder exists before the first start"
start_quorvane
wait_until 15 test -f "$(settings_file)" ||
    fail "settings.ini was not created in $(settings_dir)"
[ -d "$(settings_dir)" ] || fail "$(settings_dir) is not a folder"
wait_until 15 ini_is firstTimeRun false ||
    fail "settings.ini does not hold firstTimeRun=false (it holds '$(ini_raw firstTimeRun)')"
sleep 1
alive "$QPID" || fail "the program ended after its first start"
stop_quorvane

# --- "unhide" -----------------------------------------------------------------
# The position is written back from the window, so values the lenient reading
# accepts come back in the number-to-text form, with the leading blank.
step "command line 'unhide' leaves the request and ends"
rm -rf "$(settings_dir)"
write_settings "maximiseFormX=120.0" "maximiseFormY=80px"
t0=$(now_ms)
start_quorvane unhide
wait_until 20 not alive "$QPID" || fail "'quorvane unhide' is still running after 20 s"
step "  'quorvane unhide' ended after $(($(now_ms) - t0)) ms"
wait "$QPID"
rc=$?
QPID=
[ "$rc" -eq 0 ] || fail "'quorvane unhide' exited with status $rc"
ini_is unhide true || fail "unhide is '$(ini_raw unhide)', expected 'true'"
[ "$(ini_raw maximiseFormX)" = " 120" ] ||
    fail "maximiseFormX is '$(ini_raw maximiseFormX)', expected ' 120' (rewritten from the window)"
[ "$(ini_raw maximiseFormY)" = " 80" ] ||
    fail "maximiseFormY is '$(ini_raw maximiseFormY)', expected ' 80' (rewritten from the window)"
ini_has firstTimeRun && fail "the unhide start ran on past the request (firstTimeRun was written)"

# --- command lines that are not exactly "unhide" ----------------------------------
for args in "Unhide" "unhide now" "unhide unhide"; do
    step "command line '$args' is an ordinary start"
    rm -rf "$(settings_dir)"
    write_settings "maximiseFormX=100" "maximiseFormY=100"
    # shellcheck disable=SC2086
    start_quorvane $args
    wait_until 15 ini_is firstTimeRun false ||
        fail "'$args': start-up did not finish (no firstTimeRun=false)"
    sleep 2
    alive "$QPID" || fail "'$args': the program ended instead of running on"
    ini_has unhide && fail "'$args': an unhide request was written ('$(ini_raw unhide)')"
    stop_quorvane
done

pass
