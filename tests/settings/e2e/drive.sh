#!/usr/bin/env bash
# Runs inside xvfb-run for update-on-loopback.sh: starts the program, opens the settings screen,
# presses "Download and install" on the update card and Install in the updater's window, and
# takes a screen after each step. The places clicked are those of the 1400x900 screen.
set -u
shots="$E2E_WORK/shots"
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/$1.png" 2>/dev/null; }
click() { xdotool mousemove "$1" "$2"; sleep 0.4; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep "${3:-2}"; }
# Clicks the first place of an "x,y" list.
"$E2E_APP" > "$E2E_WORK/app.log" 2>&1 &
app=$!
sleep "${E2E_START_WAIT:-12}"
shot 01-started
# The sidebar's settings item.
IFS=, read -r x y <<< "${E2E_SETTINGS_AT:-100,800}"
click "$x" "$y" 4
shot 02-settings
# "Download and install" on the update card.
IFS=, read -r x y <<< "${E2E_DOWNLOAD_AT:-1000,300}"
click "$x" "$y" 5
shot 03-updater-window
# Install in the updater's window (the window is placed by the window manager-less server at 0,0).
IFS=, read -r x y <<< "${E2E_INSTALL_AT:-300,200}"
click "$x" "$y" 8
shot 04-after-install
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
