#!/bin/bash
# The storage benchmark beside fio on the same file system, with the same sizes: direct I/O,
# queue depth 1, time-based; sequential 4 MiB blocks for 2 s, random 4 KiB over a 32 MiB file for
# 2.5 s. Three runs each, medians printed as one table (MB/s of 2^20 bytes, IOPS). fio lays its
# files out with real writes (no preallocation: reading unwritten extents touches no device).
#     bench/storage/run-storage-bench.sh BUILD_DIR TEST_DIR
set -euo pipefail
build=${1:?build dir}
dir=${2:?test dir}
fio_job() { # name rw bs size runtime [extra]
    fio --name="$1" --filename="$dir/fio-$1.tmp" --rw="$2" --bs="$3" --size="$4" --runtime="$5" --time_based \
        --direct=1 --ioengine=psync --iodepth=1 --end_fsync=1 --fallocate=none --output-format=json "${@:6}" 2>/dev/null
}
median() { sort -g | sed -n 2p; }
declare -A sz fio
for k in write read rwmb rwiops rrmb rriops; do sz[$k]=""; fio[$k]=""; done
for i in 1 2 3; do
    line=$("$build/bin/sz-bench" storage "$dir")
    sz[write]+="$(jq .write_mbs <<<"$line")"$'\n'
    sz[read]+="$(jq .read_mbs <<<"$line")"$'\n'
    sz[rwmb]+="$(jq .rand_write_mbs <<<"$line")"$'\n'
    sz[rwiops]+="$(jq .rand_write_iops <<<"$line")"$'\n'
    sz[rrmb]+="$(jq .rand_read_mbs <<<"$line")"$'\n'
    sz[rriops]+="$(jq .rand_read_iops <<<"$line")"$'\n'
    w=$(fio_job seq write 4M 4G 2); fio[write]+="$(jq '.jobs[0].write.bw / 1024' <<<"$w")"$'\n'
    r=$(fio_job seq read 4M 1G 2); fio[read]+="$(jq '.jobs[0].read.bw / 1024' <<<"$r")"$'\n'
    rm -f "$dir/fio-seq.tmp"
    rw=$(fio_job rnd randwrite 4k 32M 2.5)
    fio[rwmb]+="$(jq '.jobs[0].write.bw / 1024' <<<"$rw")"$'\n'; fio[rwiops]+="$(jq '.jobs[0].write.iops' <<<"$rw")"$'\n'
    rr=$(fio_job rnd randread 4k 32M 2.5)
    fio[rrmb]+="$(jq '.jobs[0].read.bw / 1024' <<<"$rr")"$'\n'; fio[rriops]+="$(jq '.jobs[0].read.iops' <<<"$rr")"$'\n'
    rm -f "$dir/fio-rnd.tmp"
done
printf "%-22s %12s %12s %8s\n" figure sz-bench fio ratio
for k in write read rwmb rwiops rrmb rriops; do
    a=$(printf "%s" "${sz[$k]}" | median); b=$(printf "%s" "${fio[$k]}" | median)
    printf "%-22s %12.1f %12.1f %8.3f\n" "$k" "$a" "$b" "$(echo "$a / $b" | bc -l)"
done
