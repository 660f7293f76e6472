#!/usr/bin/env bash
# Builds the reader's fuzz target with clang and runs it for a bounded time on a scratch copy
# of tests/fuzz/corpus, so a run never adds files to the tree. Usage: run-fuzz.sh BUILD_DIR
# [SECONDS]. A crashing input is left in BUILD_DIR/artifacts; add it to the corpus once fixed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="${2:-25}"

clang="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$clang" ]; then
    echo "run-fuzz: clang++ is not installed: run scripts/install-deps.sh" >&2
    exit 1
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$build"

rm -rf "$build/corpus" "$build/artifacts"
mkdir -p "$build/corpus" "$build/artifacts"
cp "$here"/corpus/* "$build/corpus/"
# Every seed first, so a seed that crashes is reported as itself, then the bounded search.
"$build/nrbf_fuzz" -runs=0 "$here/corpus"
"$build/nrbf_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus"
