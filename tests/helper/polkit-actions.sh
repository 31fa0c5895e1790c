#!/usr/bin/env bash
# sudo tests/helper/polkit-actions.sh <installed policy file>
#
# Asks a polkit daemon of the check's own, through the real pkexec, what each verb of the
# installed helper takes: three users of the check's own (one in the active local session, one
# in an inactive session, one in none) run `pkexec <helper> <verb> …` for every verb the policy
# names. Drive health (smart-read) runs without a password for the active session and is refused
# to the others; every other verb asks for the administrator's password, whoever asks. A
# prompt shows the action of its own verb with its own message, and polkit gives each action's
# message in every language of the policy.
#
# Everything happens in a mount namespace of the check's own: the policy's folder stands over
# polkit's actions, a copy of the user database with the three users over /etc/passwd, group and
# shadow, a system bus of its own over /run/dbus, and the login manager's session records
# (/run/systemd) and each caller's control group (/proc/<pid>/cgroup) written for the check, as
# polkit reads them through libsystemd. Nothing of the machine's changes, and no user is added to
# it. The helper only ever runs with an argument it refuses, so whatever polkit allowed, it
# does nothing.
set -euo pipefail
[ "$#" = 1 ] || { echo "usage: $0 <installed polkit policy file>" >&2; exit 2; }
policy=$(realpath "$1")
[ "$(id -u)" = 0 ] || { echo "$0: needs root (a mount namespace, a polkit daemon and users of its own)" >&2; exit 2; }
[ -x /usr/bin/pkexec ] && [ -x /usr/lib/polkit-1/polkitd ] || { echo "$0: needs pkexec and polkitd" >&2; exit 2; }

if [ "${SZ_POLKIT_CHECK_INSIDE:-}" != 1 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    chmod 755 "$work"
    mkdir "$work/actions"
    cp "$policy" "$work/actions/"
    cp /etc/passwd /etc/group /etc/shadow "$work/"
    for u in 61001:sz-active 61002:sz-inactive 61003:sz-nosession; do
        echo "${u#*:}:x:${u%%:*}:${u%%:*}::/nonexistent:/bin/sh" >> "$work/passwd"
        echo "${u#*:}:x:${u%%:*}:" >> "$work/group"
        echo "${u#*:}:!:19000:0:99999:7:::" >> "$work/shadow"
    done
    SZ_POLKIT_CHECK_INSIDE=1 SZ_POLKIT_CHECK_WORK="$work" unshare --mount --propagation private "$0" "$policy"
    exit $?
fi

# ---- Inside the namespace ----
work=$SZ_POLKIT_CHECK_WORK
fail=0
bad() { echo "polkit-actions: $*" >&2; fail=1; }
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/group" /etc/group
mount --bind "$work/shadow" /etc/shadow
mount --bind "$work/actions" /usr/share/polkit-1/actions
mount -t tmpfs -o mode=755 tmpfs /run/systemd
mkdir /run/systemd/sessions /run/systemd/users
mount -t tmpfs -o mode=755 tmpfs /run/dbus
# pkexec is set-user-ID: it ignores DBUS_SYSTEM_BUS_ADDRESS and takes the bus at its fixed place.
cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
started=()
cleanup() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
started+=("$(dbus-daemon --config-file="$work/bus.conf" --fork --print-pid --nopidfile)")
/usr/lib/polkit-1/polkitd --no-debug >"$work/polkitd.log" 2>&1 &
started+=("$!")
for _ in $(seq 100); do pkaction >/dev/null 2>&1 && break; sleep 0.1; done
pkaction >/dev/null || { echo "polkit-actions: the polkit daemon did not start" >&2; cat "$work/polkitd.log" >&2; exit 1; }

# The sessions as systemd-logind records them: c1 active and local (on a seat), c2 on the same
# seat but not the one in front (another user's is).
session() { # <id> <uid> <active 0|1>
    printf 'UID=%s\nUSER=%s\nACTIVE=%s\nSTATE=%s\nREMOTE=0\nSEAT=seat0\nTYPE=x11\nCLASS=user\n' \
        "$2" "$(getent passwd "$2" | cut -d: -f1)" "$3" "$([ "$3" = 1 ] && echo active || echo online)" > "/run/systemd/sessions/$1"
    printf 'NAME=%s\nSTATE=%s\nSESSIONS=%s\n' "$(getent passwd "$2" | cut -d: -f1)" \
        "$([ "$3" = 1 ] && echo active || echo online)" "$1" > "/run/systemd/users/$2"
}
session c1 61001 1
session c2 61002 0
declare -A sessionOf=([61001]=c1 [61002]=c2 [61003]=)
declare -A kindOf=([61001]="active session" [61002]="inactive session" [61003]="no session")

helper=$(grep -o '<annotate key="org.freedesktop.policykit.exec.path">[^<]*' "$policy" | head -n 1 | cut -d'>' -f2)
[ -x "$helper" ] || { echo "polkit-actions: the policy names no helper that is there ($helper)" >&2; exit 1; }
# The verbs the helper takes, as its usage line lists them; each must have an action of its own,
# and no action may name the helper without naming its verb: pkexec takes the first action whose
# path matches and whose verb, where it names one, matches too, in an order of polkitd's own, so
# an action of the helper alone answers for any verb some of the time.
mapfile -t verbs < <("$helper" 2>&1 | sed -n 's/^usage: sorvana-dazovur-helper //p' | sed 's/ | /\n/g' | cut -d' ' -f1)
[ ${#verbs[@]} -gt 0 ] || { echo "polkit-actions: the helper lists no verb" >&2; exit 1; }
paths=$(grep -c '<annotate key="org.freedesktop.policykit.exec.path">' "$policy" || true)
named=$(grep -c '<annotate key="org.freedesktop.policykit.exec.argv1">' "$policy" || true)
[ "$paths" = "$named" ] || bad "$((paths - named)) of the $paths actions of the helper name no verb"
# The action of each verb, and every action's texts, read from the file (one element a line).
declare -A actionOf
while IFS=$'\t' read -r id verb; do actionOf[$verb]=$id; done < <(awk '
    /<action id="/ { match($0, /id="[^"]*"/); id = substr($0, RSTART + 4, RLENGTH - 5) }
    /exec.argv1">/ { sub(/.*exec.argv1">/, ""); sub(/<.*/, ""); print id "\t" $0 }' "$policy")
textOf() { # <action id> <element> [<xml:lang>]: the text as polkit gives it (XML entities read)
    awk -v id="$1" -v el="$2" -v lang="${3:-}" '
        /<action id="/ { match($0, /id="[^"]*"/); cur = substr($0, RSTART + 4, RLENGTH - 5) }
        cur == id {
            open = lang == "" ? "<" el ">" : "<" el " xml:lang=\"" lang "\">"
            at = index($0, open)
            if (at) { t = substr($0, at + length(open)); sub("</" el ">.*", "", t)
                gsub(/&lt;/, "<", t); gsub(/&gt;/, ">", t); gsub(/&quot;/, "\"", t); gsub(/&apos;/, "'"'"'", t); gsub(/&amp;/, "\\&", t)
                print t; exit } }' "$policy"
}

# Runs `pkexec <helper> <verb> --sz-polkit-check` as <uid>, from a shell whose control group
# puts it in its session, and prints how it ended: "ran" (the helper ran: pkexec asked nothing),
# "asked" (polkit wants a password: pkexec, with no terminal, could not put the question) or
# "refused" (not allowed at all).
attempt() { # <uid> <verb>
    local uid=$1 verb=$2 go="$work/go" out="$work/out"
    rm -f "$go"; mkfifo -m 644 "$go"
    setpriv --reuid="$uid" --regid="$uid" --clear-groups -- env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
        sh -c 'read _ < "$0"; "$@"; status=$?; exit $status' "$go" /usr/bin/pkexec "$helper" "$verb" --sz-polkit-check </dev/null >"$out" 2>&1 &
    local caller=$!
    # The shell is the caller pkexec asks about: its control group names its session, as
    # pam_systemd would have placed it.
    if [ -n "${sessionOf[$uid]}" ]; then
        local scope="/user.slice/user-$uid.slice/session-${sessionOf[$uid]}.scope"
        printf '1:name=systemd:%s\n0::%s\n' "$scope" "$scope" > "$work/cgroup-$caller"
        mount --bind "$work/cgroup-$caller" "/proc/$caller/cgroup"
    fi
    echo go > "$go"
    local status=0
    wait "$caller" || status=$?
    if tr '\0' '|' < "$out" | grep -q -e '^\(ok\|fail\|unavailable\)|--sz-polkit-check|' -e '^usage: sorvana-dazovur-helper'; then
        echo ran
    elif grep -q 'Error creating textual authentication agent' "$out"; then
        echo asked
    elif grep -q 'Not authorized' "$out"; then
        echo refused
    else
        echo "unknown (status $status: $(tr '\0\n' '  ' < "$out"))"
    fi
}

for verb in "${verbs[@]}"; do
    [ -n "${actionOf[$verb]:-}" ] || bad "no action of its own for $verb"
done
for verb in "${verbs[@]}"; do
    for uid in 61001 61002 61003; do
        got=$(attempt "$uid" "$verb")
        if [ "$verb" = smart-read ]; then
            want=$([ "$uid" = 61001 ] && echo ran || echo refused)
        else
            want=asked
        fi
        [ "$got" = "$want" ] || bad "$verb from the ${kindOf[$uid]}: $got, expected $want"
    done
done

# The prompt of each verb, as pkexec's own agent shows it on a terminal: the verb's action and
# its message. The prompt is left unanswered and ended once it shows.
for verb in "${verbs[@]}"; do
    [ "$verb" != smart-read ] || continue
    out="$work/prompt-$verb"
    : > "$out"
    chmod 666 "$out"
    setsid setpriv --reuid=61003 --regid=61003 --clear-groups -- env -i PATH=/usr/bin:/bin LANG=C.UTF-8 SHELL=/bin/sh \
        script -qfec "/usr/bin/pkexec $helper $verb --sz-polkit-check" "$out" </dev/null >/dev/null 2>&1 &
    prompter=$!
    for _ in $(seq 200); do grep -q 'Password:' "$out" && break; sleep 0.1; done
    kill -- -"$prompter" 2>/dev/null || true
    wait "$prompter" 2>/dev/null || true
    shown=$(tr -d '\r' < "$out" | sed 's/\x1b\[[0-9;]*m//g')
    id=${actionOf[$verb]:-}
    [ -n "$id" ] || continue
    printf '%s\n' "$shown" | grep -qxF "==== AUTHENTICATING FOR $id ====" \
        || bad "the prompt of $verb is not its action's $id: $(printf '%s' "$shown" | grep -m 1 AUTHENTICATING)"
    printf '%s\n' "$shown" | grep -qxF "$(textOf "$id" message)" || bad "the prompt of $verb does not say $(textOf "$id" message)"
done

# Every action's message in every language of the policy, as polkit hands it to an
# authentication agent of that locale (its country and encoding are dropped to find it).
mapfile -t langs < <(grep -o 'xml:lang="[^"]*"' "$policy" | sort -u | cut -d'"' -f2)
[ ${#langs[@]} = 13 ] || bad "the policy has ${#langs[@]} languages besides English, not 13"
for lang in "${langs[@]}"; do
    case "$lang" in
        *_*) locale="$lang.UTF-8" ;;
        pt) locale=pt_BR.UTF-8 ;;
        *) locale="${lang}_XX.UTF-8" ;;
    esac
    answer=$(dbus-send --system --print-reply --dest=org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
        org.freedesktop.PolicyKit1.Authority.EnumerateActions "string:$locale")
    for verb in "${verbs[@]}"; do
        id=${actionOf[$verb]:-}
        [ -n "$id" ] || continue
        want=$(textOf "$id" message "$lang")
        [ -n "$want" ] || { bad "$id has no message in $lang"; continue; }
        got=$(printf '%s\n' "$answer" | grep -A 3 -F "string \"$id\"" | sed -n '3s/^ *string "\(.*\)"$/\1/p')
        [ "$got" = "$want" ] || bad "$id in $locale: \"$got\", expected \"$want\""
        [ "$want" != "$(textOf "$id" message)" ] || bad "$id in $lang is the English text"
    done
done

[ "$fail" = 0 ] || exit 1
echo "polkit-actions: ${#verbs[@]} verbs, each its own action: smart-read without a password for the active session only, the others with the administrator's; ${#langs[@]} languages"
