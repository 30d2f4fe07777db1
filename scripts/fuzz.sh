#!/usr/bin/env bash
# Runs one fuzz target for a given time:   scripts/fuzz.sh TARGET SECONDS [libFuzzer options]
# TARGET is net (the NET file reader), picture (the picture file reader, drawing, editing),
# graph (GraphFile reading by the viewer and by Continue) or pnml (the PNML reader, with the
# round trips through the NET file, the picture and export).
# The target is built in the sanitizer build; the corpus it grows is kept in
# build-asan/fuzz/TARGET/corpus (seeds from fuzz/corpus/TARGET, for pnml the models of
# tests/data/models, gathered in build-asan/fuzz/pnml/seeds), and an input that breaks
# it is saved there as crash-*, leak-* or timeout-*. The closing lines give the executions.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizers.sh

if [[ $# -lt 2 ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
[[ -d fuzz/corpus/$target || $target == pnml ]] || { echo "no fuzz target '$target'" >&2; exit 2; }

configure_and_build_sanitized 4 "zandorim_fuzz_$target"
work=$asan_dir/fuzz/$target
mkdir -p "$work/corpus"
seeds=fuzz/corpus/$target
[[ -d $seeds ]] || seeds=$work/seeds
dict=()
[[ -f fuzz/$target.dict ]] && dict=(-dict="fuzz/$target.dict")
exec "$asan_dir/fuzz/zandorim_fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/" "${dict[@]}" "$@" "$work/corpus" "$seeds"
