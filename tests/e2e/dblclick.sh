#!/usr/bin/env bash
# The double-click on the picture, on the real program:
#  - dblClickCommand "%userprofile%/bin/mark.sh" runs that script (the variable
#    taken from USERPROFILE) with no arguments, in the program's folder;
#  - Shift pressed while the widget has the focus makes the next double-click
#    open openFile through the desktop's opener (xdg-open) instead, once;
#  - "%USERPROFILE%" in capitals is not expanded, so the script does not run;
#  - an all-blank dblClickCommand does nothing.
source "$(dirname "$0")/harness.sh" "$1"

export USERPROFILE="$E2E_TMP/profile"
mkdir -p "$USERPROFILE/bin" "$E2E_TMP/bin"
# The script leaves one line per run: its working folder and argument count.
cat >"$USERPROFILE/bin/mark.sh" <<'EOF'
#!/bin/sh
printf '%s %s\n' "$(pwd -P)" "$#" >>"$(dirname "$0")/../ran"
EOF
chmod +x "$USERPROFILE/bin/mark.sh"
# A stand-in for the desktop's opener, first on PATH: records what it was given.
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/opened"
EOF
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
echo "a document" >"$USERPROFILE/doc.txt"

RAN="$USERPROFILE/ran"
runs() { [ -f "$RAN" ] && wc -l <"$RAN" || echo 0; }
opens() { [ -f "$E2E_TMP/opened" ] && wc -l <"$E2E_TMP/opened" || echo 0; }
program_folder=$(dirname "$QUORVANE")

start_with() { # dblClickCommand
    stop_quorvane
    rm -rf "$(settings_dir)"
    write_settings firstTimeRun=false gaugeSize=100 maximiseFormX=0 maximiseFormY=0 \
        "dblClickCommand=$1" "openFile=$USERPROFILE/doc.txt"
    start_quorvane
    wait_for_widget
    read -r PX PY <<<"$(pic_point 0 0 100 285 200)"
}

double_click() {
    xdotool mousemove "$PX" "$PY"
    sleep 0.1
    xdotool click --repeat 2 --delay 80 1
    # Clicks further apart than a double-click's interval stay apart.
    sleep 0.6
}

step "a double-click runs %userprofile%/bin/mark.sh in the program's folder"
start_with "%userprofile%/bin/mark.sh"
double_click
wait_until 5 eval '[ "$(runs)" -ge 1 ]' || fail "the double-click did not run the command"
[ "$(head -n1 "$RAN")" = "$(cd "$program_folder" && pwd -P) 0" ] ||
    fail "the command ran as '$(head -n1 "$RAN")', expected '$(cd "$program_folder" && pwd -P) 0' (folder, no arguments)"

step "Shift, then a double-click, opens openFile through xdg-open, once"
xdotool mousemove "$PX" "$PY" click 1 # the widget takes the keyboard focus
wait_until 5 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ]' ||
    fail "a click on the picture does not give the widget the keyboard focus"
sleep 0.6
xdotool key shift
double_click
wait_until 5 eval '[ "$(opens)" -ge 1 ]' || fail "Shift and a double-click did not open openFile"
opened=$(head -n1 "$E2E_TMP/opened")
case $opened in
"$USERPROFILE/doc.txt" | "file://$USERPROFILE/doc.txt") ;;
*) fail "xdg-open was given '$opened', expected $USERPROFILE/doc.txt" ;;
esac
[ "$(runs)" = 1 ] || fail "the command ran as well as the file being opened"
double_click
wait_until 5 eval '[ "$(runs)" -ge 2 ]' || fail "the double-click after the Shift one did not run the command"
[ "$(opens)" = 1 ] || fail "openFile was opened again without Shift"

# dblClickCommand | whether the desktop's opener may be asked (a command that
# names no file goes to the opener as any other document would, and fails there)
cases=(
    "%USERPROFILE%/bin/mark.sh|yes"
    "   |no"
)
for row in "${cases[@]}"; do
    IFS='|' read -r command may_open <<<"$row"
    step "dblClickCommand '$command' runs nothing"
    before=$(runs)
    opens_before=$(opens)
    start_with "$command"
    double_click
    sleep 1
    [ "$(runs)" = "$before" ] || fail "'$command' ran the script"
    if [ "$may_open" = no ]; then
        [ "$(opens)" = "$opens_before" ] || fail "'$command' opened '$(tail -n1 "$E2E_TMP/opened")'"
    fi
    alive "$QPID" || fail "the program ended after a double-click with '$command'"
done

pass
