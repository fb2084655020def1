#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it from the build folder:
#  - its control fields: name, version, architecture, maintainer, section,
#    priority, homepage, the description's summary, and the dependencies
#    worked out from the program's libraries plus Qt's X11 platform plugin;
#  - its files, unpacked with dpkg-deb -x: the install tree under /usr, the
#    manual page compressed, copyright and changelog in
#    /usr/share/doc/quorvane, nothing of the build;
#  - lintian finds no error in it (its warnings are printed);
#  - the unpacked program runs from where it was unpacked: the widget shows
#    its picture, the about picture and the help come up.
# Usage: package.sh <build folder>
build=$(cd "${1:?usage: package.sh <build folder>}" && pwd) || exit 1
source "$(dirname "$0")/../e2e/harness.sh" "$build/quorvane"
source "$(dirname "$0")/checks.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/deps.sh installs it)"
done

step "cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$E2E_TMP/package") >"$E2E_TMP/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 30 "$E2E_TMP/cpack.log")"
debs=("$E2E_TMP"/package/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
step "  $(basename "$deb")"

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() { [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"; }
expect_field Package quorvane
expect_field Version "$("$build/quorvane" --version | sed 's/^quorvane //')"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section x11
expect_field Priority optional
expect_field Homepage https://github.com/quorvane/quorvane
field Maintainer | grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+>$' ||
    fail "Maintainer is '$(field Maintainer)', expected 'Name <address>'"
[ "$(field Description | head -n1)" = "brass-and-glass picture that lies on the desktop" ] ||
    fail "the description's summary is '$(field Description | head -n1)'"
[ "$(field Description | wc -l)" -gt 3 ] || fail "the description has no long text"
depends=$(field Depends)
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $dep "[\(,]* || ", $depends," == *", $dep,"* ]] ||
        fail "Depends does not name $dep: $depends"
done

step "files"
dpkg-deb -x "$deb" "$E2E_TMP/root" || fail "dpkg-deb -x failed"
[ -z "$(cd "$E2E_TMP/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)" ] ||
    fail "the package puts files outside /usr: $(ls "$E2E_TMP/root")"
check_tree "$E2E_TMP/root/usr"
for f in share/man/man1/quorvane.1.gz share/doc/quorvane/copyright share/doc/quorvane/changelog.gz; do
    [ -f "$E2E_TMP/root/usr/$f" ] || fail "no /usr/$f in the package"
done
[ ! -e "$E2E_TMP/root/usr/share/man/man1/quorvane.1" ] || fail "the manual page is also uncompressed"
validate "$E2E_TMP/root/usr" "$E2E_TMP/root/usr/share/man/man1/quorvane.1.gz"

step "lintian"
lintian --no-tag-display-limit "$deb" >"$E2E_TMP/lintian.txt" 2>&1
sed 's/^/    /' "$E2E_TMP/lintian.txt"
grep -q '^E: ' "$E2E_TMP/lintian.txt" && fail "lintian reports errors"

step "the unpacked program runs from where it was unpacked"
run_installed "$E2E_TMP/root/usr/bin/quorvane"
pass
