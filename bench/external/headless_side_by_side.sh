#!/usr/bin/env bash
# Measures two builds' headless whole-process map race the same way, turn
# about, in the same minutes: the process starts on a fresh profile, goes from
# the garage through the map into Forest1, the autopilot drives to the result
# screen and the process exits. Also the start to the first garage frame (a
# process that starts in the garage, draws one frame and quits). Wall time per
# process; medians of RUNS.
#
#   bench/external/headless_side_by_side.sh BASE_BINARY NEW_BINARY [RUNS]
set -euo pipefail
base=$1 new=$2 runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
race="prefs set Tutorial int 1; waitscene MainMenu; frames 1; click StartButton; click LevelButton0; click StartRace; waitscene Forest1; autopilot on; waitactive EndScreen 120; quit"
garage="frames 1; quit"

# ms BINARY SCENE_ARGS... : wall milliseconds of one process
ms() {
    local bin=$1 exec=$2
    shift 2
    rm -rf "$work/profile"
    local t0 t1
    t0=$(date +%s%N)
    ALSOFT_DRIVERS=null "$bin" --headless --profile "$work/profile" --seed 7 "$@" --exec "$exec" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo "scale=3; ($t1 - $t0) / 1000000" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for which in base new; do : >"$work/$which.race"; : >"$work/$which.garage"; done
for ((i = 0; i < runs; ++i)); do
    for which in base new; do
        bin=$base
        [[ $which == new ]] && bin=$new
        ms "$bin" "$race" >>"$work/$which.race"
        ms "$bin" "$garage" --scene MainMenu >>"$work/$which.garage"
    done
done
b=$(median <"$work/base.race") n=$(median <"$work/new.race")
gb=$(median <"$work/base.garage") gn=$(median <"$work/new.garage")
printf '%-28s %10s %10s %8s\n' figure base_ms new_ms speedup
printf '%-28s %10.1f %10.1f %8.2f\n' "map race Forest1 (process)" "$b" "$n" "$(echo "$b / $n" | bc -l)"
printf '%-28s %10.1f %10.1f %8.2f\n' "start to first garage frame" "$gb" "$gn" "$(echo "$gb / $gn" | bc -l)"
