# Sourced by ./dev and scripts/fuzz.sh: the sanitizer builds, made with clang.
# build-asan: the programs without windows and the tests without windows run with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, which stops at its first
# finding; the fuzz targets live there too. The windows are the normal build's.
# build-tsan: the engine's tests (label "engine") run with ThreadSanitizer, which fails a test
# at the first data race.

asan_dir=build-asan
tsan_dir=build-tsan

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
# Leaks are suppressed only inside Graphviz, in the programs that use it (cmake/GraphvizLeaks.cpp).

# configure_and_build_sanitized JOBS [TARGET...]
configure_and_build_sanitized() {
  local jobs=$1
  shift
  # Benchmarks measure the normal build only.
  cmake -S . -B "$asan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZANDORIM_SANITIZE=ON -DZANDORIM_BENCH=OFF >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$asan_dir" -j "$jobs" "${targets[@]}"
}

# The test programs of the engine, the only ones the thread sanitizer build makes.
engine_test_targets=(zandorim_base_tests zandorim_reach_tests zandorim_analysis_tests)

# Of the engine's tests, those that run work on several threads at once: the only ones in which
# the thread sanitizer can find anything.
# The differential builds on threads run at 8 threads there, the most that share the work; the
# other counts are the normal build's.
threaded_tests='Thread|Parallel|Pool|Shard|Batch|Concurren|Pipeline|WriteBehind|WritingBehind'
threaded_repeats='OnThreads.*/(1Thread|2Threads|3Threads)$'

# The sweeps over the contest models (the cases named Models/... and Index/...) run every model
# in the normal build; under the address sanitizer a sample of small ones stands for the rest,
# P/T, coloured and unbounded, so that the same code meets the sanitizer at a tenth of the cost.
model_sweeps='^(Models|Index)/'
# The differential builds on threads run at 3 threads only: the others meet the same code.
sanitized_repeats='OnThreads.*/(1Thread|2Threads|8Threads)$'
sanitized_models='^(Models|Index)/.*(Philosophers_PT_000005|ERK_PT_000001|TokenRing_PT_005|ResAllocation_PT_R002C002|Philosophers_COL_000005|Peterson_COL_2|DrinkVendingMachine_COL_02|mist_pingpong|mist_peterson_bounded)'

# configure_and_build_tsan JOBS: the thread sanitizer build of the engine's tests; run them with
#   ctest --test-dir build-tsan -L engine
configure_and_build_tsan() {
  local jobs=$1
  cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZANDORIM_TSAN=ON -DZANDORIM_BENCH=OFF >/dev/null
  local targets=()
  for t in "${engine_test_targets[@]}"; do targets+=(--target "$t"); done
  cmake --build "$tsan_dir" -j "$jobs" "${targets[@]}"
}
