#!/usr/bin/env bash
# The cross-built core and screen tests through CTest, on Qt's Windows
# platform under Wine, each in a Wine desktop and X display of its own.
# Usage: parts/ctest.sh BUILD_DIR (build/windows) [JOBS [CTEST_OPTION...]],
# -R flow_test for one of them.
set -euo pipefail
test_name="the Windows core and screen tests"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
wine_session "$1"
echo "== the core and screen tests under Wine"
ctest --test-dir "$out" --output-on-failure --no-tests=error --timeout 600 --parallel "${2:-$(nproc)}" "${@:3}"
