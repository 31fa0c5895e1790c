#!/bin/sh
# Builds a fixture home for rendering the services screens: user units with and without a
# timer, an orphaned unit, autostart entries (one hidden, one orphaned) and a stand-in
# systemctl on PATH that reports the units' states (process 1 stands in for the running ones).
#   make-fixture-home.sh DIR   then run with HOME=DIR XDG_CONFIG_HOME=DIR/.config PATH=DIR/bin:$PATH
set -eu
home=$1
units=$home/.config/systemd/user
auto=$home/.config/autostart
mkdir -p "$units" "$auto" "$home/bin" "$home/.local/share/Trash/files"

cat > "$units/syncthing.service" <<'U'
[Service]
ExecStart=/bin/sleep infinity
Restart=on-failure
U
cat > "$units/mail-fetch.service" <<'U'
[Service]
Type=oneshot
ExecStart=/bin/true --fetch
U
cat > "$units/mail-fetch.timer" <<'U'
[Timer]
OnCalendar=*-*-* 07:30
U
cat > "$units/photo-backup.service" <<'U'
[Service]
ExecStart=/bin/true
U
cat > "$units/photo-backup.timer" <<'U'
[Timer]
OnUnitActiveSec=2h
U
cat > "$units/old-updater.service" <<'U'
[Service]
ExecStart=/opt/old-updater/bin/updater --daemon
[Install]
WantedBy=default.target
U
cat > "$units/cleanup.service" <<'U'
[Service]
ExecStart=/bin/true
U
cat > "$units/cleanup.timer" <<'U'
[Timer]
OnCalendar=Mon,Fri 18:00
U

cat > "$auto/chat.desktop" <<'D'
[Desktop Entry]
Type=Application
Name=Chat Client
Exec=sh -c true
D
cat > "$auto/notes.desktop" <<'D'
[Desktop Entry]
Type=Application
Name=Quick Notes
Exec=/opt/quicknotes/notes --tray
D
cat > "$auto/clipboard.desktop" <<'D'
[Desktop Entry]
Type=Application
Name=Clipboard Manager
Exec=true
Hidden=true
D

cat > "$home/bin/systemctl" <<'S'
#!/bin/sh
# Stand-in: answers "show" for the fixture's units.
[ "$1" = "--user" ] && shift
[ "$1" = "show" ] || exit 0
shift 3
for u in "$@"; do
  case "$u" in
    syncthing.service) pid=1; state=enabled; active=active ;;
    mail-fetch.timer|cleanup.timer) pid=0; state=enabled; active=active ;;
    photo-backup.timer) pid=0; state=disabled; active=inactive ;;
    old-updater.service) pid=0; state=enabled; active=failed ;;
    *) pid=0; state=static; active=inactive ;;
  esac
  printf 'Id=%s\nMainPID=%s\nUnitFileState=%s\nActiveState=%s\n\n' "$u" "$pid" "$state" "$active"
done
S
chmod +x "$home/bin/systemctl"
