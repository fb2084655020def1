# Sourced by installed.sh and package.sh after the end-to-end harness: the
# checks both make of an installed tree (P/bin, P/lib/quorvane, P/share) and
# of the program run from it.

APP_ID=io.github.quorvane.Quorvane
ICON_SIZES="16 24 32 48 64 128 256"

# check_tree P : the files a user's desktop needs are there, of the right
# kind, and nothing else is.
check_tree() {
    local p=$1 f size link
    for f in lib/quorvane/plugins/libquorvane_sound.so lib/quorvane/Resources/images/Quorvane.png lib/quorvane/Resources/images/about.png \
        lib/quorvane/Resources/sounds/lock.wav lib/quorvane/Resources/sounds/ting.wav \
        lib/quorvane/Resources/sounds/till.wav lib/quorvane/Resources/txt/about.txt \
        lib/quorvane/help/Help.chm lib/quorvane/help/html/index.html \
        share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
        share/icons/hicolor/scalable/apps/quorvane.svg; do
        [ -f "$p/$f" ] || fail "no $f in $p"
    done
    [ -x "$p/lib/quorvane/quorvane" ] && [ ! -L "$p/lib/quorvane/quorvane" ] ||
        fail "no program at $p/lib/quorvane/quorvane"
    # A relative link keeps working wherever the tree is put.
    link=$(readlink "$p/bin/quorvane") || fail "$p/bin/quorvane is not a link"
    [ "$link" = ../lib/quorvane/quorvane ] ||
        fail "$p/bin/quorvane points to '$link', expected ../lib/quorvane/quorvane"
    for size in $ICON_SIZES; do
        f=share/icons/hicolor/${size}x$size/apps/quorvane.png
        [ -f "$p/$f" ] || fail "no $f in $p"
        [ "$(identify -format '%w %h' "$p/$f" 2>/dev/null)" = "$size $size" ] ||
            fail "$f is $(identify -format '%wx%h' "$p/$f" 2>/dev/null), expected ${size}x$size"
        # The round picture on a transparent surround, not on a square.
        local corner middle
        corner=$(file_pixel "$p/$f" 0 0)
        middle=$(file_pixel "$p/$f" $((size / 2)) $((size / 2)))
        [ "${corner:6:2}" = 00 ] || fail "$f is not transparent in its corner ($corner)"
        [ "${middle:6:2}" = FF ] || fail "$f is not opaque in its middle ($middle)"
    done
    # Nothing of the build: only the program's folder and the desktop's files.
    local stray
    stray=$(cd "$p" && find . ! -type d | sed 's|^\./||' |
        grep -Ev '^(bin/quorvane|lib/quorvane/.+|share/(applications|metainfo|man/man1|icons/hicolor|doc/quorvane)/.+)$')
    [ -z "$stray" ] || fail "files that do not belong in $p: $stray"
    stray=$(cd "$p/lib/quorvane" && find . ! -type d | sed 's|^\./||' |
        grep -Ev '^(quorvane|plugins/libquorvane_sound\.so|Resources/(images|sounds|txt)/.+|help/.+)$')
    [ -z "$stray" ] || fail "files of the build in $p/lib/quorvane: $stray"
}

# validate P manual-page : what the desktop's own tools say of the launcher,
# the description and the manual page (nothing but a pass is accepted).
validate() {
    local p=$1 page=$2 out
    for tool in desktop-file-validate appstreamcli groff man; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/deps.sh installs it)"
    done
    out=$(desktop-file-validate "$p/share/applications/$APP_ID.desktop" 2>&1) && [ -z "$out" ] ||
        fail "desktop-file-validate: $out"
    out=$(appstreamcli validate --no-net "$p/share/metainfo/$APP_ID.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $out"
    step "appstreamcli: $(echo "$out" | tail -n1)"
    out=$(zcat -f "$page" | groff -ww -z -man 2>&1) && [ -z "$out" ] || fail "groff -ww: $out"
    out=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null) && [ -z "$out" ] || fail "man -l: $out"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'gaugeSize (default 25)' ||
        fail "man -l $page does not show the settings"
}

picture_width() {
    screenshot width
    local w
    read -r _ _ w _ <<<"$(picture_box width)" || return 1
    echo "$w"
}

# run_installed program : the installed program, started through the given
# path, finds its files where it was installed: the widget shows its
# picture, the about picture and the one-page help come up, and "Open Help
# CHM" opens the help pages beside the program.
run_installed() {
    QUORVANE=$1
    local folder
    folder=$(dirname "$(readlink -f "$QUORVANE")")
    # A stand-in for the desktop's opener, first on PATH: records what it is given.
    mkdir -p "$E2E_TMP/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$E2E_TMP" >"$E2E_TMP/bin/xdg-open"
    chmod +x "$E2E_TMP/bin/xdg-open"
    PATH="$E2E_TMP/bin:$PATH"

    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=40 maximiseFormY=30 enableSounds=1
    start_quorvane
    wait_for_widget
    step "the picture"
    local want=562 w
    wait_until 5 eval 'w=$(picture_width) && [ $((w - want)) -le 3 ] && [ $((want - w)) -le 3 ]' ||
        fail "the picture is $(picture_width) px wide on the screen, expected about $want"
    [ -z "$(other_windows)" ] || fail "the program shows another window (an error box?) beside the widget"
    # The audio stack waits for the first sound.
    grep -q libQt6Multimedia "/proc/$QPID/maps" && fail "Qt Multimedia is loaded before any sound"

    step "the about picture"
    local px py ax ay colour
    read -r px py <<<"$(pic_point 40 30 100 285 285)"
    colour=$(file_pixel "$folder/Resources/images/about.png" 175 300)
    open_menu "$px" "$py"
    menu_pick down 1
    wait_until 5 about_window >/dev/null || fail "no about window came up"
    read -r ax ay <<<"$(window_pos "$(about_window)")"
    wait_until 3 eval 'screenshot about &&
        pixel_is "$(pixel about $((ax + 175)) $((ay + 300)))" "${colour:0:6}" 16' ||
        fail "the about picture is not on the screen at ($ax, $ay)"
    xdotool mousemove $((ax + 175)) $((ay + 300)) click 1
    wait_until 3 eval '! about_window >/dev/null' || fail "a click did not put the about picture away"

    step "the one-page help"
    local hx hy colours
    open_menu "$px" "$py"
    menu_pick down 5
    wait_until 5 help_window >/dev/null || fail "no help window came up"
    read -r hx hy <<<"$(window_pos "$(help_window)")"
    wait_until 3 eval 'screenshot help && colours=$(convert "$E2E_TMP/help.png" -crop "680x518+$hx+$hy" +repage \
        -format %k info:) && [ "$colours" -gt 1000 ]' ||
        fail "the help window shows no picture (${colours:-no} colours)"
    # The help's menu item sounds ("till"): the first sound, played through
    # the plugin beside the program.
    wait_until 5 grep -q "$folder/plugins/libquorvane_sound.so" "/proc/$QPID/maps" ||
        fail "the first sound did not load $folder/plugins/libquorvane_sound.so"
    xdotool mousemove $((hx + 340)) $((hy + 259)) click 1
    wait_until 5 eval '! help_window >/dev/null' || fail "a click did not put the help away"

    step "\"Open Help CHM\" opens the installed help"
    # "Online Help and other options" is the sixth item from the top; its
    # last item is "Open Help CHM".
    open_menu "$px" "$py"
    local i
    for i in 1 2 3 4 5 6; do
        xdotool key Down
        sleep 0.05
    done
    xdotool key Right
    sleep 0.2
    for i in 1 2 3 4; do
        xdotool key Down
        sleep 0.05
    done
    xdotool key Return
    wait_until 5 test -s "$E2E_TMP/opened" || fail "the help was not handed to the desktop's opener"
    local opened
    opened=$(head -n1 "$E2E_TMP/opened")
    opened=${opened#file://}
    case $opened in
    "$folder"/help/*) ;;
    *) fail "the opener was given '$opened', expected a page in $folder/help" ;;
    esac
    [ -f "$opened" ] || fail "the opener was given '$opened', which does not exist"
    stop_quorvane
}
