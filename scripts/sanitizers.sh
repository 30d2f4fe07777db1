# Sourced by ./dev and scripts/fuzz.sh: the sanitizer build, made with clang in build-asan.
# Every program there runs with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, which stops at its first finding; the fuzz targets live there too.

asan_dir=build-asan

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks are suppressed only inside Graphviz, in the programs that use it (cmake/GraphvizLeaks.cpp).
# The GUI tests (Qt Widgets on the offscreen platform, DejaVu text through fontconfig) run
# clean without any.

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
