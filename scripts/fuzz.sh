#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 60).
# Corpora grow in fuzz-corpus/<target>/, seeded from the samples and the test programs;
# crashes land in fuzz-corpus/<target>-crashes/, and the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKARVEL_FUZZ=ON -DKARVEL_BUILD_UI=OFF -DKARVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel --target karvel_fuzz_load_run_dump karvel_fuzz_check_text \
  karvel_fuzz_notation karvel_fuzz_debugger karvel_fuzz_case_file

seed() {  # seed <dir> <whole|lines|cases>
  mkdir -p "$1"
  local files=(Samples/*.txt tests/*/data/*.txt)
  [ "$2" = cases ] && files=(Samples/cases/*.toml tests/grading/runs/*/*.toml)
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if [ "$2" != lines ]; then
      cp "$f" "$1/$(basename "$f")"
    else
      split -l 1 -a 4 "$f" "$1/$(basename "$f" .txt)-"
    fi
  done
}

summary='^(stat::number_of_executed_units|stat::peak_rss|#[0-9]+[[:space:]]+DONE)|ERROR|SUMMARY|Test unit'
failed=()
for target in load_run_dump check_text notation debugger case_file; do
  corpus=fuzz-corpus/$target
  crashes=fuzz-corpus/$target-crashes
  mkdir -p "$crashes"
  if [ ! -d "$corpus" ]; then
    case $target in
      notation) seed "$corpus" lines ;;
      case_file) seed "$corpus" cases ;;
      *) seed "$corpus" whole ;;
    esac
  fi
  echo "== $target: $seconds s"
  # An input that takes ten seconds is a hang and gets a crash file of its own.
  if ! build-fuzz/bin/karvel_fuzz_$target -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -dict=fuzz/ias.dict -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" 2>&1 |
    { grep -E "$summary" || true; }; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}. Rerun an input with build-fuzz/bin/karvel_fuzz_<target> FILE;" \
    "the inputs are in fuzz-corpus/<target>-crashes/." >&2
  exit 1
fi
