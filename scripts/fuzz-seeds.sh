# Sourced by the fuzz scripts, from the repository's top.
# fuzz_seed_dirs TARGET: the folders of TARGET's seed inputs, one a line: the
# text seeds kept in fuzz/*/corpus/TARGET, and build-fuzz/seeds/TARGET with
# the seeds the target makes in code (records and other binary inputs),
# written afresh by the built target itself.
fuzz_seed_dirs() {
  local made="build-fuzz/seeds/$1"
  rm -rf "$made"
  KESTRANA_FUZZ_WRITE_SEEDS="$made" "build-fuzz/fuzz/$1" >/dev/null 2>&1 || echo "fuzz target $1 could not write its seeds" >&2
  find fuzz -type d -path "*/corpus/$1"
  if [ -d "$made" ]; then echo "$made"; fi
}
