#!/usr/bin/env bash
# Installs what is missing, then configures and builds the program in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_BUILD_UI=ON \
  -DKARVEL_BUILD_BENCH=ON -DKARVEL_SANITIZE=OFF -DKARVEL_FUZZ=OFF
cmake --build build --parallel
