#!/usr/bin/env bash
# What a large settings file costs against a normal one, on the real program
# under Xvfb (openbox, picom): the same keys, once alone and once after 5 MiB
# of blank lines. Starts alternate between the two files, so both see the same
# machine; then one widget of each runs side by side, each with its own
# settings folder, and their processor time over the same idle interval is
# compared. Prints figures; asserts nothing.
#   bench/bigfile.sh [program] [starts-each] [idle-seconds] [blank-bytes]
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/quorvane}
starts=${2:-5}
idle=${3:-60}
blanks=${4:-$((5 * 1024 * 1024))}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
# The harness ends a script that runs too long; a slow large file must not.
export E2E_DEADLINE=$((starts * 2 * 90 + idle + 180))
source "$here/tests/e2e/harness.sh" "$program"

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# The two settings files, made once and copied before each start (a start
# may write to its file).
keys=(firstTimeRun=false gaugeSize=25 maximiseFormX=40 maximiseFormY=40)
normal="$E2E_TMP/normal.ini"
big="$E2E_TMP/big.ini"
{
    printf '[Software\\Quorvane]\n'
    printf '%s\n' "${keys[@]}"
} >"$normal"
{
    printf '[Software\\Quorvane]\n'
    head -c "$blanks" /dev/zero | tr '\0' '\n'
    printf '%s\n' "${keys[@]}"
} >"$big"
echo "settings files: normal $(stat -c %s "$normal") bytes, large $(stat -c %s "$big") bytes"

# start_with kind config-root : starts the program on a fresh copy of that
# kind's file in its own settings folder; PID is the process.
start_with() {
    mkdir -p "$2/Quorvane"
    cp "$E2E_TMP/$1.ini" "$2/Quorvane/settings.ini"
    E2E_STARTS=$((E2E_STARTS + 1))
    spawn "quorvane-$E2E_STARTS" env XDG_CONFIG_HOME="$2" "$QUORVANE"
    PID=$E2E_LAST_PID
}

# Waits for n mapped widget windows, polled every 20 ms.
wait_widgets() {
    local deadline=$(($(now_ms) + 60000))
    until [ "$(widget_count)" -ge "$1" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no widget window within 60 s"
        sleep 0.02
    done
}

declare -A mapped cpu peak
for _ in $(seq "$starts"); do
    for kind in normal big; do
        t0=$(now_ms)
        start_with "$kind" "$E2E_TMP/cfg-$kind"
        wait_widgets 1
        mapped[$kind]+="$(($(now_ms) - t0)) "
        cpu[$kind]+="$(($(ticks "$PID") * 1000 / hz)) "
        sleep 1 # the rest of start-up, for the peak memory
        peak[$kind]+="$(peak_kib "$PID") "
        end_group "$PID"
        wait "$PID" 2>/dev/null
    done
done

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
summary() {
    local sorted
    sorted=$(printf '%s\n' "$@" | sort -n)
    echo "min $(echo "$sorted" | head -1), median $(median "$@"), max $(echo "$sorted" | tail -1)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "$starts starts of each, alternating:"
# shellcheck disable=SC2086 # the figures are words
for kind in normal big; do
    label=$([ "$kind" = big ] && echo "large " || echo "normal")
    echo "  $label start to window mapped, ms: $(summary ${mapped[$kind]})"
    echo "  $label processor time until then, ms: $(summary ${cpu[$kind]})"
    echo "  $label peak memory (VmHWM), KiB: $(summary ${peak[$kind]})"
done
# shellcheck disable=SC2086
echo "  large / normal, medians: window $(ratio "$(median ${mapped[big]})" "$(median ${mapped[normal]})"), processor $(ratio "$(median ${cpu[big]})" "$(median ${cpu[normal]})"), peak memory $(ratio "$(median ${peak[big]})" "$(median ${peak[normal]})")"

# Both at once for the idle interval: the same seconds for each.
start_with normal "$E2E_TMP/cfg-idle-normal"
normal_pid=$PID
start_with big "$E2E_TMP/cfg-idle-big"
big_pid=$PID
wait_widgets 2
sleep 2
n0=$(ticks "$normal_pid")
b0=$(ticks "$big_pid")
sleep "$idle"
n1=$(ticks "$normal_pid")
b1=$(ticks "$big_pid")
for row in "normal $((n1 - n0)) $normal_pid" "large $((b1 - b0)) $big_pid"; do
    read -r label t pid <<<"$row"
    awk -v l="$label" -v t="$t" -v hz="$hz" -v s="$idle" -v rss="$(rss_kib "$pid")" \
        'BEGIN { printf "  %-6s idle for %d s: %.2f s of processor time (%.3f %% of one core), RSS %d KiB\n", l, s, t / hz, 100 * t / hz / s, rss }'
done
alive "$normal_pid" && alive "$big_pid" || echo "a widget ended during the idle interval"
exit 0
