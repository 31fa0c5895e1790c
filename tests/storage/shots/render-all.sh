#!/bin/bash
# Renders every face of the storage screen offscreen over the fixture volumes of the shot tool, in
# English and one other language; the confirmations and the benchmark in both looks.
#   tests/storage/shots/render-all.sh BUILD_DIR OUT_DIR [LANG]
set -euo pipefail
build=${1:?build dir}
out=${2:?out dir}
other=${3:-de}
here=$(cd "$(dirname "$0")/../../.." && pwd)
mkdir -p "$out"
shot() { # face look lang [wait]
    QT_QPA_PLATFORM=offscreen "$build/bin/sorvana-shot" "$here/src/devtools/scenes/Storage.qml" \
        "$out/storage-$1-$2-$3.png" --lang "$3" --size 1100x900 --prop face="$1" --set appVisual="$2" \
        --set enableTransitions=false --set skipIntro_storage="$([ "$1" = intro ] && echo false || echo true)" \
        --set storageShowDiskutilDetails="$([ "$1" = log ] && echo true || echo false)" \
        --wait "${4:-1500}" >/dev/null 2>&1 || echo "failed: $1 $2 $3"
}
for lang in en "$other"; do
    for face in intro volume external unmounted image empty loading settings analysis result notAnalysed log modal modalExternal modalEmpty form formError; do
        shot "$face" premium "$lang"
    done
    for face in confirm-repair confirm-clean confirm-trash confirm-prepare confirm-benchmark; do
        shot "$face" premium "$lang"
        shot "$face" system "$lang"
    done
    shot settings system "$lang"
    shot benchmark premium "$lang" 1200
    shot benchmark system "$lang" 1200
done
ls "$out" | wc -l
