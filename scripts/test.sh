#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the full build in build/, then
# every test again under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, with tiny
# history blocks so that runs cross them often.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
# Only committed sources: generated code lives in the build trees.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKARVEL_SANITIZE=ON \
  -DKARVEL_BUILD_UI=ON -DKARVEL_BUILD_BENCH=OFF -DKARVEL_SMALL_HISTORY_BLOCKS=ON
cmake --build build-asan --parallel
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# The core as WebAssembly in node, and the web page in headless Chromium.
scripts/web.sh test
