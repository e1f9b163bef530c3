#!/usr/bin/env bash
# Builds Karvel if needed and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bin/karvel
