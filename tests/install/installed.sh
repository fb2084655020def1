#!/usr/bin/env bash
# The install tree as `cmake --install <build> --prefix P` makes it:
#  - P holds the program and its run-time folders in lib/quorvane, a relative
#    link in bin, the launcher, the icons at every size of the icon theme
#    (each of the size its folder names, round on a transparent surround),
#    the software-centre description and the manual page, and nothing of the
#    build (tests, build tools);
#  - desktop-file-validate, appstreamcli and groff/man accept them;
#  - the whole tree moved elsewhere, the program started through P/bin finds
#    its files: the widget shows its picture, the about picture and the
#    one-page help come up, and "Open Help CHM" opens the installed pages.
# Usage: installed.sh <build folder>
build=$(cd "${1:?usage: installed.sh <build folder>}" && pwd) || exit 1
source "$(dirname "$0")/../e2e/harness.sh" "$build/quorvane"
source "$(dirname "$0")/checks.sh"

step "cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$E2E_TMP/prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 20 "$E2E_TMP/install.log")"
check_tree "$E2E_TMP/prefix"
[ -f "$E2E_TMP/prefix/share/man/man1/quorvane.1" ] || fail "no share/man/man1/quorvane.1"

step "validators"
validate "$E2E_TMP/prefix" "$E2E_TMP/prefix/share/man/man1/quorvane.1"

step "the tree moved to another folder runs from there"
mv "$E2E_TMP/prefix" "$E2E_TMP/moved" || fail "cannot move the installed tree"
"$E2E_TMP/moved/bin/quorvane" --version | grep -qx 'quorvane [0-9.]*' ||
    fail "the installed program's --version says '$("$E2E_TMP/moved/bin/quorvane" --version 2>&1)'"
run_installed "$E2E_TMP/moved/bin/quorvane"
pass
