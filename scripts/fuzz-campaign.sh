#!/usr/bin/env bash
# Long fuzz campaigns that survive being cut short: runs each target in chunks
# of CHUNK executions until build-fuzz/campaign/ledger.txt holds TOTAL clean
# executions for it (10 million unless FUZZ_TOTAL says otherwise). Every
# finished chunk is written to the ledger, so a stopped campaign loses one
# chunk at most and the next call goes on from the ledger. Stops a target at
# its first finding (the input is kept beside the chunk's log).
#   scripts/fuzz-campaign.sh CHUNK TARGET...      (build-fuzz/ must be built)
#   scripts/fuzz-campaign.sh --summary
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-seeds.sh
dir=build-fuzz/campaign
ledger=$dir/ledger.txt
mkdir -p "$dir"
touch "$ledger"
if [ "${1:-}" = "--summary" ]; then
  awk '{ if ($3 == "clean") { runs[$1] += $2; n[$1]++; cov[$1] = $4; corp[$1] = $5 } else fail[$1]++ }
       END { for (t in runs) printf "%-22s %12d executions %4d chunks  %s %s  findings=%d\n", t, runs[t], n[t], cov[t], corp[t], fail[t] + 0 }' \
    "$ledger" | sort
  exit 0
fi
chunk=${1:?chunk size}
shift
total=${FUZZ_TOTAL:-10000000}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Allocation stacks cost a tenth of the time and only shape a report; a
# finding is run again with them from its saved input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
clean_runs() { awk -v t="$1" '$1 == t && $3 == "clean" { s += $2 } END { print s + 0 }' "$ledger"; }
for t in "$@"; do
  [ -x "build-fuzz/fuzz/$t" ] || { echo "no fuzz target build-fuzz/fuzz/$t (build it with make fuzz)"; exit 2; }
  seeds=$(fuzz_seed_dirs "$t")
  mkdir -p "build-fuzz/corpus/$t" "$dir/$t"
  while [ "$(clean_runs "$t")" -lt "$total" ]; do
    log=$dir/$t/chunk-$(date +%s).log
    nice -n 10 "build-fuzz/fuzz/$t" -runs="$chunk" -print_final_stats=1 -close_fd_mask=1 \
      -artifact_prefix="$dir/$t/" "build-fuzz/corpus/$t" $seeds >"$log" 2>&1
    status=$?
    runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.*corp: \([0-9]*\).*/\1/p' <<<"$last")
    if [ "$status" -eq 0 ] && [ -n "$runs" ]; then
      echo "$t $runs clean cov=$cov corp=$corp $(date -u +%FT%TZ)" >>"$ledger"
    else
      echo "$t ${runs:-0} FINDING status=$status log=$log $(date -u +%FT%TZ)" >>"$ledger"
      echo "fuzz target $t: finding (log: $log)"
      break
    fi
  done
done
