#!/usr/bin/env bash
# The running program finds, downloads and verifies an update from a feed served on loopback
# over HTTPS and hands the verified package to the installed privileged helper, which runs for
# real: it copies the package into /var/cache/sorvana-dazovur/updates (made here when missing, as
# on a fresh machine), checks its signature again with the key built into it and hands that copy
# to apt-get, whose stand-in records its arguments instead of installing. Needs root (the helper
# is installed root-owned and run as root, by a stand-in for pkexec, since no authentication
# agent answers here), xvfb-run, xdotool and openssl:
#
#   sudo tests/settings/e2e/update-on-loopback.sh build/update-e2e /tmp/update-e2e
#
# It configures <build> itself (Release, the test's knobs on, the public half of a signing key
# made for this run, installed into <build>/prefix, a prefix of its own that puts nothing where
# the system reads). <work> holds the home and the feed and must lie under /tmp. The certificate is made here, for 127.0.0.1, and trusted only through
# SORVANA_TEST_TRUST_CERT; the feed address is the service address setting of a fixture home.
# Screens of each step are left in <work>/shots. Exit status 0 when apt-get was asked to install
# the helper's own copy of the served package, in a staging folder of root's own.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source_root=$(cd "$here/../../.." && pwd)
[ "$(id -u)" = 0 ] || { echo "update-on-loopback: needs root (the helper runs as root)" >&2; exit 2; }
mkdir -p "$1" "$2"
build=$(cd "$1" && pwd)
work=$(cd "$2" && pwd)
case "$work" in
    /tmp/*|/var/tmp/*) ;;
    *) echo "update-on-loopback: <work> must lie under /tmp or /var/tmp, where the helper takes a package from root" >&2; exit 2 ;;
esac
port=${E2E_PORT:-18443}
staging_root=/var/cache/sorvana-dazovur
staging="$staging_root/updates"
had_staging_root=0
[ ! -e "$staging_root" ] || had_staging_root=1

# A signing key made for this run; the build carries its public half.
openssl genpkey -algorithm ed25519 -out "$work/sign.pem" 2>/dev/null
signkey="$work/sign.pem"
pub=$(openssl pkey -in "$signkey" -pubout -outform DER | tail -c 32 | base64 -w0)
# The program trusts only a helper whose folders up to "/" are root's and writable by nobody
# else, so the prefix lies in the build folder (not under /tmp, which everybody may write).
prefix="$build/prefix"
rm -rf "$prefix"
mkdir -p "$prefix"
chmod 755 "$prefix"
for d in "$prefix" $(p="$prefix"; while [ "$p" != / ]; do p=$(dirname "$p"); echo "$p"; done); do
    if [ "$(stat -c %u "$d")" != 0 ] || [ $((8#$(stat -c %a "$d") & 8#022)) != 0 ]; then
        echo "update-on-loopback: $d is not root's alone, so the program would not trust a helper below it" >&2
        exit 2
    fi
done
cmake -S "$source_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSZ_BUILD_TESTS=OFF -DSZ_BUILD_BENCH=OFF \
    -DSZ_TEST_HOOKS=ON -DSZ_UPDATE_PUBLIC_KEY="$pub" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build"
cmake --install "$build" >/dev/null
app="$prefix/bin/sorvana-dazovur"

rm -rf "$work/www" "$work/home" "$work/shots" "$work/fakebin" "$work/apt.log"
mkdir -p "$work/www/zirezuv" "$work/www/pkg" "$work/home" "$work/shots" "$work/fakebin"
cd "$work"

# A certificate for the loopback address, made for this run.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout tls-key.pem -out tls-cert.pem \
    -days 1 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null

# A package of the program's name and a newer version (the helper reads both before apt-get),
# signed with the test key, and the feed naming it.
mkdir -p deb/DEBIAN deb/usr/share/doc/sorvana-dazovur
printf 'Package: sorvana-dazovur\nVersion: 9.9.0\nArchitecture: all\nMaintainer: Tests <tests@example.org>\nDescription: a test package\n' > deb/DEBIAN/control
head -c 200000 /dev/urandom > deb/usr/share/doc/sorvana-dazovur/filler
dpkg-deb --root-owner-group --build deb www/pkg/sorvana-dazovur_9.9.0_amd64.deb >/dev/null
rm -rf deb
pkg=www/pkg/sorvana-dazovur_9.9.0_amd64.deb
sha=$(sha256sum "$pkg" | cut -d' ' -f1)
sig=$(openssl pkeyutl -sign -inkey "$signkey" -rawin -in "$pkg" | base64 -w0)
len=$(stat -c %s "$pkg")
cat > www/zirezuv/appcast.xml <<XML
<?xml version="1.0" encoding="UTF-8"?>
<updates>
  <release>
    <version>9.9.0</version>
    <build>990</build>
    <url>https://127.0.0.1:$port/pkg/sorvana-dazovur_9.9.0_amd64.deb</url>
    <length>$len</length>
    <sha256>$sha</sha256>
    <signature>$sig</signature>
  </release>
</updates>
XML

# The fixture home: the service address, English, the privacy question answered (declined).
mkdir -p home/.config home/.cache home/.local/share home/.local/state home/run
chmod 700 home/run
cat > home/.config/com.velkora.SorvanaZirezuv.json <<JSON
{"domain": "com.velkora.SorvanaZirezuv", "values": {
  "velkoraServiceBaseURL": {"string": "https://127.0.0.1:$port"},
  "appLanguage": {"string": "${E2E_LANG:-en}"},
  "enableTransitions": {"bool": false},
  "velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
  "appStoreTelemetryConsent": {"string": "declined"}
  ${E2E_EXTRA_SETTINGS:-}
}}
JSON

# dpkg answers that our package installed the running program, so the update goes to the
# privileged step.
cat > fakebin/dpkg-query <<SH
#!/bin/sh
echo "sorvana-dazovur: $app"
SH
chmod +x fakebin/dpkg-query
# pkexec's stand-in: the helper gets the clean environment pkexec gives it, with the asking user's
# id (root's here) and apt-get's stand-in.
cat > fakebin/pkexec <<SH
#!/bin/sh
exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin PKEXEC_UID=\$(id -u) SORVANA_TEST_APT_GET="$work/fakebin/apt-get" "\$@"
SH
# apt-get's stand-in, run by the helper as root: it records its arguments, what the file it was
# given holds, and who owns the folder that holds it.
cat > fakebin/apt-get <<SH
#!/bin/sh
{ printf 'apt-get'; for a in "\$@"; do printf '\t%s' "\$a"; done
  printf '\t%s' "\$(sha256sum "\$3" | cut -d' ' -f1)" "\$(stat -c '%U:%a' "\$(dirname "\$3")")"; echo; } >> "$work/apt.log"
SH
chmod 755 fakebin/pkexec fakebin/apt-get

python3 "$here/serve.py" "$port" www tls-cert.pem tls-key.pem > server.log 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    # A machine that had no staging folder before has none after.
    [ "$had_staging_root" = 1 ] || rm -rf "$staging_root"
}
trap cleanup EXIT
sleep 1

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/home/run"
export PATH="$work/fakebin:$PATH"
export SORVANA_TEST_TRUST_CERT="$work/tls-cert.pem" SORVANA_TEST_ADMIN_LAUNCHER="$work/fakebin/pkexec"
export E2E_APP="$app" E2E_WORK="$work"
xvfb-run -a -s "-screen 0 1400x900x24" "$here/drive.sh"

echo "apt-get was asked:"
cat apt.log 2>/dev/null || true
status=0
if ! grep -qP "^apt-get\tinstall\t-y\t$staging/update-[0-9]+\.deb\t-o\tDPkg::Lock::Timeout=[0-9]+\t$sha\troot:700\$" apt.log 2>/dev/null; then
    echo "FAIL: apt-get was not asked to install the helper's copy of the served package ($sha)"
    status=1
fi
[ "$(stat -c '%U:%a' "$staging" 2>/dev/null)" = root:700 ] || { echo "FAIL: $staging is not root's private folder"; status=1; }
[ "$had_staging_root" = 1 ] || [ "$(stat -c '%U:%a' "$staging_root" 2>/dev/null)" = root:755 ] || { echo "FAIL: $staging_root was not made root's, 0755"; status=1; }
[ -z "$(ls -A "$staging" 2>/dev/null)" ] || { echo "FAIL: the staged copy was left in $staging"; status=1; }
[ "$status" = 0 ] && echo "PASS: the helper staged the verified package ($sha) and handed its own copy to apt-get"
exit "$status"
