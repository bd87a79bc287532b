#!/usr/bin/env bash
# Before/after timing of the benchmarks in one run. Builds the engine of a
# base revision (default 5050263) in a temporary git worktree, with THIS
# tree's benchmark sources, into build/bench-base-<rev>; builds the same
# benchmarks of the current tree into build (or $BUILD_DIR); then runs the
# two copies of each benchmark binary alternately, $ROUNDS times each, and
# prints per benchmark the median of all repetitions before and after, their
# ratio and the target ratio where one is set.
#
# Usage: bench/before_after.sh [base-ref]
# Environment:
#   BENCHES       bench binaries to run (default: every *_bench in both builds)
#   BENCH_FILTER  --benchmark_filter for every binary (default: all)
#   ROUNDS        alternations before/after (default 3)
#   REPS          --benchmark_repetitions per run (default 5; a benchmark that
#                 sets its own repetitions keeps them)
#   TARGETS       extra "name=ratio" pairs, comma-separated, for the table
#   JOBS          parallel build jobs (default 4)
# Binaries needing a display (render_bench) run under xvfb-run when DISPLAY
# is not set.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BASE_REF="${1:-5050263}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
ROUNDS="${ROUNDS:-3}"
REPS="${REPS:-5}"
JOBS="${JOBS:-4}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"

# The targets the benchmarks are held to (after / before).
DEFAULT_TARGETS="BM_DispatchResolve100To10=0.5,BM_AddRemoveComponentPair=0.8,BM_SystemWalk300=0.85,BM_DrawPassOnly=0.7"

base_sha="$(git -C "$ROOT" rev-parse --short=12 "$BASE_REF^{commit}")"
BASE_BUILD="$BUILD_DIR/bench-base-$base_sha"
OUT="$BUILD_DIR/bench-compare"

bench_names() {  # the *_bench executables of a build's bench folder
    local dir="$1/bench"
    [ -d "$dir" ] || return 0
    find "$dir" -maxdepth 1 -type f -name '*_bench' -perm -u+x -printf '%f\n' | sort
}

log_of() {  # build dir -> its log file, kept under the build folder
    echo "$BUILD_DIR/bench-$(basename "$1").log"
}

configure() {  # source dir, build dir
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DOMBRELUNE_BENCH=ON -DOMBRELUNE_TESTS=OFF \
        >"$(log_of "$2")" 2>&1 || { echo "configure of $1 failed, see $(log_of "$2")" >&2; exit 1; }
}

# Builds every benchmark of a configured tree, plus the run folder's
# resources (the render benchmark loads its shaders from there). A benchmark
# that does not build is left out, with a note.
build_benches() {  # source dir, build dir
    local src="$1" dir="$2" name log
    log="$(log_of "$dir")"
    cmake --build "$dir" -j"$JOBS" --target run_resources >>"$log" 2>&1 || true
    for file in "$src"/bench/*_bench.cpp; do
        name="$(basename "$file" .cpp)"
        if ! cmake --build "$dir" -j"$JOBS" --target "$name" >>"$log" 2>&1; then
            echo "note: $name did not build in $dir (see $log)" >&2
        fi
    done
}

# The base build: the base revision's engine with this tree's benchmark
# sources. Reused while the revision and the benchmark sources are the same.
build_base() {
    local stamp want tmp
    want="$base_sha $(cat "$ROOT"/bench/CMakeLists.txt "$ROOT"/bench/*_bench.cpp | sha1sum | cut -d' ' -f1)"
    stamp="$BASE_BUILD/.bench-stamp"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        echo "base $base_sha: reusing $BASE_BUILD"
        return
    fi
    tmp="$BUILD_DIR/bench-base-src-$base_sha"
    echo "base $base_sha: building in $BASE_BUILD (source worktree $tmp)"
    rm -rf "$BASE_BUILD"
    git -C "$ROOT" worktree remove --force "$tmp" >/dev/null 2>&1 || rm -rf "$tmp"
    git -C "$ROOT" worktree prune
    git -C "$ROOT" worktree add --detach "$tmp" "$base_sha" >/dev/null
    # shellcheck disable=SC2064
    trap "git -C '$ROOT' worktree remove --force '$tmp' >/dev/null 2>&1 || true" EXIT
    # The same benchmark code on both sides. A source the base cannot compile
    # falls back to the base's own copy of it (noted below).
    mkdir -p "$tmp/bench"
    cp "$ROOT"/bench/CMakeLists.txt "$ROOT"/bench/*_bench.cpp "$tmp/bench/"
    configure "$tmp" "$BASE_BUILD"
    build_benches "$tmp" "$BASE_BUILD"
    for file in "$ROOT"/bench/*_bench.cpp; do
        local name
        name="$(basename "$file" .cpp)"
        [ -x "$BASE_BUILD/bench/$name" ] && continue
        if git -C "$tmp" cat-file -e "$base_sha:bench/$name.cpp" 2>/dev/null; then
            git -C "$tmp" show "$base_sha:bench/$name.cpp" >"$tmp/bench/$name.cpp"
            if cmake --build "$BASE_BUILD" -j"$JOBS" --target "$name" >>"$(log_of "$BASE_BUILD")" 2>&1; then
                echo "note: base $name built from the base's own source" >&2
            fi
        fi
    done
    echo "$want" >"$stamp"
    git -C "$ROOT" worktree remove --force "$tmp" >/dev/null 2>&1 || true
    trap - EXIT
}

build_current() {
    [ -f "$BUILD_DIR/CMakeCache.txt" ] || configure "$ROOT" "$BUILD_DIR"
    cmake "$BUILD_DIR" -DOMBRELUNE_BENCH=ON >/dev/null
    echo "current tree: building benchmarks in $BUILD_DIR"
    : >"$(log_of "$BUILD_DIR")"
    build_benches "$ROOT" "$BUILD_DIR"
}

run_all() {
    local benches
    if [ -n "${BENCHES:-}" ]; then
        benches="$BENCHES"
    else
        benches="$(comm -12 <(bench_names "$BASE_BUILD") <(bench_names "$BUILD_DIR") | tr '\n' ' ')"
    fi
    [ -n "${benches// /}" ] || { echo "no benchmark binary present in both builds" >&2; exit 1; }
    rm -rf "$OUT"
    mkdir -p "$OUT"
    local args=(--benchmark_repetitions="$REPS" --benchmark_format=console)
    [ -n "${BENCH_FILTER:-}" ] && args+=(--benchmark_filter="$BENCH_FILTER")
    for round in $(seq 1 "$ROUNDS"); do
        for bench in $benches; do
            # Alternate which side goes first, so neither always runs warmer.
            local sides="before after"
            [ $((round % 2)) = 0 ] && sides="after before"
            for side in $sides; do
                local bin="$BASE_BUILD/bench/$bench"
                [ "$side" = after ] && bin="$BUILD_DIR/bench/$bench"
                [ -x "$bin" ] || { echo "missing $bin" >&2; continue; }
                echo "round $round/$ROUNDS: $bench ($side)"
                "$bin" "${args[@]}" --benchmark_out="$OUT/$bench.$side.$round.json" \
                    --benchmark_out_format=json >/dev/null 2>"$OUT/$bench.$side.$round.err" ||
                    echo "  $bench ($side) failed, see $OUT/$bench.$side.$round.err" >&2
            done
        done
    done
    /usr/bin/python3 - "$OUT" "$DEFAULT_TARGETS,${TARGETS:-}" "$base_sha" <<'PY'
import glob
import json
import os
import statistics
import sys

out, targets_arg, base = sys.argv[1], sys.argv[2], sys.argv[3]
targets = {}
for pair in targets_arg.split(","):
    if "=" in pair:
        name, ratio = pair.split("=", 1)
        targets[name.strip()] = float(ratio)

# name -> side -> list of times (ns); runs with UseRealTime count wall time,
# the others the benchmark thread's CPU time (steadier on a shared machine).
times = {}
order = []
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    bench, side = os.path.basename(path).split(".")[:2]
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        continue
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    # Every repetition of a run where the file has them; the run's median
    # where the benchmark reports aggregates only.
    runs, medians = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        metric = "real_time" if name.endswith("/real_time") else "cpu_time"
        value = b[metric] * scale[b.get("time_unit", "ns")]
        if b.get("run_type", "iteration") == "iteration":
            runs.setdefault(name, []).append(value)
        elif b.get("aggregate_name") == "median":
            medians[name] = value
    for name in list(runs) + [n for n in medians if n not in runs]:
        key = f"{bench}:{name}"
        slot = times.setdefault(key, {"before": {}, "after": {}})
        slot[side][path] = runs.get(name) or [medians[name]]
        if key not in order:
            order.append(key)

def median(runs):
    values = [v for run in runs.values() for v in run]
    return statistics.median(values) if values else None

def fmt(ns):
    if ns is None:
        return "-"
    for unit, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= f:
            return f"{ns / f:.3f} {unit}"
    return f"{ns:.1f} ns"

print()
print(f"before = {base}, after = current tree; median over all repetitions of all rounds")
header = f"{'benchmark':<52} {'before':>12} {'after':>12} {'ratio':>7} {'target':>7}  "
print(header)
print("-" * len(header))
for key in order:
    slot = times[key]
    before, after = median(slot["before"]), median(slot["after"])
    ratio = after / before if before and after else None
    short = key.split(":", 1)[1].split("/")[0]
    target = targets.get(short)
    verdict = ""
    if target is not None and ratio is not None:
        verdict = "ok" if ratio <= target else "MISSED"
    print(f"{key:<52} {fmt(before):>12} {fmt(after):>12} "
          f"{(f'{ratio:.2f}' if ratio else '-'):>7} {(f'{target:.2f}' if target else ''):>7}  {verdict}")
PY
}

if [ "${BEFORE_AFTER_RUN_ONLY:-}" != 1 ]; then
    build_base
    build_current
    if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
        export BEFORE_AFTER_RUN_ONLY=1
        exec xvfb-run -a -s '-screen 0 1920x1080x24' bash "$0" "$@"
    fi
fi
run_all
