#!/usr/bin/env bash
# Start-up of zeptool against a bare Qt Widgets program, on a private Xvfb display: both are
# started in turns, RUNS times each after one warm-up run each, and each run is timed by
# startup_watch from just before the process starts to its main window mapped and to the
# window's first drawing. Prints the medians, zeptool's lead over the bare program, and the goal.
#   bench/startup/measure_startup.sh [RUNS]        (default 10)
# BUILD names the build folder (default: build/default of this checkout); ZEPTOOL another
# zeptool binary to measure (an older build, say) with this build's watcher and bare program.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/default}
runs=${1:-10}
goal_ms=20

watch=$build/bench/startup/startup_watch
bare=$build/bench/startup/startup_bare_window
zeptool=${ZEPTOOL:-$build/src/app/zeptool}

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is missing: apt-get install xvfb" >&2
    exit 2
fi
for binary in "$watch" "$bare" "$zeptool"; do
    if [[ ! -x $binary ]]; then
        echo "$binary is missing. Build it with" >&2
        echo "  cmake --preset default && cmake --build --preset default -j4 --target startup_watch startup_bare_window zeptool" >&2
        echo "(startup_watch needs libxcb1-dev and libxcb-damage0-dev)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
if [[ ! -s $work/display ]]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# English, and nothing that asks a question at start.
printf '[General]\nLanguage=0\n' >"$work/template.ini"
export ZEPTOOL_SETTINGS=$work/zeptool.ini

run_bare() { "$watch" "bare Qt Widgets" "$bare"; }
run_zeptool() {
    cp "$work/template.ini" "$ZEPTOOL_SETTINGS"
    "$watch" "Kovra ZEPTOOL" "$zeptool"
}

run_bare >/dev/null
run_zeptool >/dev/null
for ((i = 0; i < runs; ++i)); do
    run_bare >>"$work/bare"
    run_zeptool >>"$work/zeptool"
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) printf "%.1f", v[(NR + 1) / 2]; else printf "%.1f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

bare_mapped=$(median "$work/bare" 1)
bare_drawn=$(median "$work/bare" 2)
zeptool_mapped=$(median "$work/zeptool" 1)
zeptool_drawn=$(median "$work/zeptool" 2)
difference() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }

echo "medians of $runs runs each, ms from process start (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-12s %8s %8s\n' "" mapped drawn
printf '%-12s %8s %8s\n' bare "$bare_mapped" "$bare_drawn"
printf '%-12s %8s %8s\n' zeptool "$zeptool_mapped" "$zeptool_drawn"
mapped_lead=$(difference "$zeptool_mapped" "$bare_mapped")
drawn_lead=$(difference "$zeptool_drawn" "$bare_drawn")
printf '%-12s %8s %8s   (goal: at most %d)\n' difference "$mapped_lead" "$drawn_lead" "$goal_ms"
if awk -v d="$drawn_lead" -v g="$goal_ms" 'BEGIN { exit !(d <= g) }'; then
    echo "goal met: the main window is drawn within $goal_ms ms of the bare program's"
else
    echo "goal missed: the main window is drawn $drawn_lead ms after the bare program's"
fi
if [[ -n ${KEEP_RUNS:-} ]]; then
    echo "every run (mapped drawn): bare"; cat "$work/bare"
    echo "zeptool"; cat "$work/zeptool"
fi
