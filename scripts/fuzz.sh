#!/usr/bin/env bash
# Builds the save fuzzer (clang, libFuzzer, ASan, UBSan) and runs it for a bounded time
# on a copy of the seed corpus, with the dictionary of the save's member names and keys
# and libFuzzer's default (entropic) schedule. ZENTARO_FUZZ_SECONDS sets the time (default 60;
# ZENTARO_LONG_TESTS=1: 1800). A crashing input is kept in fuzz/regressions/ and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZENTARO_FUZZ_SECONDS:-60}
[ "${ZENTARO_LONG_TESTS:-0}" = "1" ] && seconds=${ZENTARO_FUZZ_SECONDS:-1800}
# SQLite with its small-object pool, built once from Debian's source (scripts/fuzz-sqlite.sh);
# without it the fuzzer links the system library and runs slower
if ! sqlite_dir=$(scripts/fuzz-sqlite.sh); then
  echo "fuzz: SQLite could not be built from Debian's source (above): using the system library, slower" >&2
  sqlite_dir=""
fi
cmake --preset fuzz -DZENTARO_SQLITE_DIR="$sqlite_dir" >/dev/null
cmake --build --preset fuzz --target zentaro_save_fuzz
# The search keeps 5 frames of each allocation's and free's stack instead of ASan's 30:
# every kind of fault is still found, at about a fifth more inputs a second; a kept input
# is replayed by the tests (FuzzCorpusTest) with the full stacks. Options of the caller's
# own come after ours and win.
export ASAN_OPTIONS="malloc_context_size=5${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
status=0
build/fuzz/fuzz/zentaro_save_fuzz -max_total_time="$seconds" -dict=fuzz/save.dict -timeout=20 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="fuzz/regressions/" "$work" >"$work/log" 2>&1 || status=$?
grep -a -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$work/log" | sed 's/^/fuzz: /'
grep -a -E "^#[0-9]+.*DONE" "$work/log" | sed 's/^/fuzz: /' || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  echo "fuzz: FAILED, the input is kept in fuzz/regressions/" >&2
  exit 1
fi
echo "fuzz: no crash, hang, leak or sanitizer report in ${seconds} s"
