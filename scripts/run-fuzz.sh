#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, every linked library instrumented with
# ASan+UBSan and coverage) in build-fuzz/ and runs each for SECONDS on its
# seed inputs (fuzz/*/corpus/<target> and those it makes in code) plus what
# earlier runs found (build-fuzz/corpus/<target>). Stops at the first target
# that fails.
#   scripts/run-fuzz.sh [SECONDS] [TARGET...]
# FUZZ_RUNS=N runs each target for N executions instead (the long campaigns).
# FUZZ_CMAKE_FLAGS adds options to the build (CI: -DKESTRANA_WERROR=ON); given,
# they are applied to an existing build-fuzz/ too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-seeds.sh
seconds=${1:-30}
shift || true
bash scripts/install-deps.sh fuzz
if [ ! -f build-fuzz/build.ninja ] || [ -n "${FUZZ_CMAKE_FLAGS:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKESTRANA_LIBFUZZER=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${FUZZ_CMAKE_FLAGS:-}
fi
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target fuzz_all
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in build-fuzz/fuzz/*; do [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
for n in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$n"
  seeds=$(fuzz_seed_dirs "$n")
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  echo "== $n (${limit[*]})"
  # -close_fd_mask=1: the targets' own output would only hide the summary.
  log="build-fuzz/$n.log"
  status=0
  "build-fuzz/fuzz/$n" "${limit[@]}" -print_final_stats=1 -close_fd_mask=1 \
    -artifact_prefix="build-fuzz/$n-" "build-fuzz/corpus/$n" $seeds >"$log" 2>&1 || status=$?
  grep -E "^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::new_units_added)" "$log" | tr '\n' ' ' || true
  echo
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz target $n FAILED (log: $log)"
    exit 1
  fi
done
echo "fuzz: ${#targets[@]} targets, no finding"
