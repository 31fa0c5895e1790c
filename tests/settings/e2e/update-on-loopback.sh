#!/usr/bin/env bash
# The running program finds, downloads and verifies an update from a feed served on loopback
# over HTTPS, and hands the verified package to the privileged step, which is recorded instead
# of run. Needs xvfb-run, xdotool, openssl and a build configured with the test's knobs and the
# public half of the signing key:
#
#   openssl genpkey -algorithm ed25519 -out sign.pem
#   pub=$(openssl pkey -in sign.pem -pubout -outform DER | tail -c 32 | base64 -w0)
#   cmake -B build/dev -DSZ_TEST_HOOKS=ON -DSZ_UPDATE_PUBLIC_KEY=$pub && cmake --build build/dev --target sorvana-dazovur
#   tests/settings/e2e/update-on-loopback.sh build/dev sign.pem /tmp/e2e
#
# The certificate is made here, for 127.0.0.1, and trusted only through SORVANA_TEST_TRUST_CERT;
# the feed address is the service address setting of a fixture home. Screens of each step are
# left in <work>/shots. Exit status 0 when the recorded step is the install of a package with
# the served package's SHA-256.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(cd "$1" && pwd)
signkey=$(realpath "$2")
work=$(mkdir -p "$3" && cd "$3" && pwd)
app="$build/bin/sorvana-dazovur"
[ -x "$app" ] || app=$(find "$build" -name sorvana-dazovur -type f -perm -u+x | head -1)
port=${E2E_PORT:-18443}

rm -rf "$work/www" "$work/home" "$work/shots" "$work/fakebin" "$work/admin.log"
mkdir -p "$work/www/zirezuv" "$work/www/pkg" "$work/home" "$work/shots" "$work/fakebin"
cd "$work"

# A certificate for the loopback address, made for this run.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout tls-key.pem -out tls-cert.pem \
    -days 1 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null

# A package, signed with the test key, and the feed naming it.
head -c 200000 /dev/urandom > www/pkg/sorvana-dazovur_9.9.0_amd64.deb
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
# privileged step (recorded, not run).
cat > fakebin/dpkg-query <<SH
#!/bin/sh
echo "sorvana-dazovur: $app"
SH
chmod +x fakebin/dpkg-query

python3 "$here/serve.py" "$port" www tls-cert.pem tls-key.pem > server.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/home/run"
export PATH="$work/fakebin:$PATH"
export SORVANA_TEST_TRUST_CERT="$work/tls-cert.pem" SORVANA_TEST_ADMIN_RECORD="$work/admin.log"
export E2E_APP="$app" E2E_WORK="$work"
xvfb-run -a -s "-screen 0 1400x900x24" "$here/drive.sh"

echo "recorded privileged steps:"
cat admin.log 2>/dev/null || true
if grep -q "^install-update	.*	$sha\$" admin.log 2>/dev/null; then
    echo "PASS: the verified package ($sha) reached the privileged step"
    exit 0
fi
echo "FAIL: no install of the served package was handed over"
exit 1
