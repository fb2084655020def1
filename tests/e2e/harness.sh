# Sourced by every end-to-end script:  source "$(dirname "$0")/harness.sh" "$1"
#
# Gives the script a private X display (Xvfb, openbox, and picom unless
# E2E_NO_COMPOSITOR=1), a solid desktop colour, private HOME, XDG_CONFIG_HOME
# and XDG_RUNTIME_DIR, and helpers to start the program, find its window, read
# its settings file, wait for conditions with a deadline, and read screenshot
# pixels. Whatever ends the script (success, a failed check, a signal, a
# killed shell), every process it started is ended and the temporary folder
# removed; on failure the program's output is printed first.
#
# Settings a script may make before sourcing:
#   E2E_SCREEN          Xvfb screen, default 1280x1024x24
#   E2E_NO_COMPOSITOR   1: no compositor (no picom; xfwm4's own switched off)
#   E2E_WM              window manager: openbox (default, with picom), xfwm4
#                       (its own compositor), mutter or kwin (X11 sessions of
#                       GNOME and KDE, composited by themselves, each in a
#                       D-Bus session of its own)
#   E2E_KEEP            1: keep the temporary folder (screenshots) for a look

set -u
set -o pipefail

QUORVANE=$(readlink -f "${1:-}")
E2E_NAME=$(basename "$0" .sh)
E2E_DESKTOP=3a6ea5 # the desktop colour, RRGGBB
E2E_HELPERS=${E2E_HELPERS:-$(dirname "$QUORVANE")/tests/e2e}

# --- reporting --------------------------------------------------------------

step() { echo "[$E2E_NAME] $*"; }

fail() {
    echo "[$E2E_NAME] FAIL: $*" >&2
    exit 1
}

pass() {
    echo "[$E2E_NAME] PASS"
    exit 0
}

# --- processes and cleanup --------------------------------------------------

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e.XXXXXX") || fail "cannot make a temporary folder"
E2E_PIDS="$E2E_TMP/pids" # one process-group id a line, ended at cleanup
: >"$E2E_PIDS"

# Starts a command in a process group of its own and records the group. The
# pid is left in E2E_LAST_PID. Output goes to $E2E_TMP/<tag>.out and .err.
spawn() {
    local tag=$1
    shift
    setsid "$@" >"$E2E_TMP/$tag.out" 2>"$E2E_TMP/$tag.err" </dev/null &
    E2E_LAST_PID=$!
    echo "$E2E_LAST_PID" >>"$E2E_PIDS"
}

end_group() {
    local pid=$1
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
    return 0
}

end_all() {
    local pid
    # Newest first: the program before picom, openbox and the server.
    if [ -f "$E2E_PIDS" ]; then
        for pid in $(tac "$E2E_PIDS"); do
            end_group "$pid"
        done
    fi
}

print_program_output() {
    local f
    for f in "$E2E_TMP"/quorvane*.err "$E2E_TMP"/quorvane*.out; do
        [ -s "$f" ] || continue
        echo "----- $(basename "$f") -----" >&2
        tail -n 60 "$f" >&2
    done
}

cleanup() {
    local rc=$?
    trap - EXIT INT TERM HUP
    [ -f "$E2E_TMP/stalled" ] && echo "[$E2E_NAME] FAIL: the script ran longer than $E2E_DEADLINE s" >&2
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then # 77: skipped
        print_program_output
        if [ -n "${DISPLAY:-}" ] && xprop -root >/dev/null 2>&1; then
            echo "----- windows on the screen -----" >&2
            local id
            for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
                echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null)\" at $(window_pos "$id")" >&2
            done
            import -silent -window root "$E2E_TMP/failure.png" 2>/dev/null
        fi
        echo "----- settings folder -----" >&2
        ls -la "$(settings_dir)" >&2 2>&1
        [ -f "$E2E_TMP/settings.snapshot" ] || cp "$(settings_file)" "$E2E_TMP/settings.snapshot" 2>/dev/null
        if [ -s "$E2E_TMP/settings.snapshot" ]; then
            echo "----- settings.ini -----" >&2
            cat "$E2E_TMP/settings.snapshot" >&2
        fi
    fi
    end_all
    if [ "${E2E_KEEP:-0}" = 1 ]; then
        : >"$E2E_TMP/ended" # tells the reaper that nothing is left to end
        echo "[$E2E_NAME] kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# A reaper outlives a shell that is killed outright (SIGKILL from a test
# runner's timeout): once the script's process is gone, it ends the recorded
# groups and removes the folder. It never lingers past its parent.
(
    trap '' INT TERM HUP
    parent=$$
    while kill -0 "$parent" 2>/dev/null; do sleep 1; done
    # The folder is gone (or marked) once the cleanup has run.
    if [ -d "$E2E_TMP" ] && [ ! -f "$E2E_TMP/ended" ]; then
        for pid in $(tac "$E2E_PIDS" 2>/dev/null); do
            kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
        done
        [ "${E2E_KEEP:-0}" = 1 ] || rm -rf "$E2E_TMP"
    fi
) </dev/null >/dev/null 2>&1 &
disown $! 2>/dev/null

# A script that stalls is ended with a message rather than by the runner. The
# watchdog is a group of its own, so ending it leaves nothing holding the
# runner's output pipe. A script waits for a command it runs before it takes
# the signal, so the watchdog then ends what the script started, the X server
# among them: a command stuck on the display returns, and the script ends.
E2E_DEADLINE=${E2E_DEADLINE:-200}
setsid bash -c 'sleep "$1"; touch "$2/stalled"; kill -TERM "$3"; sleep 2
    for pid in $(tac "$4"); do
        [ "$pid" = $$ ] || kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
    done' watchdog "$E2E_DEADLINE" "$E2E_TMP" $$ "$E2E_PIDS" \
    </dev/null >/dev/null 2>&1 &
echo "$!" >>"$E2E_PIDS"

# now_ms : milliseconds of the wall clock.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# wait_until SECONDS command... : polls the command every 0.1 s until it
# succeeds (returns 0) or the deadline passes (returns 1). A condition given
# as "eval '...'" sees the caller's variables but not its positional
# parameters ($1 there is this function's): pass those to a function instead.
wait_until() {
    local _wu_deadline=$(($(now_ms) + $1 * 1000))
    shift
    while :; do
        "$@" && return 0
        [ "$(now_ms)" -ge "$_wu_deadline" ] && return 1
        sleep 0.1
    done
}

# --- the private session ----------------------------------------------------

[ -x "$QUORVANE" ] || fail "no program to test at '${1:-}'"
for tool in Xvfb openbox xdotool xprop xwininfo import convert setsid; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool"
done

export HOME="$E2E_TMP/home"
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY USERPROFILE SYSTEMROOT DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# No sound server here; keep Qt's multimedia warnings out of the output.
export QT_LOGGING_RULES="qt.multimedia*=false"

start_display() {
    local fdfile="$E2E_TMP/display"
    : >"$fdfile"
    spawn xvfb Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$fdfile"
    wait_until 15 test -s "$fdfile" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.err")"
    DISPLAY=":$(head -n1 "$fdfile")"
    export DISPLAY
    wait_until 10 xprop -root _XKB_RULES_NAMES >/dev/null 2>&1 ||
        fail "display $DISPLAY does not answer"

    local wm=${E2E_WM:-openbox} composite=on
    [ "${E2E_NO_COMPOSITOR:-0}" = 1 ] && composite=off
    case $wm in
    openbox) spawn wm openbox --sm-disable ;;
    xfwm4) spawn wm xfwm4 --replace --compositor="$composite" ;;
    mutter) spawn wm dbus-run-session -- mutter --x11 --replace --sm-disable ;;
    kwin) spawn wm dbus-run-session -- kwin_x11 --replace ;;
    *) fail "unknown window manager E2E_WM=$wm" ;;
    esac
    command -v "${wm/kwin/kwin_x11}" >/dev/null || fail "missing window manager: $wm"
    wait_until 30 window_manager_ready || fail "$wm did not start: $(cat "$E2E_TMP/wm.err")"

    set_desktop_colour

    if [ "$wm" = openbox ] && [ "$composite" = on ]; then
        start_compositor
    fi
    step "display $DISPLAY ready (screen ${E2E_SCREEN:-1280x1024x24}, window manager: $wm, compositor: $(compositor_owned && echo yes || echo none))"
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

set_desktop_colour() {
    if [ -x "$E2E_HELPERS/e2e_rootbg" ]; then
        "$E2E_HELPERS/e2e_rootbg" "$E2E_DESKTOP" || fail "cannot set the desktop colour"
    else
        fail "helper e2e_rootbg not built (looked in $E2E_HELPERS)"
    fi
}

compositor_running() { xwininfo -root -children 2>/dev/null | grep -q '"picom"'; }
# Whether any compositing manager holds the screen's selection.
compositor_owned() { "$E2E_HELPERS/e2e_cmowner" 2>/dev/null; }

start_compositor() {
    command -v picom >/dev/null || fail "missing tool: picom"
    # No user config, no shadows or fading: what is on the screen is the
    # windows' own pixels.
    spawn picom picom --config /dev/null --backend xrender --no-fading-openclose
    E2E_PICOM_PID=$E2E_LAST_PID
    wait_until 15 compositor_running || fail "picom did not start: $(cat "$E2E_TMP/picom.err")"
    # picom paints its first frame after it has claimed the screen.
    wait_until 10 desktop_shows_colour || fail "the compositor does not show the desktop colour"
}

stop_compositor() {
    [ -n "${E2E_PICOM_PID:-}" ] || return 0
    end_group "$E2E_PICOM_PID"
    E2E_PICOM_PID=
    wait_until 10 not compositor_running || fail "picom did not stop"
}

not() { ! "$@"; }

desktop_shows_colour() {
    screenshot desktop-check
    pixel_is "$(pixel desktop-check 2 2)" "$E2E_DESKTOP" 8
}

# screen_mode WIDTH HEIGHT : switches the screen to that size through RandR
# (the size must fit in Xvfb's screen, E2E_SCREEN) and waits for the switch.
# Status 2 when the helper was not built (no libxcb-randr0-dev).
screen_mode() {
    if [ -z "${E2E_MODES_FD:-}" ]; then
        [ -x "$E2E_HELPERS/e2e_screenmode" ] || return 2
        mkfifo "$E2E_TMP/modes.in" || fail "cannot make a fifo"
        setsid "$E2E_HELPERS/e2e_screenmode" <"$E2E_TMP/modes.in" >"$E2E_TMP/modes.out" \
            2>"$E2E_TMP/modes.err" &
        echo "$!" >>"$E2E_PIDS"
        exec {E2E_MODES_FD}>"$E2E_TMP/modes.in"
        E2E_MODES_ASKED=0
    fi
    echo "$1 $2" >&"$E2E_MODES_FD"
    E2E_MODES_ASKED=$((E2E_MODES_ASKED + 1))
    wait_until 10 modes_answered "$E2E_MODES_ASKED" || fail "no answer from e2e_screenmode"
    local answer
    answer=$(tail -n1 "$E2E_TMP/modes.out")
    [ "$answer" = "ok $1 $2" ] || fail "cannot switch the screen to $1x$2: $answer"
}

modes_answered() { [ "$(wc -l <"$E2E_TMP/modes.out")" -ge "$1" ]; }

screen_size() { xdpyinfo 2>/dev/null | awk '/dimensions:/ { sub(/x/, " ", $2); print $2; exit }'; }

# --- the program ------------------------------------------------------------

settings_dir() { echo "$XDG_CONFIG_HOME/Quorvane"; }
settings_file() { echo "$XDG_CONFIG_HOME/Quorvane/settings.ini"; }

# write_settings key=value... : a settings file as a user would leave it
# (the program's section, one key a line).
write_settings() {
    mkdir -p "$(settings_dir)"
    {
        printf '[Software\\Quorvane]\n'
        local kv
        for kv in "$@"; do printf '%s\n' "$kv"; done
    } >"$(settings_file)"
}

# merged key=value... : the pairs with later keys replacing earlier ones (in
# the place of the first), so a table row can override a script's defaults.
merged() {
    local -A value=()
    local order=() kv k
    for kv in "$@"; do
        k=${kv%%=*}
        [ -n "${value[$k]+set}" ] || order+=("$k")
        value[$k]=${kv#*=}
    done
    for k in "${order[@]}"; do printf '%s=%s\n' "$k" "${value[$k]}"; done
}

# write_merged_settings key=value... : write_settings with merged pairs.
write_merged_settings() {
    local lines=()
    mapfile -t lines < <(merged "$@")
    write_settings "${lines[@]}"
}

# ini_raw key : the value exactly as stored (leading blanks kept), first
# match, name compared without regard to case; status 1 when absent.
ini_raw() {
    local f
    f=$(settings_file)
    [ -f "$f" ] || return 1
    awk -v key="$1" '
        BEGIN { k = tolower(key) }
        { sub(/\r$/, "") }
        /^\[/ { insec = (tolower($0) == "[software\\quorvane]"); next }
        insec {
            i = index($0, "=")
            if (i > 0) {
                name = substr($0, 1, i - 1)
                gsub(/^[ \t]+|[ \t]+$/, "", name)
                if (tolower(name) == k) { print substr($0, i + 1); found = 1; exit }
            }
        }
        END { exit found ? 0 : 1 }' "$f"
}

# ini_get key : the value with blanks around it trimmed, as the program reads it.
ini_get() {
    local v
    v=$(ini_raw "$1") || return 1
    v="${v#"${v%%[![:space:]]*}"}"
    v="${v%"${v##*[![:space:]]}"}"
    printf '%s\n' "$v"
}

ini_is() { [ "$(ini_get "$1" 2>/dev/null)" = "$2" ]; }
ini_has() { ini_raw "$1" >/dev/null 2>&1; }

# start_quorvane [args] : starts the program in the background; its pid is
# QPID (each start's output in quorvane-<n>.out/.err).
E2E_STARTS=0
start_quorvane() {
    E2E_STARTS=$((E2E_STARTS + 1))
    spawn "quorvane-$E2E_STARTS" "$QUORVANE" "$@"
    QPID=$E2E_LAST_PID
}

alive() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

# stop_quorvane : ends the last started program (it has no quit of its own
# besides the menu) and waits for it.
stop_quorvane() {
    [ -n "${QPID:-}" ] || return 0
    end_group "$QPID"
    wait "$QPID" 2>/dev/null
    QPID=
}

# The widget window: the mapped top-level window titled "velmar Widget".
# Prints its id; status 1 when there is none.
widget_window() {
    local ids id
    ids=$(xdotool search --onlyvisible --name '^velmar Widget$' 2>/dev/null) || return 1
    for id in $ids; do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

widget_count() {
    local n=0 id
    for id in $(xdotool search --onlyvisible --name '^velmar Widget$' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && n=$((n + 1))
    done
    echo "$n"
}

# wait_for_widget [seconds] : sets WID to the widget window, or fails.
wait_for_widget() {
    local seconds=${1:-15}
    wait_until "$seconds" widget_window >/dev/null ||
        fail "no mapped window titled \"velmar Widget\" within $seconds s"
    WID=$(widget_window)
}

# window_pos id : "x y" of the window's top-left corner on the screen.
window_pos() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        END { if (x == "" || y == "") exit 1; print x, y }'
}

window_size() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { if (w == "" || h == "") exit 1; print w, h }'
}

window_at() { [ "$(window_pos "$1")" = "$2 $3" ]; }

# window_states id : the window's _NET_WM_STATE atoms, one a line.
window_states() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p' | tr ',' '\n' | tr -d ' '
}

has_state() { window_states "$1" | grep -qx "$2"; }

# The program's other windows, each while mapped: the about picture (the
# "velmar Widget" window that is not $WID), the one-page help and the
# preferences.
about_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^velmar Widget$' 2>/dev/null); do
        [ "$id" != "$WID" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id" && return 0
    done
    return 1
}

help_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quorvane One-Page Help$' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id" && return 0
    done
    return 1
}

prefs_window() { xdotool search --onlyvisible --name '^Quorvane Preferences$' 2>/dev/null | head -n1; }
prefs_shown() { [ -n "$(prefs_window)" ]; }

# --- screenshots ------------------------------------------------------------

# screenshot name : the whole screen as $E2E_TMP/<name>.png
screenshot() {
    # Bounded, and tried twice: a screenshot that does not come back within
    # seconds is a stall of the display, not a result.
    timeout 15 import -silent -window root "$E2E_TMP/$1.png" 2>/dev/null ||
        timeout 15 import -silent -window root "$E2E_TMP/$1.png" 2>/dev/null ||
        fail "screenshot failed"
}

# pixel name x y : "RRGGBB" of one pixel of a screenshot.
pixel() { file_pixel "$E2E_TMP/$1.png" "$2" "$3"; }

# file_pixel path x y : "RRGGBB" of one pixel of a picture file ("RRGGBBAA"
# where the file has an alpha channel).
file_pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6,8\}\).*/\1/p' | head -n1 | tr 'a-f' 'A-F'
}

# pixel_is RRGGBB RRGGBB tolerance : each channel within the tolerance.
pixel_is() {
    [ -n "$1" ] && [ -n "$2" ] || return 1
    local a=$1 b=$2 tol=${3:-0} i d
    for i in 0 2 4; do
        d=$((16#${a:i:2} - 16#${b:i:2}))
        [ "${d#-}" -le "$tol" ] || return 1
    done
    return 0
}

# count_pixels name colour [x y w h] : how many pixels of a screenshot (or of a
# region of it) have exactly that colour.
count_pixels() {
    local name=$1 colour=$2 region=""
    [ $# -ge 6 ] && region="-crop ${5}x${6}+${3}+${4} +repage"
    # shellcheck disable=SC2086
    convert "$E2E_TMP/$name.png" $region -fill black +opaque "#$colour" -fill white -opaque "#$colour" \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# picture_box name [x y w h] : "x y width height" of what is not desktop on a
# screenshot, or on a region of it (the bounding box of the picture when
# nothing else is there). Coordinates are the screen's.
picture_box() {
    local name=$1 ox=0 oy=0 region=()
    if [ $# -ge 5 ]; then
        ox=$2
        oy=$3
        region=(-crop "${4}x${5}+${2}+${3}" +repage)
    fi
    convert "$E2E_TMP/$name.png" "${region[@]}" -bordercolor "#$E2E_DESKTOP" -border 1 -fuzz 3% \
        -trim -format '%w %h %X %Y' info: 2>/dev/null |
        awk -v ox="$ox" -v oy="$oy" '{
            if ($1 <= 1 && $2 <= 1) exit 1
            print ox + $3 - 1, oy + $4 - 1, $1, $2 }'
}

# The picture is drawn 570 by 570 units from (15, 27), times the zoom
# (gaugeSize / 100), inside the widget window.
# pic_point wx wy gaugeSize u v : the screen point of picture unit (u, v).
pic_point() {
    awk -v wx="$1" -v wy="$2" -v g="$3" -v u="$4" -v v="$5" \
        'BEGIN { z = g / 100; printf "%d %d\n", wx + (15 + u) * z, wy + (27 + v) * z }'
}

# --- input ------------------------------------------------------------------

# drag x1 y1 x2 y2 : left-button drag on the screen in small steps, as a hand would.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 n=10 i
    xdotool mousemove "$x1" "$y1"
    sleep 0.1
    xdotool mousemove "$((x1 + 1))" "$y1" # a move with no button sets the grab point
    sleep 0.1
    xdotool mousemove "$x1" "$y1"
    sleep 0.1
    xdotool mousedown 1
    for i in $(seq 1 $n); do
        xdotool mousemove "$((x1 + (x2 - x1) * i / n))" "$((y1 + (y2 - y1) * i / n))"
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
}

# --- the right-click menu ---------------------------------------------------

# The program's windows other than the widget that are on the screen now.
other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class '^Quorvane$' 2>/dev/null); do
        [ "$id" = "${WID:-}" ] || echo "$id"
    done
}

# open_menu x y : right-click there and wait for the menu; MENU is its window.
open_menu() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 3
    wait_until 5 eval 'MENU=$(other_windows | head -n1); [ -n "$MENU" ]' ||
        fail "a right click at ($1, $2) opened no menu"
    wait_until 5 eval 'xwininfo -id "$MENU" 2>/dev/null | grep -q IsViewable' ||
        fail "the menu did not map"
}

menu_gone() { ! xwininfo -id "$MENU" 2>/dev/null | grep -q IsViewable; }

# menu_pick up|down n : with the menu open, n presses of the arrow key from
# no selection (Up starts at the last item, Down at the first; separators are
# skipped), then Return. Counting from the ends keeps away from the blank
# items in the middle of the menu.
menu_pick() {
    local key=Up i
    [ "$1" = down ] && key=Down
    for i in $(seq "$2"); do
        xdotool key "$key"
        sleep 0.05
    done
    xdotool key Return
    wait_until 5 menu_gone || fail "the menu is still open after choosing an item"
}

# Counted from the bottom (menu_pick up): "Close Widget" 1, "Hide Widget…" 2,
# "Lock Widget" 3, "Turn all functions ON" 4, "Switch off my functions" 5,
# "Reload Widget (F5)" 6. From the top (menu_pick down): "About…" 1, "Widget
# Preferences" 2, "Donate a coffee with KoFi" 3.
# shellcheck disable=SC2034 # used by the scripts
readonly MENU_QUIT=1 MENU_HIDE=2 MENU_LOCK=3 MENU_FUNCTIONS_ON=4 MENU_SWITCH_OFF=5 \
    MENU_RELOAD=6 MENU_COFFEE=3

# wait_for_box : a modal box of the program has the keyboard; BOX is its window.
wait_for_box() {
    wait_until 5 eval 'BOX=$(xdotool getactivewindow 2>/dev/null) && [ "$BOX" != "${WID:-}" ] &&
        [ "$(xdotool getwindowname "$BOX")" = Quorvane ] && other_windows | grep -qx "$BOX"' ||
        fail "no message box of the program took the keyboard"
}

start_display
