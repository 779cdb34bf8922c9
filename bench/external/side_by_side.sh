#!/usr/bin/env bash
# Measures two builds of the game the same way, turn about, in the same minutes:
# a window under Xvfb, the autopilot on a scene, whole-process CPU and peak RSS
# from /usr/bin/time, frames and draw calls from the preloaded SDL counter.
# Per-frame CPU is the difference between a long and a short run divided by the
# difference in frames, so start-up does not count.
#
#   bench/external/side_by_side.sh BASE_BINARY NEW_BINARY [RENDERER] [WxH] [SCENE] [RUNS]
#
# RENDERER is SDL's render driver (opengl or software). Needs Xvfb on $DISPLAY
# (for example `Xvfb :99 -screen 0 2560x1440x24 +extension GLX &` and DISPLAY=:99).
#
# Both builds must draw as fast as they can. A build with --benchmark runs
# through it: an ordinary window there keeps the frame cap (30 fps by default),
# and a capped build spends its frames differently from an uncapped one (each
# frame carries several times the game time, the driver's threads sleep between
# frames, and 1200 frames cover a longer stretch of the level), so its CPU per
# frame would not compare with a build that has no cap.
set -euo pipefail
base=$1 new=$2 driver=${3:-opengl} size=${4:-1280x720} scene=${5:-Forest1} runs=${6:-5}
short=${SHORT_FRAMES:-300} long=${LONG_FRAMES:-1200}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC $(pkg-config --cflags sdl2) "$here/sdl_count.c" -o "$work/sdl_count.so" -ldl

# run BINARY FRAMES OUT: one process; OUT gets "cpu_s rss_kb presents calls textures"
run() {
    local bin=$1 frames=$2 out=$3
    rm -rf "$work/profile"
    local how=(--scene "$scene" --exec "autopilot on; frames $frames; quit")
    if "$bin" --help 2>/dev/null | grep -q -- --benchmark; then how=(--benchmark "$scene" --frames "$frames"); fi
    SDL_RENDER_DRIVER=$driver SDL_RENDER_VSYNC=0 ALSOFT_DRIVERS=null \
        /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
        env LD_PRELOAD="$work/sdl_count.so" SDL_COUNT_OUT="$work/counts.txt" \
        "$bin" --profile "$work/profile" --seed 1 --size "$size" "${how[@]}" >/dev/null 2>&1
    read -r u s m <"$work/time.txt"
    local p g c f l t
    p=$(awk '$1=="presents"{print $2}' "$work/counts.txt")
    g=$(awk '$1=="geometry"{print $2}' "$work/counts.txt")
    c=$(awk '$1=="copies"{print $2}' "$work/counts.txt")
    f=$(awk '$1=="fills"{print $2}' "$work/counts.txt")
    l=$(awk '$1=="lines"{print $2}' "$work/counts.txt")
    t=$(awk '$1=="textures"{print $2}' "$work/counts.txt")
    echo "$(echo "$u + $s" | bc -l) $m $p $((g + c + f + l)) $t" >"$out"
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for which in base new; do : >"$work/$which.rows"; done
for ((i = 0; i < runs; ++i)); do
    for which in base new; do
        bin=$base
        [[ $which == new ]] && bin=$new
        run "$bin" "$short" "$work/a"
        run "$bin" "$long" "$work/b"
        read -r ca ma pa da ta <"$work/a"
        read -r cb mb pb db tb <"$work/b"
        frames=$((pb - pa))
        echo "$(echo "($cb - $ca) * 1000 / $frames" | bc -l) $mb $(echo "($db - $da) / $frames" | bc -l) $(echo "($tb - $ta) / $frames" | bc -l)" >>"$work/$which.rows"
    done
done
printf '%-5s %-9s %-10s %10s %10s %12s %14s\n' build renderer size cpu_ms/fr peak_MB calls/frame textures/frame
for which in base new; do
    cpu=$(awk '{print $1}' "$work/$which.rows" | median)
    rss=$(awk '{print $2}' "$work/$which.rows" | median)
    calls=$(awk '{print $3}' "$work/$which.rows" | median)
    tex=$(awk '{print $4}' "$work/$which.rows" | median)
    printf '%-5s %-9s %-10s %10.2f %10.1f %12.1f %14.2f\n' "$which" "$driver" "$size" "$cpu" "$(echo "$rss / 1024" | bc -l)" "$calls" "$tex"
done
