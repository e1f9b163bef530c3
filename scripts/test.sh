#!/usr/bin/env bash
# Builds everything and runs every test: the full build in build/, then the core and runner
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, with tiny
# history blocks so that runs cross them often.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKARVEL_SANITIZE=ON \
  -DKARVEL_BUILD_UI=OFF -DKARVEL_BUILD_BENCH=OFF -DKARVEL_SMALL_HISTORY_BLOCKS=ON
cmake --build build-asan --parallel
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
