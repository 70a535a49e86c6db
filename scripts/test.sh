#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test layer.
# Ends with one summary line per layer; exits non-zero on any failure, and
# when a layer ran no test at all.
#
# The whole command should end within 15 minutes. The three layers' timeouts
# (ctest --timeout) add up to 7.5 minutes, for a hang; the layers themselves
# take a minute or two each (the native one reads every shipped Windows
# header, which takes half a minute under AddressSanitizer on a busy machine),
# and a hung Win32 test ends its layer sooner, as the harness's watchdog stops
# it after 90 s. Building the four trees from scratch is most of the rest;
# precompiled headers keep that down.
native_timeout=150
win_timeout=180
e2e_timeout=120
set -uo pipefail
shopt -s nullglob
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/deps.sh || exit 1
source scripts/xvfb.sh

logs=$here/build/logs
mkdir -p "$logs"
summary=()
failed=0

# counts "[  PASSED  ] N" and "[  FAILED  ] N" lines of GoogleTest output in a log
gtest_counts() {
  local log=$1 pass fail
  # ctest -V puts "N: " before each line of a test's output.
  pass=$(grep -aoE '\[  PASSED  \] [0-9]+' "$log" | awk '{s+=$4} END {print s+0}')
  fail=$(grep -aoE '\[  FAILED  \] [0-9]+ tests?,' "$log" | awk '{s+=$4} END {print s+0}')
  echo "$pass $fail"
}

# lap sets lapped to the seconds since its last call, for the summary
lap_start=$SECONDS
lap() { lapped="$((SECONDS - lap_start)) s"; lap_start=$SECONDS; }

layer() { # name, log, exit status, time note
  local name=$1 log=$2 rc=$3 took=${4:-} counts pass fail note=
  counts=$(gtest_counts "$log"); pass=${counts% *}; fail=${counts#* }
  if [ "$pass" -eq 0 ] && [ "$fail" -eq 0 ] &&
     { [ "$rc" -eq 0 ] || grep -aq 'No tests were found' "$log"; }; then
    rc=1; note=" (ran no test)"
  fi
  if [ "$rc" -ne 0 ] && [ "$fail" -eq 0 ]; then fail=1; fi
  [ "$rc" -ne 0 ] && failed=1
  summary+=("$name: $pass passed, $fail failed$note${took:+ ($took)}")
}

echo "== native build and tests"
lap
if scripts/build.sh native >"$logs/native-build.log" 2>&1; then
  lap; built=$lapped
  ctest --test-dir build/native -V --no-tests=error --timeout $native_timeout >"$logs/native.log" 2>&1; rc=$?
else
  cat "$logs/native-build.log"; rc=1; : >"$logs/native.log"
fi
[ $rc -ne 0 ] && tail -50 "$logs/native.log"
lap; layer native "$logs/native.log" $rc "build ${built:-?}, tests $lapped"

echo "== fuzzing (bounded)"
if [ -d tests/fuzz ]; then
  fuzz_pass=0; fuzz_fail=0
  if scripts/build.sh fuzz >"$logs/fuzz-build.log" 2>&1; then
    lap; built=$lapped
    # Each target runs on one core; as many run at once as there are cores,
    # so every target gets its full time in a fraction of the wall time.
    slots=$(nproc 2>/dev/null || echo 1)
    names=(); pids=()
    for src in tests/fuzz/*.cpp; do
      name=$(basename "$src" .cpp)
      corpus=build/fuzz/corpus-$name; mkdir -p "$corpus"
      # The targets that read C text start from the sample library and small
      # fragments with every directive (read, never written: new inputs go to
      # the first folder) and mutate with C's tokens.
      inputs=()
      case $name in
        fuzz_lcc_checker|fuzz_lcc_saved_state|fuzz_line_colouring|fuzz_procedure_scan|fuzz_load_pass)
          inputs=(-dict=tests/fuzz/seeds/c.dict "$corpus" samples/KvString tests/fuzz/seeds/c) ;;
        *) inputs=("$corpus") ;;
      esac
      while [ "$(jobs -pr | wc -l)" -ge "$slots" ]; do wait -n; done
      build/fuzz/$name -max_total_time=${ZELVORA_FUZZ_SECONDS:-20} -max_len=4096 \
        "${inputs[@]}" >"$logs/$name.log" 2>&1 &
      names+=("$name"); pids+=($!)
    done
    for i in "${!pids[@]}"; do
      if wait "${pids[$i]}"; then
        fuzz_pass=$((fuzz_pass + 1))
      else
        fuzz_fail=$((fuzz_fail + 1)); echo "-- ${names[$i]} failed:"; tail -30 "$logs/${names[$i]}.log"
      fi
    done
  else
    cat "$logs/fuzz-build.log"; fuzz_fail=1
  fi
  note=
  if [ $((fuzz_pass + fuzz_fail)) -eq 0 ]; then fuzz_fail=1; note=" (ran no target)"; fi
  [ $fuzz_fail -ne 0 ] && failed=1
  lap; summary+=("fuzz: $fuzz_pass passed, $fuzz_fail failed$note (build ${built:-?}, runs $lapped)")
fi

echo "== win32 release build"
if scripts/build.sh win32 >"$logs/win32-build.log" 2>&1; then
  warnings=$(grep -c 'warning:' "$logs/win32-build.log" || true)
  lap; summary+=("release: 32-bit Zelvora.exe built, $warnings warnings ($lapped)")
else
  cat "$logs/win32-build.log"; failed=1
  summary+=("release: 32-bit build FAILED")
fi

echo "== win64 build, Win32 and end-to-end tests under Wine"
if scripts/build.sh win64 >"$logs/win64-build.log" 2>&1; then
  lap; summary+=("win64: test build ($lapped)")
  export WINEPREFIX=$here/build/wineprefix
  start_xvfb
  ctest --test-dir build/win64 -R '^win$' -V --no-tests=error --timeout $win_timeout >"$logs/win.log" 2>&1; rc=$?
  [ $rc -ne 0 ] && grep -aE '\[  FAILED  \]|\[  HANG    \]|Failure|unexpected|error' "$logs/win.log" | head -40
  lap; layer win32 "$logs/win.log" $rc "$lapped"
  ctest --test-dir build/win64 -R '^e2e$' -V --no-tests=error --timeout $e2e_timeout >"$logs/e2e.log" 2>&1; rc=$?
  [ $rc -ne 0 ] && grep -aE '\[  FAILED  \]|Failure|unexpected|error' "$logs/e2e.log" | head -40
  lap; layer e2e "$logs/e2e.log" $rc "$lapped"
else
  cat "$logs/win64-build.log"; failed=1
  summary+=("win32: 0 passed, 1 failed (build)" "e2e: 0 passed, 1 failed (build)")
fi

echo
printf '%s\n' "${summary[@]}"
echo "total: $SECONDS s"
exit $failed
