#!/bin/bash
# The storage benchmark beside fio on the same file system, with the same sizes, offsets and
# warm-ups: direct I/O, queue depth 1 (psync), time-based, each warm-up left out of the figure
# (fio's ramp_time).
#   - sequential write, 4 MiB blocks: 0.3 s warm-up, then 4 s (sz-bench: two passes of 2 s from
#     offset 0) over a file as large as the one sz-bench's write left, so both wrap at the same
#     size and both write new blocks first and overwrite them after; the final fsync inside;
#   - sequential read, 4 MiB blocks: 0.3 s warm-up, then 4 s over that file, wrapping at its end;
#   - random write then random read, 4 KiB blocks: 0.2 s warm-up, then 2.5 s each over a 32 MiB
#     file first written in full with direct writes and synchronised (fio would otherwise lay it
#     out through the page cache, whose write-back then runs during its timed random writes);
#     offsets uniform over the file's blocks and drawn afresh each time (norandommap), as sz-bench;
#   - every write sends one buffer of random bytes filled once, as sz-bench does: fio would
#     otherwise rewrite part of its buffer before each write (scramble_buffers), about 100 us of
#     CPU for each 4 MiB block, which a fast device shows as a slower write.
# Figures in MB/s of 2^20 bytes and operations per second.
#     bench/storage/run-storage-bench.sh BUILD_DIR TEST_DIR [table [ROUNDS]]
#         ROUNDS rounds (3 unless given) of sz-bench and fio with the size of that round's file,
#         sz-bench first in odd rounds and fio first in even ones so that a drift of the device
#         weighs on both; the medians as a table, each round's figures on standard error
#     bench/storage/run-storage-bench.sh BUILD_DIR TEST_DIR sz
#     bench/storage/run-storage-bench.sh BUILD_DIR TEST_DIR fio SEQ_FILE_BYTES
#         one side once, one JSON line (for a harness that alternates the two itself)
set -euo pipefail
build=${1:?build dir}
dir=${2:?test dir}
side=${3:-table}

fio_job() { # name rw bs size runtime [extra]
    fio --name="$1" --filename="$dir/fio-$1.tmp" --rw="$2" --bs="$3" --size="$4" --runtime="$5" --time_based \
        --direct=1 --ioengine=psync --iodepth=1 --fallocate=none --scramble_buffers=0 --output-format=json "${@:6}" 2>/dev/null
}

sz_once() { "$build/bin/sz-bench" storage "$dir"; }

fio_once() { # seq file bytes
    local bytes=$1 w r rw rr
    w=$(fio_job seq write 4M "$bytes" 4 --ramp_time=0.3 --end_fsync=1)
    r=$(fio_job seq read 4M "$bytes" 4 --ramp_time=0.3)
    rm -f "$dir/fio-seq.tmp"
    fio --name=rnd --filename="$dir/fio-rnd.tmp" --rw=write --bs=4M --size=32M --direct=1 --ioengine=psync \
        --end_fsync=1 --fallocate=none --scramble_buffers=0 --output-format=json >/dev/null 2>&1
    rw=$(fio_job rnd randwrite 4k 32M 2.5 --ramp_time=0.2 --norandommap --randrepeat=0 --end_fsync=1)
    rr=$(fio_job rnd randread 4k 32M 2.5 --ramp_time=0.2 --norandommap --randrepeat=0)
    rm -f "$dir/fio-rnd.tmp"
    jq -cn --argjson w "$w" --argjson r "$r" --argjson rw "$rw" --argjson rr "$rr" '{
        write_mbs: ($w.jobs[0].write.bw / 1024), read_mbs: ($r.jobs[0].read.bw / 1024),
        rand_write_mbs: ($rw.jobs[0].write.bw / 1024), rand_write_iops: $rw.jobs[0].write.iops,
        rand_read_mbs: ($rr.jobs[0].read.bw / 1024), rand_read_iops: $rr.jobs[0].read.iops}'
}

case $side in
sz) sz_once; exit ;;
fio) fio_once "${4:?sequential file bytes}"; exit ;;
table) ;;
*) echo "unknown side '$side': sz, fio or table" >&2; exit 2 ;;
esac

rounds=${4:-3}
figures='[.write_mbs, .read_mbs, .rand_write_mbs, .rand_write_iops, .rand_read_mbs, .rand_read_iops] | map(floor)'
szs=() fios=()
for ((i = 1; i <= rounds; i++)); do
    if ((i % 2)); then
        line=$(sz_once)
        f=$(fio_once "$(jq .seq_file_bytes <<<"$line")")
    else
        # fio needs the size of a sequential file first: the previous round's.
        f=$(fio_once "$(jq .seq_file_bytes <<<"${szs[-1]}")")
        line=$(sz_once)
    fi
    szs+=("$line") fios+=("$f")
    echo "round $i  sz-bench $(jq -c "$figures" <<<"$line")  fio $(jq -c "$figures" <<<"$f")" >&2
done
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf "%-16s %12s %12s %8s\n" figure sz-bench fio ratio
for k in write_mbs read_mbs rand_write_mbs rand_write_iops rand_read_mbs rand_read_iops; do
    a=$(printf "%s\n" "${szs[@]}" | jq ".$k" | median)
    b=$(printf "%s\n" "${fios[@]}" | jq ".$k" | median)
    printf "%-16s %12.1f %12.1f %8.3f\n" "$k" "$a" "$b" "$(echo "$a / $b" | bc -l)"
done
