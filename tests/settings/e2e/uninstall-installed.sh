#!/usr/bin/env bash
# The two installs side by side, and the self-uninstall of each, pressed on the settings screen:
# a scripts/run install into /opt/sorvana-dazovur and the Debian package. Both are installed, each
# with a menu entry of its own; no file is written by both; purging the package leaves the /opt install whole and starting; the
# /opt install's self-uninstall (the helper's remove-install, from its root-owned manifest) leaves
# no file of it and the package untouched; the package's self-uninstall (the helper's
# remove-package, the real apt-get) leaves no file of it. Each also removes the user's own files.
# In the end the watched system folders and the list of packages are as they were. Needs root,
# xvfb-run, xdotool and xwd, and a machine where neither install exists:
#
#   sudo tests/settings/e2e/uninstall-installed.sh build/e2e /tmp/uninstall-e2e <package.deb>
#
# <package.deb> is a package of this source built with the test's knobs (package-update.sh leaves
# one in <its work>/old); <build> is configured here for /opt/sorvana-dazovur with the same knobs.
# <work> keeps the lists, the screens (shots-*) and the logs.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source_root=$(cd "$here/../../.." && pwd)
[ "$(id -u)" = 0 ] || { echo "uninstall-installed: needs root" >&2; exit 2; }
[ $# = 3 ] || { echo "usage: uninstall-installed.sh <build> <work> <package.deb>" >&2; exit 2; }
opt=/opt/sorvana-dazovur
if dpkg-query -W -f '${db:Status-Abbrev}' sorvana-dazovur 2>/dev/null | grep -q '^[ih]' || [ -e "$opt" ]; then
    echo "uninstall-installed: the package or $opt is there already; this check installs and removes its own" >&2
    exit 2
fi
mkdir -p "$1" "$2"
build=$(cd "$1" && pwd)
work=$(cd "$2" && pwd)
deb=$(realpath "$3")
export DEBIAN_FRONTEND=noninteractive
cd "$work"
rm -rf shots-* home fakebin ./*.txt ./*.log
mkdir -p fakebin

watched=(/opt /usr/bin /usr/libexec /usr/share/polkit-1/actions /usr/share/applications /usr/share/icons/hicolor
    /usr/share/metainfo /usr/share/doc /usr/local/share /etc/xdg /var/cache/sorvana-dazovur)
snapshot() {
    for d in "${watched[@]}"; do
        [ ! -e "$d" ] || find "$d" \( -type d -printf '%p\td\t%m\n' \) -o \( ! -type d -printf '%p\t%y\t%m\t%s\t%l\n' \)
    done | sort
    dpkg-query -W -f '${Package}\t${Version}\t${db:Status-Abbrev}\n' | sort
}
snapshot > snapshot-before.txt
status=0
check() { if eval "$2"; then echo "PASS: $1"; else echo "FAIL: $1"; status=1; fi; }
# Regular files and links of a list of paths that are still there.
still_there() { while read -r f; do [ -d "$f" ] || { [ ! -e "$f" ] && [ ! -L "$f" ]; } || echo "$f"; done < "$1"; }

cat > fakebin/pkexec <<'SH'
#!/bin/sh
exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin PKEXEC_UID=$(id -u) "$@"
SH
chmod 755 fakebin/pkexec
# home: a fresh home with the program's own files in it.
home() {
    rm -rf home
    mkdir -p home/.config/autostart home/.cache/com.velkora.SorvanaZirezuv/Updates "home/.local/share/Sorvana Dazovur/Debug" \
        home/.local/state home/run
    chmod 700 home/run
    cat > home/.config/com.velkora.SorvanaZirezuv.json <<'JSON'
{"domain": "com.velkora.SorvanaZirezuv", "values": {
  "appLanguage": {"string": "en"},
  "enableTransitions": {"bool": false},
  "velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
  "appStoreTelemetryConsent": {"string": "declined"}
}}
JSON
    echo x > home/.cache/com.velkora.SorvanaZirezuv/Updates/sorvana-dazovur_9.9.9_amd64.deb
    echo x > "home/.local/share/Sorvana Dazovur/Debug/debug.log"
    printf '[Desktop Entry]\nType=Application\nName=Sorvana Dazovur\nExec=/bin/true\n' > home/.config/autostart/sorvana-dazovur.desktop
}
# drive STEP PROGRAM: presses the uninstall on the settings screen of PROGRAM (drive.sh); rc is
# drive.sh's status (0: the program ended by itself).
drive() {
    home
    mkdir -p "shots-$1"
    rc=0
    env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/home/run" \
        SORVANA_TEST_ADMIN_LAUNCHER="$work/fakebin/pkexec" E2E_STEPS=uninstall E2E_APP="$2" E2E_WORK="$work" \
        E2E_SHOTS="$work/shots-$1" xvfb-run -a -s "-screen 0 1400x900x24" "$here/drive.sh" || rc=$?
    cp app.log "app-$1.log"
    check "the user's own files went" '[ -z "$(find home -mindepth 1 \( -name "*SorvanaZirezuv*" -o -name "Sorvana Dazovur" -o -name sorvana-dazovur.desktop \) -print -quit)" ]'
}
uninstall() {
    drive "$@"
    check "the program ended by itself after its uninstall" '[ "$rc" = 0 ]'
}
install_opt() {
    SZ_INSTALL_PREFIX="$opt" SZ_RUN_BUILD_DIR="$build" SZ_RUN_CHECK=1 xvfb-run -a -s "-screen 0 1600x1000x24" \
        "$source_root/scripts/run" > "run-opt-$1.log" 2>&1
    "$source_root/scripts/check-install" "$opt"
}
start_check() { xvfb-run -a -s "-screen 0 1600x1000x24" "$source_root/scripts/check-start" "$1" > "start-$2.log" 2>&1; }

echo "== a scripts/run install into $opt with a file that is not root's and one the user added =="
cmake -S "$source_root" -B "$build" -DSZ_TEST_HOOKS=ON -UCMAKE_PROJECT_SorvanaDazovur_INCLUDE >/dev/null
install_opt first
planted="$opt/lib/sorvana-dazovur/libsorvana-sound.so"
chown nobody: "$planted"
echo notes > "$opt/share/notes.txt"
E2E_UNINSTALL_WAIT=20 drive leftovers "$opt/bin/sorvana-dazovur"
check "the program stays and says what stayed" '[ "$rc" = 1 ]'
find "$opt" | sort | tee find-opt-leftovers.txt
check "only the two files and the folders that hold them stay" '[ "$(find "$opt" ! -type d | sort)" = "$(printf "%s\n" "$opt/lib/sorvana-dazovur/libsorvana-sound.so" "$opt/share/notes.txt")" ]'
grep 'Not removed' app-leftovers.log | tee not-removed.txt
check "each is named once, with why" '[ "$(grep -c . not-removed.txt)" = 2 ] && grep -q "$planted (not root.s)" not-removed.txt && grep -q "$opt/share (a folder with other files)" not-removed.txt'
check "the install's system files went" '! grep -q "$opt" -r /usr/share/polkit-1/actions /usr/local/share 2>/dev/null'
# What the screen advises: an administrator removes them.
rm -rf "$opt"

echo "== the scripts/run install into $opt =="
install_opt second
cp "$opt/share/sorvana-dazovur/install-manifest.txt" manifest.txt
find "$opt" | sort > find-opt-installed.txt
package_entry=/usr/share/applications/com.velkora.SorvanaZirezuv.desktop
opt_entry=/usr/local/share/applications/com.velkora.SorvanaZirezuv.opt_sorvana_dazovur.desktop
# The program's only entry: its plain name, which has nothing to be told apart from.
check "alone, the /opt install's entry has the program's name" 'grep -qx "Name=Sorvana Dazovur" "$opt_entry"'

echo "== the package beside it =="
apt-get install -y -q "$deb" > apt-install.log
"$source_root/scripts/check-install" /usr
dpkg -l sorvana-dazovur | tail -n 1 | tee dpkg-l-installed.txt
dpkg -L sorvana-dazovur | sort > dpkg-L-installed.txt
both=$(comm -12 <(still_there dpkg-L-installed.txt | sort) <(sort manifest.txt))
check "no file is the package's and the /opt install's both" '[ -z "$both" ]'
grep -E '/usr/share/polkit-1/actions/|/applications/|/icons/' dpkg-L-installed.txt manifest.txt | grep -v '/$' > system-files.txt || true
# The menu shows both, each by a name of its own: the package's entry and the /opt install's, whose
# id carries its prefix (with one id, the /usr/local entry hid the package's) and, installed again
# beside the package (an entry cannot rename itself after what is installed later), its name too.
install_opt beside-package
check "the menu has an entry for each install" '[ -f "$package_entry" ] && [ -f "$opt_entry" ] && grep -qx "Exec=/usr/bin/sorvana-dazovur" "$package_entry" && grep -qx "Exec=$opt/bin/sorvana-dazovur" "$opt_entry"'
check "a user tells them apart by their names" 'grep -qx "Name=Sorvana Dazovur" "$package_entry" && grep -qx "Name=Sorvana Dazovur ($opt)" "$opt_entry"'

echo "== purging the package leaves the /opt install whole =="
apt-get purge -y -q sorvana-dazovur > apt-purge.log
check "every file of the /opt install is there" '[ "$(still_there manifest.txt | wc -l)" = "$(grep -c . manifest.txt)" ]'
check "the /opt install's checks pass" '"$source_root/scripts/check-install" "$opt" > check-opt-after-purge.log 2>&1'
check "the /opt program starts" 'start_check "$opt/bin/sorvana-dazovur" opt-after-purge'
apt-get install -y -q "$deb" > apt-install-again.log

echo "== the /opt install's self-uninstall =="
uninstall opt "$opt/bin/sorvana-dazovur"
{ find "$opt" 2>&1 || true; } | tee find-opt-after.txt
check "no file of the /opt install is left" '[ -z "$(still_there manifest.txt)" ] && [ ! -e "$opt" ]'
check "the package is untouched" 'dpkg --verify sorvana-dazovur && "$source_root/scripts/check-install" /usr > check-usr-after-opt.log 2>&1'

echo "== the package's self-uninstall =="
drive package /usr/bin/sorvana-dazovur
# Where apt-get said that packages installed automatically are no longer needed (on this machine,
# for this package or any other), the program stays and says how to remove them.
if grep -q 'Packages no longer needed (apt autoremove)' app-package.log; then
    check "the program stays and says how apt removes what is no longer needed" '[ "$rc" = 1 ]'
else
    check "the program ended by itself after its uninstall" '[ "$rc" = 0 ]'
fi
{ dpkg -l sorvana-dazovur 2>&1 || true; } | tail -n 1 | tee dpkg-l-after.txt
{ dpkg -L sorvana-dazovur 2>&1 || true; } | tee dpkg-L-after.txt
check "dpkg knows no sorvana-dazovur installed" '! dpkg-query -W -f "\${db:Status-Abbrev}" sorvana-dazovur 2>/dev/null | grep -q "^[ih]"'
check "no file of the package is left" '[ -z "$(still_there dpkg-L-installed.txt)" ] && [ ! -e /var/cache/sorvana-dazovur ]'

echo "== the machine as it was =="
# desktop-file-utils' trigger, run by dpkg for the package while the /opt install's menu folder
# was there, wrote its own cache into that folder; it is that tool's file, not the program's, and
# it alone kept the folder. It goes here, so the machine is left as it was.
if [ -f /usr/local/share/applications/mimeinfo.cache ] && [ -z "$(find /usr/local/share/applications -mindepth 1 ! -name mimeinfo.cache)" ] \
    && ! grep -q "^/usr/local/share/applications"$'\t' snapshot-before.txt; then
    echo "note: /usr/local/share/applications holds only desktop-file-utils' mimeinfo.cache; removed"
    rm -r /usr/local/share/applications
fi
snapshot > snapshot-after.txt
check "the watched folders and the packages are as they were" 'diff snapshot-before.txt snapshot-after.txt > snapshot.diff'
[ ! -s snapshot.diff ] || cat snapshot.diff
exit "$status"
