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
# Icons: one in the user's icon theme folder (named by Icon=), one as an image file (a path in
# Icon=). Taken from the machine's hicolor theme when it has any application icon.
icons=$home/.local/share/icons/hicolor/48x48/apps
mkdir -p "$icons" "$home/pictures"
set -- /usr/share/icons/hicolor/48x48/apps/*.png
if [ -e "$1" ]; then
  cp "$1" "$icons/sz-chat.png"
  cp "${2:-$1}" "$home/pictures/notes.png"
fi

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

# The chat client is a copy of sleep of its own, so that stopping it ends only processes started
# from this copy (start one with "$DIR/bin/chat-client 3600 &").
cp /bin/sleep "$home/bin/chat-client"
cat > "$auto/chat.desktop" <<D
[Desktop Entry]
Type=Application
Name=Chat Client
Icon=sz-chat
Exec=$home/bin/chat-client 3600
D
cat > "$auto/notes.desktop" <<D
[Desktop Entry]
Type=Application
Name=Quick Notes
Icon=$home/pictures/notes.png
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
# Stand-in for the user's service manager: answers "show" for the fixture's units and keeps what
# "enable --now" and "disable --now" asked for in a folder beside it.
state=$(dirname "$0")/../.systemctl-state
mkdir -p "$state"
[ "$1" = "--user" ] && shift
case "$1" in
  enable|disable)
    verb=$1; shift
    [ "$1" = "--now" ] && shift
    [ "$1" = "--" ] && shift
    for u in "$@"; do echo "$verb" > "$state/$u"; done
    exit 0 ;;
  show) shift 2; [ "$1" = "--" ] && shift ;;
  *) exit 0 ;;
esac
for u in "$@"; do
  case "$u" in
    syncthing.service) pid=1; file=enabled; active=active ;;
    mail-fetch.timer|cleanup.timer) pid=0; file=enabled; active=active ;;
    photo-backup.timer) pid=0; file=disabled; active=inactive ;;
    old-updater.service) pid=0; file=enabled; active=failed ;;
    *) pid=0; file=static; active=inactive ;;
  esac
  if [ -f "$state/$u" ]; then
    if [ "$(cat "$state/$u")" = enable ]; then
      file=enabled; active=active
      [ "$u" = syncthing.service ] && pid=1
    else
      file=disabled; active=inactive; pid=0
    fi
  fi
  printf 'Id=%s\nMainPID=%s\nUnitFileState=%s\nActiveState=%s\n\n' "$u" "$pid" "$file" "$active"
done
S
chmod +x "$home/bin/systemctl"
