#!/usr/bin/env bash
# Pictures of the widget as a user sees it: the real program on a private X
# display (Xvfb, openbox, picom) over a plain blue desktop, at three sizes
# (gaugeSize 25, 100 and 120), one PNG each.
#   tools/screenshot.sh [program] [folder]
# program defaults to build/quorvane, folder to the program's screenshots/; the files are
# quorvane-25.png, quorvane-100.png and quorvane-120.png. Set
# E2E_NO_COMPOSITOR=1 for the look without a compositor.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/quorvane}
if [ ! -x "$program" ]; then
    echo "no program at $program (build it first: cmake --build build)" >&2
    exit 1
fi
out=${2:-$(dirname "$program")/screenshots}
mkdir -p "$out" || exit 1
out=$(cd "$out" && pwd)

source "$here/tests/e2e/harness.sh" "$program"

for size in 25 100 120; do
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false "gaugeSize=$size" maximiseFormX=40 maximiseFormY=40
    start_quorvane
    wait_for_widget
    wait_until 5 eval 'screenshot shot && picture_box shot >/dev/null' || fail "no picture on the screen"
    # One more frame for anything still settling (fades, first paint).
    sleep 0.5
    screenshot shot
    cp "$E2E_TMP/shot.png" "$out/quorvane-$size.png" || fail "cannot write $out/quorvane-$size.png"
    step "gaugeSize $size: $out/quorvane-$size.png (picture at $(picture_box shot))"
    stop_quorvane
done
exit 0
