#!/usr/bin/env bash
# The game as a player hears it: the real program under Xvfb, its sound taken
# by SDL's disk driver. Run right into the wall, jump it (Z on the ground) and
# pick up the red mask: the capture holds the jump voice, then the pickup, then
# the bass line that red brings in, and both channels carry the same samples.
source "$(dirname "$0")/headless.bash"
build=$1
start_headless
work=$SCRATCH

# Sawtooth resets in the last 1.5 s: the jump voice makes about 40, the pickup about 300.
recent_resets() {
  tail -c 576000 "$work/out.f32" | od -An -v -f -w8 |
    awk '{ if ($1 - prev < -0.08) n++; prev = $1 } END { print n + 0 }'
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.f32" \
  timeout 120 "$build/veld" >"$work/stdout" 2>"$work/stderr" &
game=$!
wait_for_line "$work/stdout" "Initializing game took .*"
# On a busy machine the game runs slower than real time (its frame time is
# capped): wait generously for the wall, and listen for the pickup.
xdotool keydown Right
sleep 12; press z  # standing at the wall, on the ground
for _ in $(seq 120); do [ "$(recent_resets)" -gt 150 ] && break; sleep 0.5; done
xdotool keyup Right
sleep 3  # the music
quit_with_escape "$game"
status=0; wait "$game" || status=$?
expect_equal "exit status" "$status" 0

# Sample by sample: a sawtooth resets downward once a period and only a square
# wave steps up, except where a voice moves to its next note.
od -An -v -f -w8 "$work/out.f32" | awk '
  function seconds(frame) { return frame / 48000 }
  {
    if ($1 != $2) unequal++
    d = $1 - prev; prev = $1
    if (d < -0.08) drop[drops++] = NR
    if (d > 0.08) rise[rises++] = NR
  }
  END {
    if (NR < 5 * 48000) { print "capture too short: " NR " frames"; exit 1 }
    if (unequal) { print unequal " frames differ between the channels"; exit 1 }
    # Bursts of resets, split at gaps of 0.05 s: the jump (C4 E4 G4 C5, 0.1 s)
    # and the pickup (0.5 s).
    for (i = 0; i < drops; i = j) {
      for (j = i + 1; j < drops && drop[j] - drop[j - 1] < 2400; j++) {}
      start = drop[i]; span = drop[j - 1] - start; count = j - i
      printf "burst at %.3f s: %d resets over %.3f s\n", seconds(start), count, seconds(span)
      if (!pickup && span > 0.4 * 48000 && count > 200) pickup = start
      else if (!pickup && span < 0.1 * 48000 && count >= 30) jump[jumps++] = start
    }
    if (!jumps) { print "no jump voice before the pickup"; exit 1 }
    if (!pickup) { print "no pickup voice"; exit 1 }
    # Before red, no square wave: steps up only inside a jump.
    for (i = 0; i < rises && rise[i] < pickup; i++) {
      inside = 0
      for (k = 0; k < jumps; k++) if (rise[i] >= jump[k] && rise[i] < jump[k] + 4800) inside = 1
      if (!inside) { printf "a square wave at %.3f s, before red\n", seconds(rise[i]); exit 1 }
    }
    # Red enters the music a second after its buffer, the music a second after
    # that, and the bass line sounds from its third step.
    for (; i < rises && rise[i] < pickup + 0.5 * 48000; i++) {}
    if (i == rises) { print "no music"; exit 1 }
    printf "jump at %.3f s, pickup at %.3f s, bass from %.3f s (%d square edges after it)\n",
           seconds(jump[0]), seconds(pickup), seconds(rise[i]), rises - i
    delay = seconds(rise[i] - pickup)
    if (delay < 2.1 || delay > 2.6) { print "the music does not start 2.25 s after red"; exit 1 }
    if (rises - i < 20) { print "the bass line stops"; exit 1 }
  }'
