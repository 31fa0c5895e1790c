#!/usr/bin/env bash
# The self-update of the program installed by its Debian package, through the real apt-get: the
# package of this source (version V) is installed, a newer one (V with its last number raised,
# from the same source) is signed and served on a loopback feed over HTTPS, the running program
# downloads and verifies it and hands it to the installed helper, which installs it with apt-get;
# the next start runs the new version, and its updater finds nothing newer on the same feed. Then
# the feed names a newer version whose file is the older package: the helper refuses it before
# apt-get. The package is purged at the end, and on a machine that had no staging folder the purge
# removes the one the helper made.
# Needs root (it installs and purges sorvana-dazovur with apt-get), xvfb-run, xdotool, xwd and
# openssl, and a machine where sorvana-dazovur is not installed:
#
#   sudo tests/settings/e2e/package-update.sh build/e2e /tmp/package-e2e
#
# <build> is configured here (Release, the test's knobs on, the public half of a key made for this
# run, the prefix /usr): the packages are test builds, never to ship. <work> lies under /tmp and
# keeps the packages (old/, new/), the screens of each step (shots-*) and the logs.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source_root=$(cd "$here/../../.." && pwd)
[ "$(id -u)" = 0 ] || { echo "package-update: needs root (apt-get installs the package)" >&2; exit 2; }
if dpkg-query -W -f '${db:Status-Abbrev}' sorvana-dazovur 2>/dev/null | grep -q '^[ih]'; then
    echo "package-update: sorvana-dazovur is installed already; this check installs and purges its own" >&2
    exit 2
fi
mkdir -p "$1" "$2"
build=$(cd "$1" && pwd)
work=$(cd "$2" && pwd)
case "$work" in
    /tmp/*|/var/tmp/*) ;;
    *) echo "package-update: <work> must lie under /tmp or /var/tmp, where the helper takes a package from root" >&2; exit 2 ;;
esac
port=${E2E_PORT:-18444}
staging_root=/var/cache/sorvana-dazovur
had_staging_root=0
[ ! -e "$staging_root" ] || had_staging_root=1
export DEBIAN_FRONTEND=noninteractive

rm -rf "$work/old" "$work/new" "$work/www" "$work"/shots-* "$work/fakebin" "$work/home"
mkdir -p "$work/www/zirezuv" "$work/www/pkg" "$work/fakebin"
openssl genpkey -algorithm ed25519 -out "$work/sign.pem" 2>/dev/null
pub=$(openssl pkey -in "$work/sign.pem" -pubout -outform DER | tail -c 32 | base64 -w0)

# The installed package, then a newer one from the same source: CMake reads a file of ours at the
# end of project(), which raises the version the program, its helper and the package carry.
cmake -S "$source_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSZ_BUILD_TESTS=OFF -DSZ_BUILD_BENCH=OFF \
    -DSZ_TEST_HOOKS=ON -DSZ_UPDATE_PUBLIC_KEY="$pub" -DCMAKE_INSTALL_PREFIX=/usr -UCMAKE_PROJECT_SorvanaDazovur_INCLUDE >/dev/null
old=$(SZ_PACKAGE_BUILD_DIR="$build" SZ_PACKAGE_OUT="$work/old" "$source_root/scripts/package" | tail -n 1)
version=$(dpkg-deb -f "$old" Version)
IFS=. read -r major minor patch <<< "$version"
newer="$major.$minor.$((patch + 1))"
later="$major.$minor.$((patch + 2))"
printf 'set(PROJECT_VERSION %s)\n' "$newer" > "$work/newer-version.cmake"
cmake -S "$source_root" -B "$build" -DCMAKE_PROJECT_SorvanaDazovur_INCLUDE="$work/newer-version.cmake" >/dev/null
new=$(SZ_PACKAGE_BUILD_DIR="$build" SZ_PACKAGE_OUT="$work/new" "$source_root/scripts/package" | tail -n 1)
cmake -S "$source_root" -B "$build" -UCMAKE_PROJECT_SorvanaDazovur_INCLUDE >/dev/null
[ "$(dpkg-deb -f "$new" Version)" = "$newer" ] || { echo "package-update: the newer package is not $newer" >&2; exit 1; }
cp "$new" "$old" "$work/www/pkg/"

cd "$work"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout tls-key.pem -out tls-cert.pem \
    -days 1 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
# feed VERSION FILE: one release of that version whose file is FILE, signed with the run's key.
feed() {
    local file="www/pkg/$2"
    cat > www/zirezuv/appcast.xml <<XML
<?xml version="1.0" encoding="UTF-8"?>
<updates>
  <release>
    <version>$1</version>
    <url>https://127.0.0.1:$port/pkg/$2</url>
    <length>$(stat -c %s "$file")</length>
    <sha256>$(sha256sum "$file" | cut -d' ' -f1)</sha256>
    <signature>$(openssl pkeyutl -sign -inkey sign.pem -rawin -in "$file" | base64 -w0)</signature>
  </release>
</updates>
XML
}
# A fresh home: the service address, English, the privacy question answered (declined).
home() {
    rm -rf home
    mkdir -p home/.config home/.cache home/.local/share home/.local/state home/run
    chmod 700 home/run
    cat > home/.config/com.velkora.SorvanaZirezuv.json <<JSON
{"domain": "com.velkora.SorvanaZirezuv", "values": {
  "velkoraServiceBaseURL": {"string": "https://127.0.0.1:$port"},
  "appLanguage": {"string": "en"},
  "enableTransitions": {"bool": false},
  "velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
  "appStoreTelemetryConsent": {"string": "declined"}
}}
JSON
}
# pkexec's stand-in: the helper gets the clean environment pkexec gives it (no authentication
# agent answers here); apt-get is the real one.
cat > fakebin/pkexec <<'SH'
#!/bin/sh
exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin PKEXEC_UID=$(id -u) "$@"
SH
chmod 755 fakebin/pkexec

python3 "$here/serve.py" "$port" www tls-cert.pem tls-key.pem > server.log 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    apt-get purge -y -q sorvana-dazovur >/dev/null 2>&1 || true
    [ "$had_staging_root" = 1 ] || rm -rf "$staging_root"
}
trap cleanup EXIT
sleep 1

# run STEP: the installed program under Xvfb, driven to the updater's Install (drive.sh).
run() {
    home
    mkdir -p "shots-$1"
    env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/home/run" \
        SORVANA_TEST_TRUST_CERT="$work/tls-cert.pem" SORVANA_TEST_ADMIN_LAUNCHER="$work/fakebin/pkexec" \
        E2E_APP=/usr/bin/sorvana-dazovur E2E_WORK="$work" E2E_SHOTS="$work/shots-$1" \
        xvfb-run -a -s "-screen 0 1400x900x24" "$here/drive.sh"
    cp app.log "app-$1.log"
}
status=0
check() { if eval "$2"; then echo "PASS: $1"; else echo "FAIL: $1"; status=1; fi; }
apt_runs() { grep -c '^Start-Date' /var/log/apt/history.log 2>/dev/null || echo 0; }

echo "== installing $version =="
apt-get install -y -q "$old" > apt-install.log
dpkg -l sorvana-dazovur | tail -n 1 | tee dpkg-l-before.txt
dpkg -L sorvana-dazovur > dpkg-L-before.txt
echo "dpkg -L: $(grep -c . dpkg-L-before.txt) entries"

echo "== the update to $newer through apt-get =="
feed "$newer" "$(basename "$new")"
run update
dpkg -l sorvana-dazovur | tail -n 1 | tee dpkg-l-after.txt
check "the package is now $newer" '[ "$(dpkg-query -W -f "\${Version}" sorvana-dazovur)" = "$newer" ]'
check "the staged copy is gone" '[ -z "$(ls -A "$staging_root/updates" 2>/dev/null)" ]'

echo "== the next start runs $newer, and finds nothing newer than itself on the same feed =="
dpkg-deb -x "$new" new-files
downloads=$(grep -c 'GET /pkg/' server.log || true)
run restart
check "the program that started is the new package's" 'cmp -s /usr/bin/sorvana-dazovur new-files/usr/bin/sorvana-dazovur'
check "its updater read the feed and downloaded nothing" 'grep -q "GET /zirezuv/appcast.xml" server.log && [ "$(grep -c "GET /pkg/" server.log)" = "$downloads" ]'

echo "== a feed naming $later whose file is the older package: refused before apt-get =="
feed "$later" "$(basename "$old")"
before=$(apt_runs)
run refused
check "the older package was downloaded and handed over" 'grep -q "GET /pkg/$(basename "$old")" server.log'
check "apt-get did not run" '[ "$(apt_runs)" = "$before" ]'
check "the package is still $newer" '[ "$(dpkg-query -W -f "\${Version}" sorvana-dazovur)" = "$newer" ]'

echo "== purging =="
apt-get purge -y -q sorvana-dazovur > apt-purge.log
{ dpkg -l sorvana-dazovur 2>&1 || true; } | tail -n 1 | tee dpkg-l-purged.txt
left=$(while read -r f; do [ -d "$f" ] || { [ ! -e "$f" ] && [ ! -L "$f" ]; } || echo "$f"; done < dpkg-L-before.txt)
check "no file of the package is left" '[ -z "$left" ]'
check "the purge removed what the helper made in $staging_root" '[ "$had_staging_root" = 1 ] || [ ! -e "$staging_root" ]'
exit "$status"
