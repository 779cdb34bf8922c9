#!/usr/bin/env bash
# Installs what is missing, builds the game (not its tests) and starts it. Extra arguments go to
# the game (see ./build/crestline --help).
set -euo pipefail
cd "$(dirname "$0")"
BUILD_TARGET=crestline scripts/setup.sh
exec ./build/crestline "$@"
