#!/usr/bin/env bash
# Start-up of zeptool against a bare Qt Widgets program, on a private Xvfb display: both are
# started in turns, RUNS times each after one warm-up run each, and each run is timed by
# startup_watch from just before the process starts to its main window mapped and to the
# window's first drawing. Prints the medians, zeptool's lead over the bare program, and the goal.
#   bench/startup/measure_startup.sh [RUNS [ZEPTOOL...]]
# RUNS defaults to 10. Further arguments are zeptool binaries to measure in the same turns
# (an older build beside this one, say); by default the one of this build. BUILD names the
# build folder (default: build/default of this checkout).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/default}
runs=${1:-10}
shift $(($# > 0 ? 1 : 0))
goal_ms=20

watch=$build/bench/startup/startup_watch
bare=$build/bench/startup/startup_bare_window
zeptools=("$@")
if ((${#zeptools[@]} == 0)); then
    zeptools=("$build/src/app/zeptool")
fi

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is missing: apt-get install xvfb" >&2
    exit 2
fi
for binary in "$watch" "$bare" "${zeptools[@]}"; do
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
    "$watch" "Kovra ZEPTOOL" "$1"
}

run_bare >/dev/null
for ((z = 0; z < ${#zeptools[@]}; ++z)); do
    run_zeptool "${zeptools[z]}" >/dev/null
done
for ((i = 0; i < runs; ++i)); do
    run_bare >>"$work/bare"
    for ((z = 0; z < ${#zeptools[@]}; ++z)); do
        run_zeptool "${zeptools[z]}" >>"$work/zeptool$z"
    done
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) printf "%.1f", v[(NR + 1) / 2]; else printf "%.1f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
difference() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }

bare_mapped=$(median "$work/bare" 1)
bare_drawn=$(median "$work/bare" 2)
echo "medians of $runs runs each, ms from process start (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-10s %8s %8s   %s\n' "" mapped drawn "lead over bare (mapped, drawn; goal: drawn at most $goal_ms)"
printf '%-10s %8s %8s\n' bare "$bare_mapped" "$bare_drawn"
for ((z = 0; z < ${#zeptools[@]}; ++z)); do
    mapped=$(median "$work/zeptool$z" 1)
    drawn=$(median "$work/zeptool$z" 2)
    mapped_lead=$(difference "$mapped" "$bare_mapped")
    drawn_lead=$(difference "$drawn" "$bare_drawn")
    verdict="goal missed"
    if awk -v d="$drawn_lead" -v g="$goal_ms" 'BEGIN { exit !(d <= g) }'; then
        verdict="goal met"
    fi
    printf '%-10s %8s %8s   %s, %s: %s  %s\n' "zeptool" "$mapped" "$drawn" "$mapped_lead" \
        "$drawn_lead" "$verdict" "${zeptools[z]}"
done
if [[ -n ${KEEP_RUNS:-} ]]; then
    echo "every run (mapped drawn), bare:"
    cat "$work/bare"
    for ((z = 0; z < ${#zeptools[@]}; ++z)); do
        echo "${zeptools[z]}:"
        cat "$work/zeptool$z"
    done
fi
