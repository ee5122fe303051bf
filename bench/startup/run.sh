#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds in Release and runs the start-up benchmarks: under the offscreen
# platform, then under Xvfb (a real X server) when xvfb-run is there; then
# haeLukkari at 10,000 users and the long crash test.
#   bench/startup/run.sh [BUILD_DIR]   (default /tmp/viikkari-release)
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-/tmp/viikkari-release}"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_startup bench_lukkari test_crash viikkari

QT_QPA_PLATFORM=offscreen "$build/bench/startup/bench_startup"
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/startup/bench_startup"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/startup/bench_lukkari"
cmake --build "$build" --target bench_crash
