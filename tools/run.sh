#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and starts the widget.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec build/quorvane "$@"
