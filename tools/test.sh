#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the fuzz
# targets for a bounded time (clang build), then the unit, widget and
# end-to-end tests (CTest). Ends with CTest's summary line.
#   FUZZ_SECONDS  seconds per fuzz target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs=$(nproc)

echo "== fuzz targets (clang, ASan + UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUORVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs"
FUZZ_SECONDS=${FUZZ_SECONDS:-30} ctest --test-dir build-fuzz --output-on-failure

echo "== build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
