#!/usr/bin/env bash
# What the running widget costs a user's machine, against the floor: the least
# Qt program that shows the same picture (bench/floor), measured in the same
# run on the same private X display (Xvfb 1920x1080, openbox, picom), starts
# interleaved. Prints figures and their ratios to the floor; asserts nothing.
#   bench/startup_idle.sh [program] [starts] [idle-seconds]
# BEFORE=<another build's quorvane> adds that program as a third column (an
# earlier build, for a before/after table measured in one run).
#
# Per round, each program started in turn (a different one first each round),
# each with its own settings folder and at its own place on the screen: exec
# to its window mapped and to its picture on the screen (bench_startwatch: X
# events, and the window's row read back each millisecond). With all of them
# up, 5 s after the last start (each start is given 1 s before the next one
# begins), their memory (RSS, PSS, anonymous, private):
# running side by side, they share the libraries they have in common alike.
# Then a second start of each with "unhide" (the floor: --one-shot,
# start-paint-exit), timed to its exit, with the windows it mapped. Then each
# program alone for the idle time: its processor time and wakeups, and what
# the X server and the compositor spent meanwhile.
# The wheel notch and the paint come from bench_widget_paint of each build.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/quorvane}
starts=${2:-15}
idle=${3:-60}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
build=$(cd "$(dirname "$program")" && pwd)
floor=$build/bench/floor/quorvane_floor
watch=$build/bench/bench_startwatch
picture=$build/Resources/images/Quorvane.png
for f in "$floor" "$watch"; do
    [ -x "$f" ] || { echo "not built: $f (cmake --build $build)" >&2; exit 1; }
done
before=${BEFORE:-}
if [ -n "$before" ]; then
    [ -x "$before" ] || { echo "no program at BEFORE=$before" >&2; exit 1; }
    before=$(readlink -f "$before")
fi
export E2E_SCREEN=${E2E_SCREEN:-1920x1080x24}
export E2E_DEADLINE=$((starts * 3 * 12 + idle * 3 + 300))
source "$here/tests/e2e/harness.sh" "$program"

zoom=0.25
names=(floor quorvane)
[ -n "$before" ] && names+=(before)
declare -A left=([floor]=40 [quorvane]=440 [before]=840)
top=40

# command_of NAME [unhide] : the command line of one program of the table.
command_of() {
    local config="env XDG_CONFIG_HOME=$E2E_TMP/config-$1"
    case $1 in
    floor) echo "$config $floor --zoom $zoom --at ${left[$1]} $top ${2:+--one-shot} $picture" ;;
    quorvane) echo "$config $QUORVANE ${2:+unhide}" ;;
    before) echo "$config $before ${2:+unhide}" ;;
    esac
}

# fresh_settings NAME : a settings file of its own for that program.
fresh_settings() {
    rm -rf "$E2E_TMP/config-$1"
    mkdir -p "$E2E_TMP/config-$1/Quorvane"
    printf '[Software\\Quorvane]\nfirstTimeRun=false\ngaugeSize=25\nmaximiseFormX=%s\nmaximiseFormY=%s\n' \
        "${left[$1]}" "$top" >"$E2E_TMP/config-$1/Quorvane/settings.ini"
}

# field LINE KEY : the value of KEY=... in a bench_startwatch line.
field() { sed -n "s/.* \?$2=\([^ ]*\).*/\1/p" <<<"$1"; }

declare -A fig # fig[name,figure] = values, one a line

add() { fig[$1,$2]+="$3"$'\n'; }

memory() {
    awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Anonymous:/ { a = $2 }
         /^Private_(Clean|Dirty):/ { u += $2 }
         END { print r, p, a, u }' "/proc/$1/smaps_rollup"
}

# Per thread: "tid ns-run times-run" (processor time and wakeups).
sched() {
    local f
    for f in /proc/"$1"/task/*/schedstat; do
        [ -r "$f" ] && echo "$(basename "$(dirname "$f")") $(cat "$f" 2>/dev/null)"
    done
}
# sched_delta BEFORE AFTER : "ns times" spent between the two samples by the
# threads alive at the second (a thread that ended in between, Qt's idle
# pool thread, took no more than its own ending).
sched_delta() {
    awk 'NR == FNR { t[$1] = $2; n[$1] = $4; next }
         { dt += $2 - t[$1]; dn += $4 - n[$1] } END { print dt + 0, dn + 0 }' \
        <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}

pid_named() {
    local pid
    while read -r pid; do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$1" ] && echo "$pid" && return
    done <"$E2E_PIDS"
}

declare -A running
for i in $(seq "$starts"); do
    # A different program goes first each round.
    order=("${names[@]:$((i % ${#names[@]}))}" "${names[@]:0:$((i % ${#names[@]}))}")
    for name in "${order[@]}"; do
        fresh_settings "$name"
        # shellcheck disable=SC2046
        line=$("$watch" --desktop "$E2E_DESKTOP" --until picture --log "$E2E_TMP/quorvane-$name.err" -- $(command_of "$name"))
        pid=$(field "$line" pid)
        echo "$pid" >>"$E2E_PIDS"
        running[$name]=$pid
        [ "$(field "$line" picture)" != - ] || fail "$name: no picture on the screen ($line)"
        add "$name" mapped "$(field "$line" mapped)"
        add "$name" picture "$(field "$line" picture)"
        # What a program does after its first frame is done before the next
        # one starts, so no start is timed against another's work.
        sleep 1
    done
    sleep 4
    for name in "${order[@]}"; do
        read -r rss pss anon uss <<<"$(memory "${running[$name]}")"
        add "$name" uss "$uss"
        add "$name" rss "$rss"
        add "$name" pss "$pss"
        add "$name" anon "$anon"
    done
    for name in "${order[@]}"; do
        # shellcheck disable=SC2046
        line=$("$watch" --until exit --log "$E2E_TMP/quorvane-$name-second.err" -- $(command_of "$name" unhide))
        [ "$(field "$line" status)" = 0 ] || fail "$name: the second start failed ($line)"
        add "$name" second "$(field "$line" exit)"
        add "$name" secondwindows "$(field "$line" windows)"
    done
    for name in "${order[@]}"; do
        end_group "${running[$name]}"
    done
    echo "round $i of $starts done" >&2
done

xvfb=$(pid_named Xvfb)
picom=$(pid_named picom)
for name in "${names[@]}"; do
    fresh_settings "$name"
    # shellcheck disable=SC2046
    line=$("$watch" --desktop "$E2E_DESKTOP" --until picture --log "$E2E_TMP/quorvane-$name.err" -- $(command_of "$name"))
    pid=$(field "$line" pid)
    echo "$pid" >>"$E2E_PIDS"
    sleep 5
    p0=$(sched "$pid")
    x0=$(sched "$xvfb")
    c0=$(sched "$picom")
    sleep "$idle"
    read -r dt dn <<<"$(sched_delta "$p0" "$(sched "$pid")")"
    read -r dx _ <<<"$(sched_delta "$x0" "$(sched "$xvfb")")"
    read -r dc _ <<<"$(sched_delta "$c0" "$(sched "$picom")")"
    add "$name" idlecpu "$(awk -v d="$dt" -v s="$idle" 'BEGIN { printf "%.2f", d / 1e6 * 60 / s }')"
    add "$name" wakeups "$(awk -v d="$dn" -v s="$idle" 'BEGIN { printf "%.2f", d / s }')"
    add "$name" xcpu "$(awk -v d=$((dx + dc)) -v s="$idle" 'BEGIN { printf "%.2f", d / 1e6 * 60 / s }')"
    end_group "$pid"
done

# The widget's own notch and paint, from each build's benchmark.
paint_figures() {
    local bench
    bench=$(dirname "$1")/bench/bench_widget_paint
    [ -x "$bench" ] || return
    "$bench" 300 2>/dev/null | awk -v name="$2" '
        /^wheel notch/ { sub(/.*cpu median */, ""); print name, "notch", $1 }
        /^paint at zoom 1.20/ { sub(/.*cpu median */, ""); print name, "paint", $1 }'
}
while read -r name what value; do
    [ -n "$name" ] && add "$name" "$what" "$value"
done < <(
    paint_figures "$QUORVANE" quorvane
    [ -n "$before" ] && paint_figures "$before" before
)

# stats VALUES : "median min max" of the numbers (one a line).
stats() {
    sort -g <<<"$1" | awk 'NF { v[n++] = $1 }
        END { if (!n) { print "- - -"; exit }
              m = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
              print m, v[0], v[n - 1] }'
}
# ratios NAME FIGURE : "median min max" of the per-start ratios to the floor.
ratios() {
    paste <(printf '%s' "${fig[$1,$2]:-}") <(printf '%s' "${fig[floor,$3]:-}") |
        awk '$1 != "" && $2 > 0 { print $1 / $2 }' | sort -g |
        awk '{ v[n++] = $1 } END { if (!n) { print "- - -"; exit }
              m = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
              printf "%.2f %.2f %.2f\n", m, v[0], v[n - 1] }'
}
cell() {
    local m lo hi
    read -r m lo hi <<<"$(stats "${fig[$1,$2]:-}")"
    [ "$m" = - ] && { printf '—'; return; }
    if [ "$lo" = "$hi" ]; then printf '%s %s' "$m" "$3"; else printf '%s %s (%s–%s)' "$m" "$3" "$lo" "$hi"; fi
}
ratio_cell() {
    local m lo hi
    read -r m lo hi <<<"$(ratios "$1" "$2" "$3")"
    [ "$m" = - ] && { printf '—'; return; }
    printf '%s× (%s–%s)' "$m" "$lo" "$hi"
}
kib_to_mib() { awk '{ printf "%.1f\n", $1 / 1024 }'; }
for name in "${names[@]}"; do
    for what in rss pss anon uss; do
        fig[$name,$what]=$(printf '%s' "${fig[$name,$what]:-}" | kib_to_mib)
    done
done

echo
echo "Screen $E2E_SCREEN, openbox, picom; $starts interleaved starts each; median (min–max); ratios to the floor per start."
head="| figure | floor | quorvane | quorvane / floor |"
rule="|---|---|---|---|"
if [ -n "$before" ]; then
    head+=" before | before / floor |"
    rule+="---|---|"
fi
echo "$head"
echo "$rule"
row() { # label figure unit floor-figure [no-ratio]
    local q b
    q=$(ratio_cell quorvane "$2" "$4")
    b=$(ratio_cell before "$2" "$4")
    [ -n "${5:-}" ] && q=— && b=—
    local line="| $1 | $(cell floor "$4" "$3") | $(cell quorvane "$2" "$3") | $q |"
    [ -n "$before" ] && line+=" $(cell before "$2" "$3") | $b |"
    echo "$line"
}
row "exec → widget window mapped" mapped ms mapped
row "exec → picture on screen" picture ms picture
row "RSS 5 s after start" rss MiB rss
row "PSS 5 s after start" pss MiB pss
row "anonymous 5 s after start" anon MiB anon
row "private (USS: in no other process) 5 s after start" uss MiB uss
row "\`unhide\` start to exit (floor: --one-shot)" second ms second
row "windows mapped by \`unhide\` (floor: --one-shot)" secondwindows "" secondwindows no-ratio
row "idle CPU per minute ($idle s)" idlecpu ms idlecpu
row "idle wakeups per second" wakeups /s wakeups
row "X server + compositor CPU per minute while idle" xcpu ms xcpu
row "Ctrl+wheel notch (zoom, repaint, write), CPU" notch µs notch
row "paint at zoom 1.2, CPU" paint µs paint
exit 0
