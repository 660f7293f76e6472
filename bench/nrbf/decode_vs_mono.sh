#!/usr/bin/env bash
# Decoding and encoding the same two files, a 16 x 16 level and a full profile written by mono's
# BinaryFormatter, with our codec (Google Benchmark, Release build) and with BinaryFormatter's
# Deserialize and Serialize, side by side in one run; prints both times and the ratio, and the
# machine's load, which moves both. The target is decoding at least 50 times faster than mono.
# Usage: [ROUNDS=3] bench/nrbf/decode_vs_mono.sh [MONO_ITERATIONS]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
iterations="${1:-2000}"
build="$root/build/release"
work="$build/bench-nrbf"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quillmere_bench
mkdir -p "$work"
mcs -nologo -warnaserror -out:"$work/Quillmere.exe" "$root/tests/peer/NrbfPeer.cs"
mono "$work/Quillmere.exe" write-level "$work/level16.bytes" 16
mono "$work/Quillmere.exe" write-profile "$work/profile1.dat"

# The machine is shared and its speed wanders, for mono as for us: each side is measured in
# turn, ROUNDS times, and the fastest of its rounds kept.
rounds="${ROUNDS:-3}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
declare -A best
keep() { if [ -z "${best[$1]:-}" ] || [ "$2" -lt "${best[$1]}" ]; then best[$1]="$2"; fi; }
entries=("decode bench BM_NrbfDecodeLevel16 $work/level16.bytes"
         "decode bench BM_NrbfDecodeProfile $work/profile1.dat"
         "encode bench-encode BM_NrbfEncodeLevel16 $work/level16.bytes"
         "encode bench-encode BM_NrbfEncodeProfile $work/profile1.dat")
for round in $(seq "$rounds"); do
    # Nanoseconds per call from Google Benchmark's CSV (name,iterations,real_time,cpu_time,...).
    ours_csv="$(QUILLMERE_BENCH_LEVEL="$work/level16.bytes" QUILLMERE_BENCH_PROFILE="$work/profile1.dat" \
        "$build/bench/quillmere_bench" --benchmark_filter='BM_Nrbf(De|En)code' --benchmark_format=csv \
        --benchmark_time_unit=ns --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        2>/dev/null)"
    for entry in "${entries[@]}"; do
        set -- $entry
        keep "ours $3" "$(echo "$ours_csv" | awk -F, -v n="\"$3_median\"" '$1 == n { printf "%.0f", $3 }')"
        keep "mono $3" "$(mono "$work/Quillmere.exe" "$2" "$4" "$iterations" | awk '{ print $2 }')"
    done
done

printf '%-8s %-28s %12s %14s %8s\n' "" "file (bytes)" "ours ns" "mono ns" "ratio"
for entry in "${entries[@]}"; do
    set -- $entry
    a="${best[ours $3]}"
    b="${best[mono $3]}"
    label="$(basename "$4") ($(stat -c %s "$4"))"
    awk -v w="$1" -v l="$label" -v a="$a" -v b="$b" \
        'BEGIN { printf "%-8s %-28s %12s %14s %7.1fx\n", w, l, a, b, b / a }'
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
