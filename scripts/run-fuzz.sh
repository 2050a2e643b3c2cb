#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each one for its share of the given number of seconds (60 in all by
# default). Exits non-zero on the first finding; the crashing input is kept in
# build-fuzz/artifacts/.
#
#   scripts/run-fuzz.sh [TOTAL_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

total="${1:-60}"
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null; then
  echo "run-fuzz: clang++ is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# The shared warning list has GCC-only entries that clang does not know.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -Wno-unknown-warning-option" \
    -DBM_SANITIZE=ON -DBM_FUZZ=ON -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$jobs" --target fuzz_targets

targets=(fuzz_json fuzz_sdk_messages)
seeds=(fuzz/corpus/json fuzz/corpus/messages)
per_target=$(( total / ${#targets[@]} ))
if [ "$per_target" -lt 1 ]; then per_target=1; fi

mkdir -p "$build/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "run-fuzz: $t for ${per_target} s"
  # The working corpus grows in the build tree; the seeds in fuzz/corpus stay as committed.
  "$build/fuzz/$t" -max_total_time="$per_target" -dict=fuzz/json.dict -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$corpus" "${seeds[$i]}"
done
echo "run-fuzz: no findings"
