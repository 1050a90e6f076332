#!/usr/bin/env bash
# Builds the fuzz targets (preset "asan": clang, libFuzzer, ASan and UBSan) and runs each one
# for a bounded time on a copy of its seed corpus. A crash stops the run with the input saved
# under build/asan/artifacts/.
#   fuzz/run.sh [seconds per target]      (default 10, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-10}}
build=build/asan

cmake --preset asan
cmake --build --preset asan --target fuzz_targets

mkdir -p "$build/artifacts"
while read -r -u 3 name executable corpus; do
    # New inputs go to the build tree; the seeds in fuzz/corpus/ are only read.
    work="$build/corpus/$name"
    mkdir -p "$work"
    echo "Fuzzing $name for ${seconds}s"
    "$executable" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$work" "$corpus"
done 3< "$build/fuzz/targets.txt"
