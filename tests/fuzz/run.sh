#!/usr/bin/env bash
# Fuzzes the scene list, asset list, entity file, mesh file, dialogue file
# and minigame tuning file readers with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer. Each target
# is built with clang++ from the reader sources it needs plus tests/fuzz
# stand-ins (no engine build, no window, no sound), then run for a bounded
# time on its seed corpus in tests/fuzz/corpus/<target>/.
#
#   tests/fuzz/run.sh [seconds per target]     (default 15)
#
# Objects newer than their sources are reused, so a second run builds little.
#
# Environment: FUZZ_OUT (build folder, default build-fuzz), CXX_FUZZ
# (compiler, default clang++). Exits non-zero when a target finds a crash,
# a leak or undefined behaviour; the reproducer is left in FUZZ_OUT.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SECONDS_EACH="${1:-15}"
OUT="${FUZZ_OUT:-$ROOT/build-fuzz}"
CXX="${CXX_FUZZ:-clang++}"
JOBS="$(nproc)"

FLAGS=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -fsanitize-recover=pointer-overflow
       -Wall -Wextra -Wno-unused-parameter -I"$ROOT/engine" -I"$ROOT/scripts" -I"$ROOT/tests/fuzz"
       -DGLM_FORCE_SILENT_WARNINGS -DOMBRELUNE_INTERNAL)

COMMON=(engine/core/config/json_file.cpp engine/core/platform/path.cpp tests/fuzz/fuzz_stubs.cpp)
LISTS=(engine/render/assets/scene_list.cpp engine/render/assets/asset_list.cpp engine/render/assets/mesh_file.cpp)
ENTITY=(engine/render/serialization/serialization_ecs_read.cpp engine/render/serialization/serialization_ecs_fields.cpp
        engine/render/serialization/animation_sheet.cpp
        engine/core/ecs/component_manager.cpp engine/core/ecs/coordinator.cpp
        engine/core/ecs/coordinator_components.cpp engine/core/ecs/ecs_error.cpp engine/core/ecs/ecs_hooks.cpp
        engine/core/ecs/entity_manager.cpp engine/core/ecs/system_manager.cpp
        engine/core/ecs/components/default.cpp engine/core/ecs/components/logic_subscribe.cpp
        engine/core/math/vector2d.cpp engine/core/math/matrix3x3.cpp)
DIALOGUE=(engine/core/config/serialization.cpp engine/render/dialogue/dialogue_node.cpp
          engine/render/dialogue/dialogue_sequence.cpp engine/render/dialogue/dialogue_system.cpp)
TUNING=(scripts/shared/tuning_reader.cpp scripts/staticmend/tile_placement.cpp)
TARGETS=(scene_list asset_list entity_file mesh_file dialogue_file tuning_file)

mkdir -p "$OUT/obj"
object_of() { echo "$OUT/obj/$(echo "$1" | tr '/' '_').o"; }

build_targets() {
  echo "fuzz: building the readers with $CXX"
  running=0
  for src in "${COMMON[@]}" "${LISTS[@]}" "${ENTITY[@]}" "${DIALOGUE[@]}" "${TUNING[@]}"; do
    obj="$(object_of "$src")"
    if [ -f "$obj" ] && [ "$obj" -nt "$ROOT/$src" ]; then continue; fi
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer-no-link -c "$ROOT/$src" -o "$obj" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then wait -n; running=$((running - 1)); fi
  done
  while [ "$running" -gt 0 ]; do wait -n; running=$((running - 1)); done

  for target in "${TARGETS[@]}"; do
    sources=("${COMMON[@]}" "${LISTS[@]}")
    [ "$target" = entity_file ] && sources+=("${ENTITY[@]}")
    [ "$target" = dialogue_file ] && sources+=("${DIALOGUE[@]}")
    [ "$target" = tuning_file ] && sources+=("${TUNING[@]}" engine/core/math/vector2d.cpp)
    objects=()
    for src in "${sources[@]}"; do objects+=("$(object_of "$src")"); done
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer "$ROOT/tests/fuzz/fuzz_$target.cpp" "${objects[@]}" -o "$OUT/fuzz_$target"
  done
}

build_targets

for target in "${TARGETS[@]}"; do
  corpus="$OUT/corpus/$target"
  log="$OUT/fuzz_$target.log"
  mkdir -p "$corpus"
  # New inputs go to the scratch corpus; the committed seeds are only read.
  set +e
  (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$ROOT/tests/fuzz/ubsan.supp" \
    "./fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -rss_limit_mb=2048 -timeout=10 \
    -close_fd_mask=3 "$corpus" "$ROOT/tests/fuzz/corpus/$target" >"$log" 2>&1)
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: $target FAILED (exit $status); log $log"
    exit 1
  fi
  runs="$(grep -Eo '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')"
  echo "fuzz: $target: ${runs:-0} inputs in ${SECONDS_EACH} s, no fault"
done
