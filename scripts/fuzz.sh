#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (a build of their own in build-fuzz/, or
# $FUZZ_BUILD_DIR) and runs each for FUZZ_SECONDS seconds (5 by default) from its seed corpus.
# Exits non-zero when a target crashes, hangs or breaks one of its checks; the input that did it
# is kept in <build>/fuzz-artifacts/<target>/ (fuzz/README.md says what to do with it).
# FUZZ_TARGETS="playlist history_lines" runs only those.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-5}
cxx=${FUZZ_CXX:-clang++-14}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$cxx" \
    -DSUITE_FUZZ=ON > /dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# The readers write their scratch files for every input: a folder in memory keeps the disk out
# of the run's speed.
scratch=$(mktemp -d "${FUZZ_TMP:-/dev/shm}/fuzz.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch QT_QPA_PLATFORM=offscreen
# Stop at the first fault of any kind, with the stack of it. Filling each allocation and a
# large quarantine of freed blocks halve the inputs a target gets through in its few seconds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:max_malloc_fill_size=0:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

targets=${FUZZ_TARGETS:-$(cd fuzz/corpus && ls)}
failed=()
for t in $targets; do
  artifacts=$build/fuzz-artifacts/$t
  mkdir -p "$artifacts" "$scratch/corpus-$t"
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=("-dict=fuzz/dict/$t.dict")
  # New inputs go to a scratch corpus; the seeds in the source tree stay as they are.
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" \
    "$scratch/corpus-$t" "fuzz/corpus/$t" > "$artifacts/run.log" 2>&1; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$artifacts/run.log" |
      grep -o '[0-9]*$') inputs, no fault"
  else
    echo "fuzz $t: FAULT (input and log in $artifacts/)"
    grep -E 'ERROR|broken promise|runtime error|SUMMARY' "$artifacts/run.log" | head -5 || true
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz faults: ${failed[*]}"; exit 1; }
