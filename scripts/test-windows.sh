#!/usr/bin/env bash
# Builds every test program for Windows (MinGW-w64, linked static, without the Qt windows) and
# runs each one once under Wine, with a Wine prefix of its own in the build folder, reading
# its GoogleTest summary. The libraries are built once and cached in build/windows-deps.
#   scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"
deps="$project/build/windows-deps"
build="$project/build/windows-tests"
jobs="${JOBS:-2}"

# Without the Qt windows: Debian has no Qt for MinGW.
bash scripts/configure-windows-build.sh "$build" "$deps/googletest" -DNB_BUILD_UI=OFF
cmake --build "$build" -j "$jobs"

# Each program once, all its tests in one start of Wine; the summary says what ran.
logs="$build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
mapfile -t programs < <(find "$build/tests" -maxdepth 1 -name '*_tests.exe' | sort)
[ ${#programs[@]} -gt 0 ] || { echo "No test programs were built." >&2; exit 1; }
failed=0
for program in "${programs[@]}"; do
  name="$(basename "$program" .exe)"
  log="$logs/$name.log"
  start=$SECONDS
  # Wine's console ends lines with CR LF.
  # Into a file, not a pipe: a stray Wine process that keeps the output open must not keep
  # the run waiting. Whatever still runs in the prefix afterwards is stopped.
  set +e
  (cd "$build" && timeout 900 \
    "$project/scripts/wine-run.sh" "$build/wine" "$program" --gtest_color=no) >"$log.raw" 2>&1
  status=$?
  set -e
  WINEPREFIX="$build/wine" timeout 30 wineserver -k >/dev/null 2>&1 || true
  tr -d '\r' <"$log.raw" >"$log"
  rm -f "$log.raw"
  passed="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log" | tail -1)"
  failures="$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -1)"
  skipped="$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -1)"
  printf '%-22s %4s passed, %3s failed, %3s skipped, exit %d, %ds\n' "$name" "${passed:-0}" \
    "${failures:-0}" "${skipped:-0}" "$status" $((SECONDS - start))
  if [ "$status" -ne 0 ] || [ -z "$passed" ] || [ -n "$failures" ]; then
    failed=1
    grep -E '^\[  FAILED  \]|Failure$|error:' "$log" | head -40 || true
    echo "  (whole output: $log)"
  fi
done
[ "$failed" -eq 0 ] && echo "All Windows test programs passed under Wine."
exit "$failed"
