#!/usr/bin/env bash
# What the running widget costs a user's machine: time from start to the
# picture on the screen, memory once it is up, and processor time while it
# sits idle (timers ticking, nothing to do). The real program on a private X
# display (Xvfb, openbox, picom). Prints figures; asserts nothing.
#   bench/startup_idle.sh [program] [starts] [idle-seconds]
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/quorvane}
starts=${2:-10}
idle=${3:-60}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
source "$here/tests/e2e/harness.sh" "$program"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

times=()
mapped=()
for i in $(seq "$starts"); do
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=25 maximiseFormX=40 maximiseFormY=40
    t0=$(now_ms)
    start_quorvane
    wait_until 20 widget_window >/dev/null || fail "no window"
    mapped+=($(($(now_ms) - t0)))
    wait_until 20 eval 'screenshot shot && picture_box shot >/dev/null' || fail "no picture"
    times+=($(($(now_ms) - t0)))
    [ "$i" -lt "$starts" ] && stop_quorvane
done
summary() {
    local sorted
    sorted=$(printf '%s\n' "$@" | sort -n)
    echo "min $(echo "$sorted" | head -1), median $(echo "$sorted" | sed -n "$((($# + 1) / 2))p"), max $(echo "$sorted" | tail -1)"
}
echo "start to window mapped, ms (polled every 0.1 s): $(summary "${mapped[@]}")"
echo "start to picture on screen, ms (includes taking screenshots): $(summary "${times[@]}")"

rss=$(awk '/^Rss:/ { print $2 }' "/proc/$QPID/smaps_rollup")
pss=$(awk '/^Pss:/ { print $2 }' "/proc/$QPID/smaps_rollup")
echo "memory after start: RSS $rss KiB, PSS $pss KiB"

before=$(ticks "$QPID")
sleep "$idle"
after=$(ticks "$QPID")
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" \
    'BEGIN { printf "idle for %d s: %.2f s of processor time (%.3f %% of one core)\n", s, t / hz, 100 * t / hz / s }'
stop_quorvane
exit 0
