#!/usr/bin/env bash
# Another process holding the settings file's lock (a user's `flock`, a widget
# stopped in the middle of a write) never hangs the program, and the file
# stays whole:
#  - `quorvane unhide` ends within 2 s, leaving its request and the rewritten
#    position in a file that is exactly what it should be;
#  - a running widget takes Ctrl+wheel notches (gaugeSize written, the picture
#    redrawn larger) and opens its menu while the lock stays held;
#  - a folder where the lock file and the old temporary file go stops nothing.
source "$(dirname "$0")/harness.sh" "$1"

command -v flock >/dev/null || fail "missing tool: flock"

lock_file() { echo "$(settings_file).lock"; }
lock_held() { ! flock -n "$(lock_file)" true 2>/dev/null; }

# hold_lock : another process takes the lock and keeps it until the end.
hold_lock() {
    spawn lockholder flock "$(lock_file)" sleep 600
    LOCKHOLDER=$E2E_LAST_PID
    wait_until 5 lock_held || fail "flock did not take $(lock_file)"
}

picture_width() {
    local w
    screenshot "$1"
    read -r _ _ w _ <<<"$(picture_box "$1")" || return 1
    echo "$w"
}

# --- quorvane unhide ------------------------------------------------------------
step "'quorvane unhide' while another process holds the lock"
write_settings "maximiseFormX=120" "maximiseFormY=80" "opacity=80"
hold_lock
t0=$(now_ms)
start_quorvane unhide
wait_until 2 not alive "$QPID" ||
    fail "'quorvane unhide' is still running 2 s after its start while the lock is held"
step "  'quorvane unhide' ended after $(($(now_ms) - t0)) ms"
wait "$QPID"
rc=$?
QPID=
[ "$rc" -eq 0 ] || fail "'quorvane unhide' exited with status $rc"
expected=$(printf '[Software\\Quorvane]\nmaximiseFormX= 120\nmaximiseFormY= 80\nopacity=80\nunhide=true\n')
[ "$(cat "$(settings_file)")" = "$expected" ] ||
    fail "settings.ini is not the whole file expected: $(cat -A "$(settings_file)")"
lock_held || fail "the other process lost its lock"
alive "$LOCKHOLDER" || fail "the lock holder ended"
ls -A "$(settings_dir)" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls -A "$(settings_dir)")"

# --- a running widget -----------------------------------------------------------
step "Ctrl+wheel and the menu of a running widget while the lock is held"
stop_quorvane
write_settings firstTimeRun=false maximiseFormX=0 maximiseFormY=0 gaugeSize=50 scrollWheelDirection=1
start_quorvane
wait_for_widget
# The start itself waits up to a second for the held lock before the first
# paint: wait for the picture at its size (570 units at zoom 0.5, less the
# margin the artwork leaves).
wait_until 5 eval 'width_before=$(picture_width before) && [ "$width_before" -ge 250 ] && [ "$width_before" -le 290 ]' ||
    fail "no picture of about 285 px on the screen (width: ${width_before:-none})"
read -r wx wy <<<"$(window_pos "$WID")"
read -r px py <<<"$(pic_point "$wx" "$wy" 50 285 285)"
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool keydown ctrl
for _ in 1 2 3; do
    xdotool click 5
    sleep 0.05
done
xdotool keyup ctrl
wait_until 5 ini_is gaugeSize 56 || fail "gaugeSize is '$(ini_raw gaugeSize)', expected '56'"
want=$((width_before * 56 / 50))
wait_until 5 eval 'w=$(picture_width after) && [ $((w - want)) -le 3 ] && [ $((want - w)) -le 3 ]' ||
    fail "the picture is $(picture_width after) px wide, expected about $want px"
open_menu "$px" "$py"
xdotool key Escape
wait_until 5 menu_gone || fail "the menu did not close"
lock_held || fail "the other process lost its lock"
grep -q '^\[Software\\Quorvane\]$' "$(settings_file)" || fail "the section header is gone"
ini_is firstTimeRun false || fail "firstTimeRun is '$(ini_raw firstTimeRun)'"
stop_quorvane
end_group "$LOCKHOLDER"

# --- folders where the lock and the temporary file go ----------------------------
step "a folder at settings.ini.lock and at .settings.ini.tmp"
rm -rf "$(settings_dir)"
write_settings "maximiseFormX=120" "maximiseFormY=80"
mkdir "$(lock_file)" "$(settings_dir)/.settings.ini.tmp"
start_quorvane unhide
wait_until 10 not alive "$QPID" || fail "'quorvane unhide' did not end"
wait "$QPID" || fail "'quorvane unhide' failed"
QPID=
ini_is unhide true || fail "unhide is '$(ini_raw unhide)', expected 'true'"
[ -d "$(lock_file)" ] && [ -d "$(settings_dir)/.settings.ini.tmp" ] || fail "the folders are gone"

pass
