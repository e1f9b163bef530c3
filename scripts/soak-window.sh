#!/usr/bin/env bash
# Runs the window's random command sequences for SECONDS seconds from FIRST_SEED on, in batches
# of seeds over parallel processes, headless; prints how many ran and every failing seed.
# Usage: scripts/soak-window.sh SECONDS [FIRST_SEED]   (KARVEL_SOAK_JOBS: processes, default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: soak-window.sh SECONDS [FIRST_SEED]}
first=${2:-1000}
jobs=${KARVEL_SOAK_JOBS:-4}
batch=25
tests=${KARVEL_UI_TESTS:-build/bin/karvel_ui_tests}
[[ -x $tests ]] || { echo "no $tests: build first (scripts/build.sh)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
echo "soak: seeds from $first, $jobs processes, $seconds s, batches logged in $out"
end=$((SECONDS + seconds))

worker() {
  local k=$1 i=0 from
  while ((SECONDS < end)); do
    from=$((first + (k + jobs * i) * batch))
    if KARVEL_MODEL_FIRST_SEED=$from KARVEL_MODEL_SEEDS=$batch \
      "$tests" model -silent > "$out/$from.log" 2>&1; then
      rm "$out/$from.log"
      echo "seeds $from-$((from + batch - 1)) passed"
    else
      echo "seeds $from-$((from + batch - 1)) FAILED"
    fi
    echo "$batch" >> "$out/count.$k"
    i=$((i + 1))
  done
}

for ((k = 0; k < jobs; k++)); do worker "$k" & done
wait

ran=$(cat "$out"/count.* 2>/dev/null | awk '{n += $1} END {print n + 0}')
echo "sequences run: $ran (seeds from $first, $jobs processes, $seconds s)"
failed=0
for log in "$out"/*.log; do
  [[ -e $log ]] || continue
  failed=1
  grep -h -A3 '^FAILED seed\|^HANG' "$log" || { echo "batch $(basename "$log" .log) failed:"; tail -20 "$log"; }
done
((failed == 0)) && echo "no failing seeds"
echo "logs of failing batches: $out"
exit "$failed"
