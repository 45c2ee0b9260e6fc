#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) and runs each for SECONDS
# seconds, one after the other, starting from its seed corpus in fuzz/corpus/<target>/ and, for
# a parser, the test fixtures of its files in tests/fixtures/.
#   scripts/run-fuzzers.sh [SECONDS [TARGET...]]   (make fuzz FUZZ_SECONDS=60: every target)
# New inputs the fuzzer finds stay in build/fuzz/corpus/<target>/ (libFuzzer writes into the
# first folder it is given only); the seeds and fixtures in the repository are not changed. A
# crash, leak, undefined behaviour or an input slower than 10 s stops with the input saved as
# build/fuzz/artifacts/<target>-crash-...: make it a test, then fix it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${JOBS:-2}"
targets=(registry_file_fuzzer profile_file_fuzzer picture_fuzzer codec_fuzzer game_path_fuzzer
  library_folders_fuzzer lutris_game_fuzzer look_fuzzer binary_vdf_fuzzer)
# Options of single targets. The readers of Steam's and Lutris' files get inputs of up to a few
# hundred KB from the start, long enough for a nesting that would overflow a recursive reader's
# stack.
declare -A options=(
  [library_folders_fuzzer]="-max_len=300000 -len_control=0"
  [lutris_game_fuzzer]="-max_len=300000 -len_control=0"
)

# The parser fixtures, read-only seeds of the fuzzer of their files.
declare -A fixtures=(
  [registry_file_fuzzer]=tests/fixtures/registry
  [profile_file_fuzzer]=tests/fixtures/profile
  [library_folders_fuzzer]=tests/fixtures/steam
  [lutris_game_fuzzer]=tests/fixtures/lutris
  [look_fuzzer]=tests/fixtures/look
  [binary_vdf_fuzzer]=tests/fixtures/shortcuts
)

if [ $# -gt 1 ]; then
  targets=("${@:2}")
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

build=build/fuzz
mkdir -p "$build/artifacts"
summary=""
failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$corpus"
  echo "Fuzzing $target for $seconds s"
  # shellcheck disable=SC2086 # the options are words
  if nice "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" ${options[$target]:-} \
    "$corpus" "fuzz/corpus/$target" ${fixtures[$target]:-} >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    failed=1
    tail -n 40 "$log" >&2
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  summary+="$(printf '%-22s %-7s %s executions' "$target" "$result" "${runs:-?}")"$'\n'
done
printf '\n%s' "$summary"
exit "$failed"
