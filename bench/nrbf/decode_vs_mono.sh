#!/usr/bin/env bash
# Decoding the same two files, a 16 x 16 level and a full profile written by mono's
# BinaryFormatter, with our reader (Google Benchmark, Release build) and with
# BinaryFormatter.Deserialize, side by side; prints both times and the ratio. The target is
# ours at least 10 times faster. Usage: bench/nrbf/decode_vs_mono.sh [MONO_ITERATIONS]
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

# Nanoseconds per decode from Google Benchmark's CSV (name,iterations,real_time,cpu_time,...).
ours_csv="$(QUILLMERE_BENCH_LEVEL="$work/level16.bytes" QUILLMERE_BENCH_PROFILE="$work/profile1.dat" \
    "$build/bench/quillmere_bench" --benchmark_filter='BM_NrbfDecode' --benchmark_format=csv \
    --benchmark_time_unit=ns --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    2>/dev/null)"
ours() { echo "$ours_csv" | awk -F, -v n="\"$1_median\"" '$1 == n { printf "%.0f", $3 }'; }
theirs() { mono "$work/Quillmere.exe" bench "$2" "$iterations" | awk '{ print $2 }'; }

printf '%-28s %12s %14s %8s\n' "file (bytes)" "ours ns" "mono ns" "ratio"
for entry in "BM_NrbfDecodeLevel16 $work/level16.bytes" "BM_NrbfDecodeProfile $work/profile1.dat"; do
    set -- $entry
    a="$(ours "$1")"
    b="$(theirs "$1" "$2")"
    label="$(basename "$2") ($(stat -c %s "$2"))"
    awk -v l="$label" -v a="$a" -v b="$b" 'BEGIN { printf "%-28s %12s %14s %7.1fx\n", l, a, b, b / a }'
done
