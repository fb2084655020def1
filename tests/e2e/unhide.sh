#!/usr/bin/env bash
# "quorvane unhide" from a user's point of view: it leaves the request and the
# widget's position in the settings file and ends, and nothing of it ever
# appears on the screen. Every map and reparenting among the root window's
# children (xev) and every change of the window manager's client list
# (_NET_CLIENT_LIST, xprop -spy) is recorded during the run. The same watch
# first sees an ordinary start map its window, so it is known to see one.
# Then a widget started on that file takes the request: it shows itself and
# removes the key.
source "$(dirname "$0")/harness.sh" "$1"

for tool in xev stdbuf; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool"
done

# The watch: the root window's substructure events and the client list, each
# line written as it comes. A root property set by the script marks a point
# in both records: once the mark is in, everything before it is too.
MARKS=0
watch_start() {
    # The atoms exist before the watch starts, so xprop can follow them.
    xprop -root -f _E2E_MARK 32c -set _E2E_MARK 0
    xprop -root -f _E2E_READY 32c -set _E2E_READY 0
    spawn xev stdbuf -oL xev -root -event substructure -event property
    spawn clients stdbuf -oL xprop -root -spy _NET_CLIENT_LIST _E2E_MARK
    # Listening once a change made now shows (another property, so that
    # every mark below is seen exactly once).
    wait_until 10 eval 'xprop -root -f _E2E_READY 32c -set _E2E_READY 1
        grep -q "(_E2E_READY)" "$E2E_TMP/xev.out"' || fail "xev does not record the root window"
    wait_until 10 grep -q '^_E2E_MARK(CARDINAL) = 0$' "$E2E_TMP/clients.out" ||
        fail "xprop does not follow the client list"
    watch_mark
}

watch_mark() {
    MARKS=$((MARKS + 1))
    xprop -root -f _E2E_MARK 32c -set _E2E_MARK "$MARKS"
    wait_until 10 grep -q "^_E2E_MARK(CARDINAL) = $MARKS\$" "$E2E_TMP/clients.out" ||
        fail "the client list watch did not see mark $MARKS"
    wait_until 10 eval '[ "$(grep -c "(_E2E_MARK)" "$E2E_TMP/xev.out")" -ge "$MARKS" ]' ||
        fail "the root window watch did not see mark $MARKS"
}

# The root window's children mapped or reparented (taken by the window
# manager) between mark $1 and the next.
maps_after() {
    awk -v m="$1" '/[(]_E2E_MARK[)]/ { n++; next } n == m' "$E2E_TMP/xev.out" |
        grep -E '^(MapNotify|ReparentNotify)'
}
# The client lists set between mark $1 and the next.
client_lists_after() {
    awk -v m="$1" '/^_E2E_MARK[(]CARDINAL[)] = / { n = $NF; next } n == m' \
        "$E2E_TMP/clients.out" | grep '^_NET_CLIENT_LIST'
}

watch_start

# --- the watch sees a window --------------------------------------------------
step "an ordinary start is seen mapping its window"
write_settings firstTimeRun=false maximiseFormX=300 maximiseFormY=200
mark=$MARKS
start_quorvane Unhide
wait_for_widget
watch_mark
maps_after "$mark" | grep -q . || fail "the root window watch saw no window mapped by an ordinary start"
client_lists_after "$mark" | grep -q . || fail "the client list did not change for an ordinary start"
stop_quorvane
wait_until 10 not widget_window || fail "the ordinary start's window is still there"

# --- "unhide" -----------------------------------------------------------------
# Values the lenient reading accepts come back as the window's position in the
# number-to-text form, with the leading blank.
step "'quorvane unhide' leaves the request and the position, and maps nothing"
rm -rf "$(settings_dir)"
write_settings firstTimeRun=false gaugeSize=30 maximiseFormX=210.0 maximiseFormY=140px
watch_mark
mark=$MARKS
start_quorvane unhide
wait_until 20 not alive "$QPID" || fail "'quorvane unhide' is still running after 20 s"
wait "$QPID"
rc=$?
QPID=
[ "$rc" -eq 0 ] || fail "'quorvane unhide' exited with status $rc"
watch_mark
seen=$(maps_after "$mark")
[ -z "$seen" ] || fail "'quorvane unhide' put a window on the screen: $seen"
lists=$(client_lists_after "$mark")
[ -z "$lists" ] || fail "the window manager's client list changed during 'quorvane unhide': $lists"
ini_is unhide true || fail "unhide is '$(ini_raw unhide)', expected 'true'"
[ "$(ini_raw maximiseFormX)" = " 210" ] ||
    fail "maximiseFormX is '$(ini_raw maximiseFormX)', expected ' 210' (the window's position)"
[ "$(ini_raw maximiseFormY)" = " 140" ] ||
    fail "maximiseFormY is '$(ini_raw maximiseFormY)', expected ' 140' (the window's position)"
ini_has firstTimeRun && [ "$(ini_get firstTimeRun)" != false ] &&
    fail "the unhide start changed firstTimeRun"
ini_has lastSelectedTab && fail "the unhide start loaded the preferences (lastSelectedTab written)"

# --- the request taken ----------------------------------------------------------
step "a widget started on the file shows itself where it was and removes the request"
start_quorvane
wait_for_widget
window_at "$WID" 210 140 || fail "the widget is at $(window_pos "$WID"), expected 210 140"
wait_until 15 not ini_has unhide || fail "the running widget did not remove the request"
wait_until 5 eval 'screenshot shown && picture_box shown >/dev/null' ||
    fail "the widget shows no picture"
stop_quorvane

pass
