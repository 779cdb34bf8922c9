#!/usr/bin/env bash
# Installs what is missing, builds the game and every test, and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh -DCRESTLINE_TESTS=ON
cd build
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" --timeout 900
