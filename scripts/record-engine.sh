#!/usr/bin/env bash
# Records the engine sound of a drive on the test track (idle, gas, release,
# gas, brake into the reverse rev, release) through OpenAL Soft's wave-file
# output, then prints how the mix moves over time with sox:
#   time, RMS, level of the idle loop's 44 Hz firing, and the two strongest
#   lines between 90 and 300 Hz (the low loop rises 110 -> 220 Hz, the high
#   loop 176 -> 246 Hz under gas),
# and draws a spectrogram next to the WAV.
# Usage: scripts/record-engine.sh [OUT.wav]   (needs build/crestline and sox)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/engine.wav}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The wave backend plays in real time into a file; the game must run with a
# window (SDL's dummy video driver will do), since --headless mutes the sound;
# a small one keeps the software renderer above 10 frames a second, below which
# frames are cut to 0.1 s and game time (and the engine's envelope) lags the clock.
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$out" > "$work/alsoft.conf"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" \
  build/crestline --profile "$work/profile" --seed 1 --scene TestTrack --size 480x320 \
  --exec "prefs set FpsTarget int 1; wait 1.5; drive gas; wait 4; drive release; wait 3; drive gas; wait 3; drive brake; wait 3; drive release; wait 2; quit"

sox "$out" "$work/mono.wav" remix - 2>/dev/null
sox "$work/mono.wav" -n rate 4000 spectrogram -z 70 -y 400 -x 1200 -t "engine: gas, release, gas, brake, release" \
  -o "${out%.wav}.png"
length=$(soxi -D "$work/mono.wav")
printf '%6s %8s %8s %10s\n' time rms idle44Hz lines_Hz
for t in $(seq 0 0.5 "${length%.*}"); do
  rms=$(sox "$work/mono.wav" -n trim "$t" 0.5 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  # One spectrum of the window: frequency and magnitude per bin.
  spectrum=$(sox "$work/mono.wav" -n trim "$t" 0.5 rate 8000 stat -freq 2>&1 | awk 'NF == 2 && $1 + 0 == $1')
  idle=$(awk '$1 > 40 && $1 < 48 { if ($2 > m) m = $2 } END { printf "%.0f", m }' <<< "$spectrum")
  lines=$(awk '$1 > 90 && $1 < 300 { s[int($1 / 4)] += $2 } END { for (b in s) print s[b], b * 4 + 2 }' <<< "$spectrum" |
    sort -g -r | awk 'NR == 1 { a = $2 } NR > 1 && ($2 - a > 12 || a - $2 > 12) { print a "," $2; exit }')
  printf '%6.1f %8.4f %8s %10s\n' "$t" "$rms" "$idle" "$lines"
done
echo "WAV: $out  spectrogram: ${out%.wav}.png"
