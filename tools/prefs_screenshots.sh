#!/usr/bin/env bash
# Pictures of the preferences window as a user sees it: the real program on a
# private X display (Xvfb, openbox, picom), one PNG of the window (with its
# frame) for every page at 96 DPI and for two pages at 144 DPI.
#   tools/prefs_screenshots.sh [program] [folder]
# program defaults to build/quorvane, folder to the program's screenshots/;
# the files are prefs-<page>-<dpi>dpi.png.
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

# shoot dpi page : the window opened on that page at that resolution.
shoot() {
    stop_quorvane
    echo "Xft.dpi: $1" | xrdb -merge
    rm -rf "$(settings_dir)"
    # A first start opens the window, on the page lastSelectedTab names.
    write_settings maximiseFormX=900 maximiseFormY=60 gaugeSize=40 "lastSelectedTab=$2" \
        formXPos=600 formYPos=600
    start_quorvane
    wait_for_widget
    wait_until 10 prefs_shown || fail "the preferences did not open on $2"
    sleep 1.5
    local window x y w h
    window=$(prefs_window)
    read -r x y <<<"$(window_pos "$window")"
    read -r w h <<<"$(window_size "$window")"
    screenshot shot
    # With openbox's frame: its borders and its title bar.
    convert "$E2E_TMP/shot.png" -crop "$((w + 12))x$((h + 30))+$((x - 6))+$((y - 26))" +repage \
        "$out/prefs-$2-$1dpi.png" || fail "could not crop the screenshot"
    echo "$out/prefs-$2-$1dpi.png"
}

for page in general config fonts sounds position development window about; do
    shoot 96 "$page"
done
shoot 144 general
shoot 144 position
pass
