#!/usr/bin/env bash
# Runs inside xvfb-run for update-on-loopback.sh and package-update.sh: starts the program, opens
# the settings screen, presses "Download and install" on the update card and Install in the
# updater's window, and takes a screen after each step; with E2E_STEPS=uninstall
# (uninstall-installed.sh) it presses Uninstall and the confirmation's Uninstall instead, and waits
# for the program to end (status 1 when it did not). The places pressed are those of the 1400x900
# screen. A press that changed nothing on the screen (the machine was slow, or the list still
# moved) is repeated.
set -u
shots="${E2E_SHOTS:-$E2E_WORK/shots}"
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/$1.png" 2>/dev/null; }
screen_sum() { xwd -root -silent | md5sum | cut -d' ' -f1; }
# press X Y NAME: presses until the screen changes (at most six times), then keeps a screen.
press() {
    local before after
    before=$(screen_sum)
    for _ in 1 2 3 4 5 6; do
        xdotool mousemove "$1" "$2" sleep 0.4 mousedown 1 sleep 0.3 mouseup 1
        sleep 6
        after=$(screen_sum)
        [ "$after" != "$before" ] && break
    done
    sleep 4
    shot "$3"
}
"$E2E_APP" > "$E2E_WORK/app.log" 2>&1 &
app=$!
sleep "${E2E_START_WAIT:-30}"
shot 01-started
# The sidebar's settings item, below its fold: the list is scrolled to its end first.
xdotool mousemove 200 500
sleep 1
for _ in $(seq 1 40); do xdotool click 5; sleep 0.1; done
sleep 8 # the list's scrolling settles: a press while it moves only stops it
xdotool mousemove 600 300 # away, so the pointer's hover is no change of the screen
sleep 1
IFS=, read -r x y <<< "${E2E_SETTINGS_AT:-140,524}"
press "$x" "$y" 02-settings
if [ "${E2E_STEPS:-update}" = uninstall ]; then
    # The uninstall card's button, then the confirmation's Uninstall; the program ends once
    # everything went (it stays, saying what stayed, otherwise).
    IFS=, read -r x y <<< "${E2E_UNINSTALL_AT:-1274,578}"
    press "$x" "$y" 03-confirmation
    # (The confirmation of a program installed for the whole machine, as both checks' are, has a
    # line more, which says that it goes for every user: the button lies below it.)
    IFS=, read -r x y <<< "${E2E_CONFIRM_AT:-930,571}"
    xdotool mousemove "$x" "$y" sleep 0.4 mousedown 1 sleep 0.3 mouseup 1
    for _ in $(seq 1 "${E2E_UNINSTALL_WAIT:-120}"); do
        kill -0 "$app" 2>/dev/null || break
        sleep 1
    done
    shot 04-after-uninstall
    if kill -0 "$app" 2>/dev/null; then
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        exit 1
    fi
    wait "$app"
    exit $?
fi
# "Download and install" on the update card.
IFS=, read -r x y <<< "${E2E_DOWNLOAD_AT:-1223,360}"
press "$x" "$y" 03-updater-window
# Install in the updater's window (without a window manager it opens at the screen's corner).
IFS=, read -r x y <<< "${E2E_INSTALL_AT:-364,92}"
press "$x" "$y" 04-after-install
sleep 5
shot 05-end
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
